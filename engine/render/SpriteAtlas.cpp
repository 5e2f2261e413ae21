/*
 * Packs pictures into one square texture and gives each a Sprite with its place in it. Pack works
 * on pictures already in memory; LoadFolder decodes the PNG files, hands them to Pack and then
 * fills in nine-slice borders by looking names up in the finished map. Icons keeps one such atlas
 * for the whole run. Sprites hold a plain pointer to the texture, which the atlas keeps alive
 * through its shared pointer.
 */
#include "engine/render/SpriteAtlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/storage/Resources.h"

namespace loam {

static constexpr int kPad = 2;

// Sorts by name first, so that the order of a directory listing does not decide where the pictures
// land.
std::unique_ptr<SpriteAtlas> SpriteAtlas::Pack(std::vector<Source> sources, int maxSide) {
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.name < b.name; });
    std::vector<stbrp_rect> rects(sources.size());
    long long area = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sources[i].image.width() + 2 * kPad;
        rects[i].h = sources[i].image.height() + 2 * kPad;
        area += static_cast<long long>(rects[i].w) * rects[i].h;
    }
    // Starts at the smallest power of two whose area could hold everything: ten 100×100 pictures
    // pad to 104×104, 108160 pixels in all, so 256 is too small and the search begins at 512.
    int side = 64;
    while (static_cast<long long>(side) * side < area && side < maxSide)
        side *= 2;
    for (; side <= maxSide; side *= 2) {
        // One node per pixel of width lets the packer place rectangles at any x without rounding
        // widths up.
        std::vector<stbrp_node> nodes(side);
        stbrp_context ctx;
        stbrp_init_target(&ctx, side, side, nodes.data(), side);
        for (auto& r : rects)
            r.was_packed = 0;
        // Zero means at least one rectangle found no room, so everything is packed again at twice
        // the side.
        if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) continue;

        auto atlas = std::make_unique<SpriteAtlas>();
        Bitmap img(side, side);
        for (const stbrp_rect& r : rects) {
            const Source& s = sources[r.id];
            int w = s.image.width(), h = s.image.height();
            // The picture and its border: edge pixels repeated outwards.
            for (int y = -kPad; y < h + kPad; ++y)
                for (int x = -kPad; x < w + kPad; ++x) {
                    // An empty picture has no edge pixel to repeat, and clamp needs its upper
                    // bound not below its lower one.
                    if (w == 0 || h == 0) continue;
                    img.at(r.x + kPad + x, r.y + kPad + y) =
                        s.image.at(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
                }
            Sprite sp;
            sp.name = s.name;
            sp.width = w;
            sp.height = h;
            float fs = static_cast<float>(side);
            // Picture rows run top-down; the texture's v runs bottom-up.
            sp.uv = {(r.x + kPad) / fs, 1.0f - (r.y + kPad + h) / fs, (r.x + kPad + w) / fs,
                     1.0f - (r.y + kPad) / fs};
            // With a duplicate name the first sprite placed stays and the later one is dropped
            // from the map.
            atlas->sprites_.emplace(s.name, sp);
        }
        atlas->texture_ = Texture::Make(std::move(img), TextureFilter::Trilinear, TextureWrap::Clamp);
        atlas->texture_->name = "sprite atlas";
        // The pointers can be set only now, because the texture is made after all the pixels have
        // been copied.
        for (auto& [name, sp] : atlas->sprites_)
            sp.texture = atlas->texture_.get();
        return atlas;
    }
    return nullptr;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::LoadFolder(const std::filesystem::path& folder,
                                                     std::vector<std::string>* errors) {
    std::vector<Source> sources;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".png") continue;
        std::string error;
        Bitmap img = Bitmap::LoadPng(entry.path(), &error);
        if (img.empty()) {
            if (errors) errors->push_back(error);
            continue;
        }
        sources.push_back({entry.path().stem().string(), std::move(img)});
    }
    // A folder that cannot be opened gives an empty listing, so Pack still returns an atlas, just
    // without sprites.
    if (ec && errors) errors->push_back("cannot list " + folder.string() + ": " + ec.message());
    auto atlas = Pack(std::move(sources));
    if (!atlas) return nullptr;
    if (std::ifstream in(folder / "borders.json"); in) {
        // Exceptions are off: bad JSON comes back as a discarded value, which fails the is_object
        // test.
        nlohmann::json borders = nlohmann::json::parse(in, nullptr, false);
        if (!borders.is_object()) {
            if (errors) errors->push_back("borders.json in " + folder.string() + " is not a JSON object");
        } else {
            for (auto& [name, value] : borders.items()) {
                auto it = atlas->sprites_.find(name);
                if (it != atlas->sprites_.end() && value.is_number()) it->second.border = value.get<float>();
            }
        }
    }
    return atlas;
}

SpriteAtlas& SpriteAtlas::Icons() {
    static std::unique_ptr<SpriteAtlas> icons = [] {
        std::vector<std::string> errors;
        auto a = LoadFolder(Resources::AssetsRoot() / "icons", &errors);
        for (const std::string& e : errors)
            std::fprintf(stderr, "SpriteAtlas: %s\n", e.c_str());
        // An empty set always fits, so the dereference below has an atlas even when the icons do
        // not.
        if (!a) a = Pack({});
        return a;
    }();
    return *icons;
}

// The pointer stays good as long as the atlas, since map entries do not move.
const Sprite* SpriteAtlas::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> n;
    for (const auto& [name, sp] : sprites_)
        n.push_back(name);
    return n;
}

}  // namespace loam
