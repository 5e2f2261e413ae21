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

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace loam::internal
