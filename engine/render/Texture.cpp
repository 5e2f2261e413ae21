/*
 * Builds textures, shares a single white one and replaces pixels.
 */
#include "engine/render/Texture.h"

namespace loam {

Texture::Texture(Bitmap image, TextureFilter filter, TextureWrap wrap, bool alphaOnly)
    : image_(std::move(image)), filter_(filter), wrap_(wrap), alphaOnly_(alphaOnly) {}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = Make(Bitmap(1, 1, {255, 255, 255, 255}), TextureFilter::Nearest, TextureWrap::Repeat);
        t->name = "white";
        return t;
    }();
    return white;
}

// The version must change after the pixels do, as that is what marks the new image; in-place edits
// need Changed() instead.
void Texture::SetBitmap(Bitmap image) {
    image_ = std::move(image);
    BumpVersion();
}

}  // namespace loam
