#pragma once
// A scroll view for long lists: dragging moves `content` (a direct child of `viewport`, usually sized by
// a layout group and a content size fitter) inside `viewport` (this element unless set; give it a Mask
// to clip). The content is kept covering the viewport: it never moves past its ends, and content
// smaller than the viewport sits at the top (left).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace loam {

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
    LOAM_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;

    // 1 shows the top (left end) of the content, 0 the bottom (right end).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float t);
    // Moves the content by a distance in viewport units, then keeps it in bounds.
    void ScrollBy(Vector2 delta);

    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override {}

private:
    RectTransform* Viewport() const;
    // Content rectangle in the viewport's local space.
    Rect ContentBounds() const;
    void Clamp();
};

}  // namespace loam
