/*
 * Loads the faces and answers metric and atlas requests by passing them to the regular or the bold
 * one. Atlas changes the font as it goes: it makes an atlas on first use and keeps it for later
 * calls.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/internal/FontFace.h"
#include "engine/storage/Resources.h"

namespace loam {

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                                 std::string* error) {
    auto font = std::shared_ptr<Font>(new Font);
    font->regular_ = internal::FontFace::Load(regular, error);
    if (!font->regular_) return nullptr;
    if (!bold.empty()) {
        font->bold_ = internal::FontFace::Load(bold, error);
        // A bold path that fails to load fails the whole font, with no fallback to regular.
        if (!font->bold_) return nullptr;
    }
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // The result is kept even when loading fails, so later calls return null without trying again.
    static std::shared_ptr<Font> font = [] {
        std::string error;
        auto f = Load(Resources::PathOf("fonts/DejaVuSans", ".ttf"),
                      Resources::PathOf("fonts/DejaVuSans-Bold", ".ttf"), &error);
        if (!f) std::fprintf(stderr, "Font: %s\n", error.c_str());
        return f;
    }();
    return font;
}

float Font::Advance(uint32_t codepoint, float pixelSize, bool bold) const {
    return (bold && bold_ ? bold_ : regular_)->Advance(codepoint, pixelSize);
}

float Font::Ascent(float pixelSize) const {
    return regular_->Ascent(pixelSize);
}

float Font::LineHeight(float pixelSize) const {
    return regular_->LineHeight(pixelSize);
}

const FontAtlas& Font::Atlas(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    // Settled before the key is made, so without a bold face both requests share one atlas.
    bold = bold && bold_;
    auto key = std::make_pair(pixelSize, bold);
    auto it = atlases_.find(key);
    if (it == atlases_.end()) {
        auto atlas = (bold ? bold_ : regular_)->MakeAtlas(pixelSize);
        // An empty atlas is stored on failure, so callers still get a valid reference and the work
        // isn't repeated.
        if (!atlas) atlas = std::make_unique<FontAtlas>();
        it = atlases_.emplace(key, std::move(atlas)).first;
    }
    return *it->second;
}

}  // namespace loam
