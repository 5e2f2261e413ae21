#pragma once
// Labels drawn for one frame over everything else, in the manner of immediate-mode GUIs:
// call Label during the frame (Update, LateUpdate); the render phase draws and forgets them.
// Rectangles are in screen pixels measured from the TOP-left corner, y down, as such GUIs
// measure; sizes are unscaled pixels.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/UiDrawList.h"

namespace loam {

class ImmediateGui {
public:
    struct LabelCall {
        ScreenRect rect;  // top-left origin
        std::string text;
        float fontSize;
        Color color;
    };
    // Queues a label on the running render system (nothing without one). Text wraps in the
    // rectangle and starts at its upper left; rich-text tags apply.
    static void Label(ScreenRect topLeftRect, std::string text, float fontSize = 14,
                      Color color = Color::white());

    void Add(LabelCall call) { labels_.push_back(std::move(call)); }
    const std::vector<LabelCall>& labels() const { return labels_; }
    void Clear() { labels_.clear(); }
    // Lays the queued labels out into `ui` for a screen `screenHeight` pixels high.
    void Draw(UiDrawList& ui, std::shared_ptr<Font> font, int screenHeight) const;

private:
    std::vector<LabelCall> labels_;
};

}  // namespace loam
