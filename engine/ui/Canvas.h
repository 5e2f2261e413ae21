#pragma once
// A screen-space overlay canvas: the root of a tree of user-interface elements, drawn over the 3D view.
//
// A root canvas (one with no Canvas above it; put it on a root object) fills the screen. Its
// rectangle is the screen measured in reference units: it is scaled from referenceResolution
// (1920 × 1080) by scaleFactor() = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight), so 0
// keeps the reference width on screen, 1 the reference height. On a screen of the other
// orientation than the reference (a phone held upright) the reference turns with it and the match
// follows the same sides: matching the height in landscape matches the width in portrait, so the
// short side of the layout stays the short side of the screen. Its Transform sits at the screen centre
// with that scale, so element positions are screen pixels in world space.
// Canvases draw in ascending sortingOrder (creation order among equals), later ones on top; within a
// canvas elements draw in hierarchy order (parent first, children in sibling order), later on top.
// A nested canvas lays out like any element; with overrideSorting it draws as a canvas of its own
// sorting order instead of in place.
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace loam {

class RectTransform;

class Canvas : public Component {
    LOAM_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    Vector2 referenceResolution{1920, 1080};
    // Phones are wider than 16:9, so the default keeps the reference height on screen.
    float matchWidthOrHeight = 1;

    // Screen pixels per canvas unit (root canvases; a nested canvas reports its root's).
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform& rectTransform() const;

    // Runs the layout pass of every canvas now (it also runs at phase 1 of each frame).
    static void ForceUpdateCanvases();

    // Sets a root canvas's rectangle and Transform from the screen size (the layout pass calls it).
    void FitToScreen();

    void OnCreate() override;
    void OnDestroy() override;
    // Creation order, for stable sorting.
    uint64_t serial() const { return serial_; }

private:
    uint64_t serial_ = 0;
};

}  // namespace loam
