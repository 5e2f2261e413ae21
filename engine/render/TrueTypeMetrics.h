#pragma once
// The UI toolkit's glyph metrics taken from a TrueType font, so that its layout (wrapping,
// preferred sizes, alignment) matches what the renderer draws. The render system registers them
// as the default font's metrics while it draws pixels.
#include <memory>

#include "engine/render/Font.h"
#include "engine/ui/FontMetrics.h"

namespace loam {

class TrueTypeMetrics : public FontMetrics {
public:
    explicit TrueTypeMetrics(std::shared_ptr<Font> font) : font_(std::move(font)) {}
    float Advance(char32_t codepoint, float size, bool bold) const override {
        return font_->Advance(codepoint, size, bold);
    }
    float LineHeight(float size) const override { return font_->LineHeight(size); }
    float Ascent(float size) const override { return font_->Ascent(size); }

private:
    std::shared_ptr<Font> font_;
};

}  // namespace loam
