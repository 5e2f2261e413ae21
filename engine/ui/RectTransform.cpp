/*
 * Turns anchors, pivot, anchored position and size delta into a local rectangle and a Transform
 * position, and takes outside moves of the Transform back into the anchored position. The field
 * setters read the parent's rectangle, raise a shared size revision if a size input changes, store
 * the fields and end in Place, which writes the pose. rect() works up the parent chain and caches
 * its result against that revision and the hierarchy revision. Screen conversions go through the
 * Transform instead, so they follow its current pose.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

namespace loam {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

RectTransform::RectTransform() {
    SizesChanged();  // the children of this object now measure against this rectangle
}

RectTransform::~RectTransform() {
    // The Transform must not keep a pointer to this object once it is gone; the comparison leaves
    // a listener that has since taken its place alone.
    if (placed_ && transform().listener() == this) transform().SetListener(nullptr);
    SizesChanged();
}

RectTransform* RectTransform::Of(const GameObject& go) {
    const auto& comps = go.components();
    if (!comps.empty())
        if (auto* rt = dynamic_cast<RectTransform*>(comps.front().get())) return rt;
    return go.GetComponent<RectTransform>();
}

const RectTransform::Parts& RectTransform::parts() const {
    const GameObject& go = gameObject();
    // The key starts at the largest uint64_t value, so the first call does the lookup. The first
    // component of each kind wins, and one component may fill several slots.
    if (partsKey_ != go.componentsRevision()) {
        partsKey_ = go.componentsRevision();
        parts_ = {};
        for (const auto& c : go.components()) {
            Component* p = c.get();
            if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(p);
            if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(p);
            if (!parts_.mask) parts_.mask = dynamic_cast<Mask*>(p);
            if (!parts_.layoutGroup) parts_.layoutGroup = dynamic_cast<LayoutGroup*>(p);
            if (!parts_.layoutElement) parts_.layoutElement = dynamic_cast<LayoutElement*>(p);
            if (!parts_.fitter) parts_.fitter = dynamic_cast<ContentSizeFitter*>(p);
        }
    }
    return parts_;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? Of(p->gameObject()) : nullptr;
}

// Without a parent rectangle this is all zeros, so the element's size is its sizeDelta alone and
// its anchor reference is the parent's origin.
Rect RectTransform::ParentRectValue() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Rect RectTransform::RectIn(const Rect& parentRect, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                           Vector2 sizeDelta) {
    // Parent width 800, anchors 0 to 1 and sizeDelta -20 give width 780; with pivot 0.5 the
    // rectangle starts at x = -390.
    Vector2 size = Mul(parentRect.size(), aMax - aMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    const uint64_t hierarchy = Transform::hierarchyRevision();
    // One change anywhere makes every cached rectangle stale, because a size may depend on any
    // ancestor. The cached revisions start at 0 and sizeRevision_ at 1, so the first call
    // computes.
    if (rectSizeRevision_ != sizeRevision_ || rectHierarchyRevision_ != hierarchy) {
        rectCache_ = RectIn(ParentRectValue(), anchorMin_, anchorMax_, pivot_, sizeDelta_);
        rectSizeRevision_ = sizeRevision_;
        rectHierarchyRevision_ = hierarchy;
    }
    return rectCache_;
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    return pr.min() + Mul(pr.size(), LerpV(anchorMin_, anchorMax_, pivot_));
}

// The inverse of Place: with the anchor reference at x = 400, a local x of 450 becomes an
// anchoredPosition of 50.
void RectTransform::OnLocalPositionWritten() {
    if (placing_) return;
    Vector3 lp = transform().localPosition();
    anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReference(ParentRectValue());
}

void RectTransform::Place(const Rect& parentRect) {
    if (!placed_) {
        transform().SetListener(this);
        placed_ = true;
    }
    Vector2 want = AnchorReference(parentRect) + anchoredPosition_;
    Vector3 lp = transform().localPosition();
    if (lp.x != want.x || lp.y != want.y) {
        // The flag stops our own write from coming back through OnLocalPositionWritten, which
        // would recompute anchoredPosition_ with rounding and against the parent's current
        // rectangle instead of the one passed in. Local z is kept, as the layout does not own it.
        placing_ = true;
        transform().SetLocalPosition({want.x, want.y, lp.z});
        placing_ = false;
    }
}

void RectTransform::LayoutPlace(const Rect& parentRect) {
    Place(parentRect);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Read before SizesChanged, while the parent's cached rectangle may still be valid; this
    // element's fields do not affect it. The other setters keep the same order.
    Rect pr = ParentRectValue();
    if (min != anchorMin_ || max != anchorMax_) SizesChanged();
    anchorMin_ = min;
    anchorMax_ = max;
    Place(pr);
}

// anchoredPosition stays as it is, so the element shifts on screen: at width 100, going from pivot
// 0.5 to 0 moves its left edge 50 units to the right.
void RectTransform::SetPivot(Vector2 v) {
    Rect pr = ParentRectValue();
    if (v != pivot_) SizesChanged();
    pivot_ = v;
    Place(pr);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Rect pr = ParentRectValue();
    anchoredPosition_ = v;
    Place(pr);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Rect pr = ParentRectValue();
    if (v != sizeDelta_) SizesChanged();
    sizeDelta_ = v;
    Place(pr);
}

void RectTransform::SetDriven(Vector2 aMin, Vector2 aMax, Vector2 pos, Vector2 sizeDelta,
                              const Rect& parentRect) {
    // A change of position alone leaves the revision as it is, since rect() is relative to the
    // pivot and does not depend on it.
    if (aMin != anchorMin_ || aMax != anchorMax_ || sizeDelta != sizeDelta_) SizesChanged();
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    anchoredPosition_ = pos;
    sizeDelta_ = sizeDelta;
    Place(parentRect);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite corner has to be taken before sizeDelta_ changes, as it is derived from it.
    // With sizeDelta 100, pivot 0.5 and position 0 the offsets are -50 and 50; setting the minimum
    // to -30 gives sizeDelta 80 and position 10, and the maximum stays 50.
    Vector2 max = offsetMax();
    Rect pr = ParentRectValue();
    if (max - v != sizeDelta_) SizesChanged();
    sizeDelta_ = max - v;
    anchoredPosition_ = v + Mul(sizeDelta_, pivot_);
    Place(pr);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    Rect pr = ParentRectValue();
    if (v - min != sizeDelta_) SizesChanged();
    sizeDelta_ = v - min;
    anchoredPosition_ = min + Mul(sizeDelta_, pivot_);
    Place(pr);
}

// Takes the stretched part off the wanted size: parent width 800, anchors 0.25 to 0.75 and size
// 300 give sizeDelta -100. The other axis is untouched.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Rect pr = ParentRectValue();
    Vector2 before = sizeDelta_;
    if (axis == RectAxis::Horizontal)
        sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    if (sizeDelta_ != before) SizesChanged();
    Place(pr);
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        RectTransform* rt = Of(t->gameObject());
        if (!rt) return nullptr;
        if (rt->parts().canvas) return rt->parts().canvas;
    }
    return nullptr;
}

// Each canvas met on the way up replaces the one before, so the outermost wins. The walk ends at
// the first ancestor without a RectTransform, so a canvas above that is not found.
Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        RectTransform* rt = Of(t->gameObject());
        if (!rt) break;
        if (rt->parts().canvas) found = rt->parts().canvas;
    }
    return found;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    return WorldToScreenPoint(transform().TransformPoint({local.x, local.y, 0}));
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    Vector3 p = transform().InverseTransformPoint(ScreenToWorldPoint(screen));
    return {p.x, p.y};
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    Rect r = rect();
    return {LocalToScreen(r.min()), LocalToScreen({r.x, r.yMax()}), LocalToScreen(r.max()),
            LocalToScreen({r.xMax(), r.y})};
}

Rect RectTransform::screenRect() const {
    auto c = GetScreenCorners();
    Vector2 lo = c[0], hi = c[0];
    // A rotated element may have its extremes at any corner, so all four are compared.
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    return rect().Contains(ScreenToLocal(screen));
}

void RectTransform::SetScreenPosition(Vector2 screen) {
    Vector3 p = transform().position();
    transform().SetPosition({screen.x, screen.y, p.z});
}

}  // namespace loam
