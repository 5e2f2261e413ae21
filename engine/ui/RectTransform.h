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
// The fields are the one truth; the Transform's local (x, y) follows them. The setters here write
// the Transform at once. Once the element has been placed (a setter or a layout pass), it listens
// to its Transform: a move made there (SetPosition, SetLocalPosition, SetParent keeping the world
// pose) is taken over into anchoredPosition at once, against the parent's rectangle of that moment.
// So re-parenting keeps the screen position and setting transform().SetPosition(screenPoint) moves
// the element there. A change of the parent's rectangle moves the Transform at the next layout
// pass. Sizes driven by layout groups and content size fitters are applied by the layout pass
// (every frame at phase 1, and Canvas::ForceUpdateCanvases()).
//
// rect() is cached: it is computed again only after a change of some element's size inputs
// (anchors, pivot, sizeDelta, an element added or removed) or of a parent anywhere.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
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

class RectTransform : public Component, private TransformListener {
    LOAM_COMPONENT(RectTransform)
public:
    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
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
    // Writes the fields to the Transform (parent known).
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
    void OnLocalPositionWritten() override;
    void Place(const Rect& parentRect);
    // Something that rect() of this or another element depends on changed.
    static void SizesChanged() { ++sizeRevision_; }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    bool placed_ = false;   // listening to the Transform
    bool placing_ = false;  // Place is writing the Transform
    // rect() as last computed, and the revisions it was computed at.
    mutable Rect rectCache_;
    mutable uint64_t rectSizeRevision_ = 0;
    mutable uint64_t rectHierarchyRevision_ = 0;
    static inline uint64_t sizeRevision_ = 1;
    mutable Parts parts_;
    mutable uint64_t partsKey_ = static_cast<uint64_t>(-1);
    Affine2D screenMatrix_;
    Rect layoutRect_;
};

}  // namespace loam
