#pragma once
// One TrueType face read into memory, and the rasterising of atlases from it (stb_truetype).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"

namespace loam::internal {

class FontFace {
public:
    ~FontFace();
    static std::unique_ptr<FontFace> Load(const std::filesystem::path& path, std::string* error);
    std::unique_ptr<FontAtlas> MakeAtlas(int pixelSize) const;
    // Unhinted metrics at any size (pixels): the same numbers the atlases use.
    float Advance(uint32_t codepoint, float pixelSize) const;
    float Ascent(float pixelSize) const;
    float LineHeight(float pixelSize) const;  // ascent - descent + line gap

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace loam::internal
