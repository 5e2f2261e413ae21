#pragma once
// The rectangle of a user-interface element, next to its Transform.
//
// Model: every UI object carries a Transform (the pose the engine knows) and a RectTransform (how
// that pose follows the parent's rectangle). The fields are
//   anchorMin, anchorMax  fractions of the parent rectangle (0..1); equal values pin a point, different
//                         values stretch the element with the parent;
//   pivot                 the point of the element (fractions of its own size) that anchoredPosition places
//                         and about which it rotates and scales;
//   anchoredPosition      pivot position relative to the anchor reference point, in parent units;
//   sizeDelta             size minus the stretched part: size = parentSize · (anchorMax − anchorMin) +
//   sizeDelta.
// The element's local rectangle (rect()) is relative to its pivot. Its Transform.localPosition (x, y) is
// the pivot in the parent's local space: parentRect.min + parentSize · lerp(anchorMin, anchorMax, pivot)
// + anchoredPosition. A root Canvas maps canvas units to screen pixels (see Canvas), so the world position
// of every UI object is its screen position in pixels (origin bottom-left, z unused).
//
// Both sides may be written. The setters here write the Transform at once. A change made through the
// Transform (SetPosition, SetLocalPosition, SetParent keeping the world pose) is taken over into
// anchoredPosition at the next read or layout pass, so re-parenting keeps the screen position and
// setting transform().SetPosition(screenPoint) moves the element there. Sizes driven by layout groups
// and content size fitters are applied by the layout pass (every frame at phase 1, and
// Canvas::ForceUpdateCanvases()).
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace loam {

class Canvas;
class Graphic;
class Mask;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
    LOAM_COMPONENT(RectTransform)
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchor corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Makes the element `size` units wide (or high) with the current anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The element's rectangle in its own local space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The parent's RectTransform, or null at a canvas root or under a non-UI parent.
    RectTransform* parentRect() const;
    // The nearest Canvas at or above this element, and the root canvas of its tree.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Screen pixels ↔ this element's local space (through the Transform chain; exact at any time).
    Vector2 LocalToScreen(Vector2 local) const;
    Vector2 ScreenToLocal(Vector2 screen) const;
    // Corners on screen: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> GetScreenCorners() const;
    Rect screenRect() const;  // bounding box of the corners
    bool ContainsScreenPoint(Vector2 screen) const;
    // Moves the element so that its pivot lies on this screen point.
    void SetScreenPosition(Vector2 screen);
    // For overlay canvases world space is screen space (pixels, z ignored).
    static Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }
    static Vector3 ScreenToWorldPoint(Vector2 screen) { return {screen.x, screen.y, 0}; }

    // --- Used by the layout pass, layout groups and widgets ---
    // Sets every field at once and places the element in a parent rectangle already known.
    void SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta,
                   const Rect& parentRect);
    // Takes over a change made through the Transform, then writes the fields to it (parent known).
    void LayoutPlace(const Rect& parentRect);
    static Rect RectIn(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 sizeDelta);
    // The widget parts on this object, looked up again whenever a component is added or removed
    // (GameObject::componentsRevision), so no pointer outlives its component.
    struct Parts {
        Canvas* canvas = nullptr;
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        LayoutElement* layoutElement = nullptr;
        ContentSizeFitter* fitter = nullptr;
    };
    const Parts& parts() const;
    // The RectTransform of an object, or null (the first component is checked first).
    static RectTransform* Of(const GameObject& go);
    // Screen map and local rectangle as of the last layout pass.
    const Affine2D& screenMatrix() const { return screenMatrix_; }
    const Rect& layoutRect() const { return layoutRect_; }
    void SetLayoutCache(const Affine2D& m, const Rect& r) {
        screenMatrix_ = m;
        layoutRect_ = r;
    }

private:
    Rect ParentRectValue() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Absorb(const Rect& parentRect) const;
    void Place(const Rect& parentRect);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    // The local (x, y) last written to or read from the Transform; a different value means that the
    // Transform was moved from outside.
    mutable Vector2 syncedLocal_{};
    mutable bool synced_ = false;
    mutable Parts parts_;
    mutable uint64_t partsKey_ = static_cast<uint64_t>(-1);
    Affine2D screenMatrix_;
    Rect layoutRect_;
};

}  // namespace loam
