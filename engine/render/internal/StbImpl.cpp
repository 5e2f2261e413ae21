// The one translation unit that compiles stb's implementations.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/render/internal/StbApi.h"

namespace loam::internal {

std::vector<uint8_t> LoadImageRgba(const std::string& path, int& width, int& height) {
    int channels = 0;
    // The final 4 asks stb for RGBA whatever the PNG holds; channels receives the file's own count
    // and goes unused.
    stbi_uc* px = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!px) return {};
    // The cast widens the product to size_t before int could overflow; 100 by 50 pixels give
    // 20,000 bytes.
    std::vector<uint8_t> out(px, px + static_cast<size_t>(width) * height * 4);
    stbi_image_free(px);
    return out;
}

bool WritePngRgba(const std::string& path, int width, int height, const uint8_t* rgba) {
    // Rows must be tightly packed: the stride is exactly width * 4 bytes.
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace loam::internal
