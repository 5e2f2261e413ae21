#pragma once
// A 2D texture: an RGBA8 image and how it is sampled. `alphaOnly` textures (font atlases) are
// uploaded as one channel taken from the image's alpha and sampled as coverage.
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderResource.h"

namespace loam {

enum class TextureFilter { Nearest, Linear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture : public RenderResource {
public:
    Texture() = default;
    explicit Texture(Bitmap image, TextureFilter filter = TextureFilter::Trilinear,
                     TextureWrap wrap = TextureWrap::Repeat, bool alphaOnly = false);

    static std::shared_ptr<Texture> Make(Bitmap image, TextureFilter filter = TextureFilter::Trilinear,
                                         TextureWrap wrap = TextureWrap::Repeat, bool alphaOnly = false) {
        return std::make_shared<Texture>(std::move(image), filter, wrap, alphaOnly);
    }
    // A 1×1 opaque white texture shared by everything drawn untextured.
    static const std::shared_ptr<Texture>& White();

    const Bitmap& bitmap() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    TextureFilter filter() const { return filter_; }
    TextureWrap wrap() const { return wrap_; }
    bool alphaOnly() const { return alphaOnly_; }

    std::string name;

    // Replaces the pixels (the GPU copy follows at the next frame).
    void SetBitmap(Bitmap image);
    // For edits made in place through mutableBitmap().
    Bitmap& mutableBitmap() { return image_; }
    void Changed() { BumpVersion(); }

private:
    Bitmap image_;
    TextureFilter filter_ = TextureFilter::Trilinear;
    TextureWrap wrap_ = TextureWrap::Repeat;
    bool alphaOnly_ = false;
};

}  // namespace loam
