#pragma once
// An RGBA8 picture in memory: texture sources, font atlases, screenshots. Row 0 is the top row,
// as in image files; the renderer flips what it reads back from the GPU to match.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace loam {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color c);
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Rgba8& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Rgba8 at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Rgba8* data() { return pixels_.data(); }
    const Rgba8* data() const { return pixels_.data(); }

    void FlipVertically();
    // Copies `src` with its top-left corner at (x, y); parts outside this image are dropped.
    void Blit(const Bitmap& src, int x, int y);

    // PNG files (stb_image / stb_image_write). Load returns an empty image and sets `error` on failure.
    static Bitmap LoadPng(const std::filesystem::path& path, std::string* error = nullptr);
    bool WritePng(const std::filesystem::path& path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace loam
