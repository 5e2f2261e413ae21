/*
 * Scrolls a content rectangle inside a viewport by changing its anchored position. Drags, relative
 * scrolling and the normalized setters each compute a shift, then call Clamp to keep the content
 * against the view's edges. The normalized getters derive the position from the current
 * rectangles, so no scroll offset is stored. Without a content element nothing moves.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"

namespace loam {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

// The content's rectangle in its parent's local space, leaving out its own rotation and scale.
// Comparing it with the viewport's rectangle relies on the viewport being that parent.
Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    Rect r = c->rect();
    Vector3 lp = c->transform().localPosition();
    return {r.x + lp.x, r.y + lp.y, r.width, r.height};
}

void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    RectTransform* vp = Viewport();
    if (!c || !vp) return;
    Rect view = vp->rect(), b = ContentBounds();
    // Content that fits is pinned to the left and top edges. Larger content may leave no gap: with
    // the view's top at 0 and the content's top at -20, it shifts up by 20.
    Vector2 shift{0, 0};
    if (b.width <= view.width)
        shift.x = view.x - b.x;
    else if (b.x > view.x)
        shift.x = view.x - b.x;
    else if (b.xMax() < view.xMax())
        shift.x = view.xMax() - b.xMax();
    if (b.height <= view.height)
        shift.y = view.yMax() - b.yMax();
    else if (b.yMax() < view.yMax())
        shift.y = view.yMax() - b.yMax();
    else if (b.y > view.y)
        shift.y = view.y - b.y;
    if (shift != Vector2{0, 0}) c->SetAnchoredPosition(c->anchoredPosition() + shift);
}

void ScrollRect::ScrollBy(Vector2 delta) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    Clamp();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* vp = Viewport();
    if (!vp) return;
    // Both points are converted, so the step is in viewport units: at a canvas scale of 2, a 10
    // pixel drag scrolls 5 units.
    Vector2 a = vp->ScreenToLocal(e.position - e.delta), b = vp->ScreenToLocal(e.position);
    ScrollBy(b - a);
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* vp = Viewport();
    if (!vp || !content) return 1;
    Rect view = vp->rect(), b = ContentBounds();
    float range = b.height - view.height;
    if (range <= 0) return 1;
    // 1 is the top and 0 the bottom. Content 300 high in a view of 100 has a range of 200; with
    // its top 50 above the view's, this gives 0.75.
    return (b.yMax() - view.yMax()) <= 0 ? 1 : 1 - (b.yMax() - view.yMax()) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    RectTransform* vp = Viewport();
    RectTransform* c = content.Get();
    if (!vp || !c) return;
    Rect view = vp->rect(), b = ContentBounds();
    float range = b.height - view.height;
    if (range <= 0) return Clamp();
    float wantTop = view.yMax() + (1 - t) * range;
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2{0, wantTop - b.yMax()});
    // Brings a t outside 0 to 1 back to the nearest end.
    Clamp();
}

float ScrollRect::horizontalNormalizedPosition() const {
    RectTransform* vp = Viewport();
    if (!vp || !content) return 0;
    Rect view = vp->rect(), b = ContentBounds();
    float range = b.width - view.width;
    if (range <= 0) return 0;
    // Runs from 0 at the left to 1 at the right, and is 0 when the content fits.
    return (view.x - b.x) / range;
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    RectTransform* vp = Viewport();
    RectTransform* c = content.Get();
    if (!vp || !c) return;
    Rect view = vp->rect(), b = ContentBounds();
    float range = b.width - view.width;
    if (range <= 0) return Clamp();
    float wantX = view.x - t * range;
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2{wantX - b.x, 0});
    Clamp();
}

}  // namespace loam
