/*
 * Sizes and scales a root canvas so that its layout units, taken from a reference resolution,
 * cover the screen. FitToScreen takes the factor from scaleFactor and writes it to the rectangle
 * and transform; nested canvases skip this and use their root's factor. OnCreate makes sure a
 * rectangle exists, fits it, and then registers the canvas with UISystem.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace loam {

RectTransform& Canvas::rectTransform() const {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

// Looks at the parent, not at this object, whose own canvas would otherwise be found.
bool Canvas::isRootCanvas() const {
    Transform* p = transform().parent();
    if (!p) return true;
    RectTransform* prt = RectTransform::Of(p->gameObject());
    return !prt || !prt->canvas();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = rectTransform().rootCanvas();
    return root ? root : const_cast<Canvas*>(this);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Without a real size there is no ratio to take, so the scale stays 1.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    Vector2 ref = referenceResolution;
    float match = matchWidthOrHeight;
    // A phone turned to portrait: the landscape reference turns with it, and the match follows
    // the same sides (matching the height in landscape matches the width in portrait), so the
    // layout keeps its short side instead of shrinking into a 486-unit-wide strip.
    if ((h > w) != (ref.y > ref.x)) {
        // A 1920x1080 reference with match 1 on a 1080x2400 screen becomes 1080x1920 with match 0,
        // which gives a scale of 1.
        std::swap(ref.x, ref.y);
        match = 1 - match;
    }
    // Blending logarithms treats doubling and halving alike: ratios of 2 and 0.5 with match 0.5
    // give 1, where a plain average gives 1.25.
    float lw = std::log2(w / ref.x), lh = std::log2(h / ref.y);
    return std::exp2(lw + (lh - lw) * match);
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    RectTransform& rt = rectTransform();
    float s = scaleFactor();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Rect none{};
    rt.SetPivot({0.5f, 0.5f});
    // The size is divided by s because the scale set below multiplies it again: 2400 pixels at s =
    // 2 are 1200 units wide.
    rt.SetDriven({0.5f, 0.5f}, {0.5f, 0.5f}, {w * 0.5f, h * 0.5f}, {w / s, h / s}, none);
    Vector3 scale{s, s, 1};
    if (transform().localScale() != scale) transform().SetLocalScale(scale);
    if (transform().localRotation() != Quaternion::identity())
        transform().SetLocalRotation(Quaternion::identity());
}

void Canvas::OnCreate() {
    static uint64_t counter = 0;
    serial_ = ++counter;
    // FitToScreen returns early for a nested canvas, so the rectangle is added here for both
    // kinds.
    rectTransform();
    FitToScreen();
    UISystem::Get().RegisterCanvas(this);
}

void Canvas::OnDestroy() {
    if (auto* ui = UISystem::GetIfExists()) ui->UnregisterCanvas(this);
}

void Canvas::ForceUpdateCanvases() {
    UISystem::Get().UpdateLayout();
}

}  // namespace loam
