/*
 * Handles RGBA8 pictures in memory and passes them to and from PNG files as plain bytes.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>

#include "engine/render/internal/StbApi.h"

namespace loam {

Rgba8 Rgba8::From(Color c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128, not 127.
    auto q = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Negative sizes become 0. The sizes must be declared before the pixels, which are allocated from
// them.
Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Bitmap::FlipVertically() {
    // With an odd height the middle row stays in place.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(&at(0, y), &at(0, y) + width_, &at(0, height_ - 1 - y));
}

void Bitmap::Blit(const Bitmap& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < src.width(); ++sx) {
            int dx = x + sx;
            if (dx >= 0 && dx < width_) at(dx, dy) = src.at(sx, sy);
        }
    }
}

Bitmap Bitmap::LoadPng(const std::filesystem::path& path, std::string* error) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = internal::LoadImageRgba(path.string(), w, h);
    if (rgba.empty()) {
        if (error) *error = "cannot read image " + path.string();
        return {};
    }
    Bitmap img(w, h);
    // Relies on Rgba8 being exactly four bytes in r, g, b, a order.
    std::copy(rgba.begin(), rgba.end(), reinterpret_cast<uint8_t*>(img.data()));
    return img;
}

bool Bitmap::WritePng(const std::filesystem::path& path) const {
    // An empty image fails here, before any write is tried.
    if (empty()) return false;
    return internal::WritePngRgba(path.string(), width_, height_, reinterpret_cast<const uint8_t*>(data()));
}

}  // namespace loam
