/*
 * Queues text labels on the current render system and later lays each one out, appending its runs
 * as glyphs to the UI draw list. Draw leaves the queue as it is, so labels are drawn again until
 * Clear is called.
 */
#include "engine/render/ImmediateGui.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/TextGlyphs.h"
#include "engine/render/TrueTypeMetrics.h"
#include "engine/ui/TextLayout.h"

namespace loam {

void ImmediateGui::Label(ScreenRect topLeftRect, std::string text, float fontSize, Color color) {
    if (RenderSystem* rs = RenderSystem::Current())
        rs->gui().Add({topLeftRect, std::move(text), fontSize, color});
}

void ImmediateGui::Draw(UiDrawList& ui, std::shared_ptr<Font> font, int screenHeight) const {
    if (labels_.empty() || !font) return;
    TrueTypeMetrics metrics(font);
    for (const LabelCall& l : labels_) {
        TextLayoutSettings settings;
        settings.metrics = &metrics;
        // Flips the rectangle from top-left, y down to bottom-left, y up: on a screen 600 pixels
        // high, a label at y 10 with height 20 gets y 570.
        settings.rect = {l.rect.x, screenHeight - l.rect.y - l.rect.height, l.rect.width, l.rect.height};
        settings.alignment = TextAnchor::UpperLeft;
        TextStyle base;
        base.color = l.color;
        base.size = l.fontSize;
        TextLayoutResult laid = TextLayout::Layout(ParseRichText(l.text, base), settings);
        for (const LaidOutRun& run : laid.runs) {
            TextGlyphs::Style st;
            st.size = run.size;
            st.bold = run.style.bold;
            st.italic = run.style.italic;
            st.color = run.style.color;
            st.maskTest = MaskTest::Ignore;
            TextGlyphs::AppendRun(*font, run.text, run.origin, st, ui);
        }
    }
}

}  // namespace loam
