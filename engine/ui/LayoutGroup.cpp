/*
 * Gives layout groups their shared steps: choosing the children that take part, measuring what an
 * element asks for, and writing a computed rectangle back through RectTransform::SetDriven.
 * Inactive objects and those without a RectTransform are passed over.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace loam {

std::vector<RectTransform*> LayoutGroup::LayoutChildren(const RectTransform& self) {
    std::vector<RectTransform*> out;
    for (Transform* t : self.transform().children()) {
        if (!t->gameObject().activeSelf()) continue;
        RectTransform* rt = RectTransform::Of(t->gameObject());
        if (!rt) continue;
        LayoutElement* le = rt->parts().layoutElement;
        if (le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, const Rect& parentRect, const Rect& target) {
    Vector2 pivot = child.pivot();
    // With both anchors at (0, 0) the reference point is the parent's lower-left corner. Parent x
    // -50, target x -40, width 20 and pivot 0.5 give pos.x 20.
    Vector2 pos{target.x - parentRect.x + pivot.x * target.width,
                target.y - parentRect.y + pivot.y * target.height};
    child.SetDriven({0, 0}, {0, 0}, pos, target.size(), parentRect);
}

Vector2 PreferredSizeOf(RectTransform& rt) {
    const auto& parts = rt.parts();
    Vector2 size{-1, -1};
    if (LayoutElement* le = parts.layoutElement; le && le->enabled())
        size = {le->preferredWidth, le->preferredHeight};
    if (size.x >= 0 && size.y >= 0) return size;
    Vector2 own;
    if (LayoutGroup* g = parts.layoutGroup; g && g->enabled()) {
        own = g->PreferredSize(rt);
    } else if (auto* text = dynamic_cast<Text*>(parts.graphic); text && text->enabled()) {
        own = text->preferredSize();
    } else {
        own = rt.rect().size();
    }
    // Each axis falls back separately: a preferredWidth of 80 with the height unset, on a 120 by
    // 30 text, gives 80 by 30.
    return {size.x >= 0 ? size.x : own.x, size.y >= 0 ? size.y : own.y};
}

}  // namespace loam
