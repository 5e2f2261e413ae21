#pragma once
// The UI of one frame as a flat list, in drawing order: textured quads (images, glyphs), and
// stencil masks that clip what is added between PushMask and the matching PopMask. The widgets
// fill it every frame; the renderer draws it after the world, without depth, alpha-blended.
#include <vector>

#include "engine/render/ScreenRect.h"
#include "engine/render/Texture.h"

namespace loam {

// How a quad is partly shown (fill amount 0..1). Where the fill starts (fillOrigin):
// Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 the edge it sweeps from,
// 0 bottom, 1 right, 2 top, 3 left, clockwise or not.
enum class QuadFill : uint8_t { None, Horizontal, Vertical, Radial360 };

// How a quad meets the masks around it: drawn only inside all of them, only outside the
// innermost one (a hole cut in an overlay), or regardless of them.
enum class MaskTest : uint8_t { Inside, Outside, Ignore };

struct UiQuad {
    // Corners in screen pixels: bottom-left, bottom-right, top-right, top-left of the unrotated
    // rectangle (so rotated widgets keep their own axes for fills).
    Vector2 corners[4];
    UvRect uv;
    Color color = Color::white();
    const Texture* texture = nullptr;  // none: plain colour. An alphaOnly texture gives coverage.
    QuadFill fill = QuadFill::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    MaskTest maskTest = MaskTest::Inside;

    static UiQuad FromRect(const ScreenRect& r, Color color = Color::white(),
                           const Texture* texture = nullptr, UvRect uv = {}) {
        UiQuad q;
        q.corners[0] = {r.x, r.y};
        q.corners[1] = {r.xMax(), r.y};
        q.corners[2] = {r.xMax(), r.yMax()};
        q.corners[3] = {r.x, r.yMax()};
        q.color = color;
        q.texture = texture;
        q.uv = uv;
        return q;
    }
};

class UiDrawList {
public:
    enum class Kind : uint8_t { Quad, PushMask, PopMask };
    struct Command {
        Kind kind = Kind::Quad;
        bool showMaskGraphic = true;  // PushMask: whether the mask's own image is visible
        UiQuad quad;                  // Quad: the quad; PushMask/PopMask: the mask's shape
    };

    void Clear() {
        commands_.clear();
        maskStack_.clear();
    }
    void Add(const UiQuad& quad) { commands_.push_back({Kind::Quad, true, quad}); }
    // The mask's shape is its quad where its texture's alpha is above 1/255 (a plain quad: all).
    void PushMask(const UiQuad& shape, bool showMaskGraphic) {
        commands_.push_back({Kind::PushMask, showMaskGraphic, shape});
        maskStack_.push_back(shape);
    }
    // Ends the innermost mask; does nothing when none is open.
    void PopMask() {
        if (maskStack_.empty()) return;
        commands_.push_back({Kind::PopMask, false, maskStack_.back()});
        maskStack_.pop_back();
    }
    int openMasks() const { return static_cast<int>(maskStack_.size()); }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
    std::vector<UiQuad> maskStack_;
};

}  // namespace loam
