#include "engine/render/ImmediateGui.h"

#include "engine/render/RenderSystem.h"

namespace loam {

void ImmediateGui::Label(ScreenRect topLeftRect, std::string text, float fontSize, Color color) {
    if (RenderSystem* rs = RenderSystem::Current())
        rs->gui().Add({topLeftRect, std::move(text), fontSize, color});
}

void ImmediateGui::Draw(UiDrawList& ui, Font& font, int screenHeight) const {
    std::vector<UiQuad> quads;
    for (const LabelCall& l : labels_) {
        ScreenRect r{l.rect.x, screenHeight - l.rect.y - l.rect.height, l.rect.width, l.rect.height};
        TextStyle style;
        style.size = l.fontSize;
        style.color = l.color;
        style.anchor = TextAnchor::UpperLeft;
        quads.clear();
        TextLayout::Layout(font, l.text, r, style, quads);
        for (const UiQuad& q : quads)
            ui.Add(q);
    }
}

}  // namespace loam
