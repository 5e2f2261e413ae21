/*
 * Lays out the canvases and keeps the result as a flat list of elements in draw order, which
 * drawing and pointer hit tests share. UpdateLayout starts from the root canvases and Visit walks
 * down each tree, placing an element before its children and recording graphics and mask begin/end
 * pairs. Masks are stored separately and linked by parent index, so an element needs only its
 * innermost one. Queries call EnsureLayout first, because the stored indices and matrices belong
 * to the latest pass. Widget lookups by name walk the scene itself instead of the list.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace loam {

UISystem::UISystem() : events_(*this) {
    instance_ = this;
    // The input queue must be applied before the pointer steps are routed: make sure it exists.
    InputSystem::Get();
}

UISystem::~UISystem() {
    // Another instance may have taken over the pointer; only the current one clears it.
    if (instance_ == this) instance_ = nullptr;
}

UISystem& UISystem::Get() {
    // Creating the subsystem runs the constructor, which sets instance_ before it is used below.
    if (!instance_) Engine::Current().AddSubsystem<UISystem>();
    return *instance_;
}

void UISystem::RegisterCanvas(Canvas* c) {
    // A second registration is ignored; otherwise the canvas would be laid out and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    dirty_ = true;
}

void UISystem::UnregisterCanvas(Canvas* c) {
    std::erase(canvases_, c);
    dirty_ = true;
}

void UISystem::Input() {
    InputSystem& input = InputSystem::Get();
    input.ProcessFrame();
    // Runs before routing so that the pointer steps are tested against this frame's positions.
    UpdateLayout();
    for (const PointerInput& step : input.pointerSteps())
        events_.Process(step);
}

void UISystem::EnsureLayout() {
    // Repeated queries in one frame share a layout until something marks it dirty.
    if (dirty_ || layoutFrame_ != Time::frameCount()) UpdateLayout();
}

const std::vector<UISystem::Element>& UISystem::elements() {
    EnsureLayout();
    return elements_;
}

void UISystem::UpdateLayout() {
    // Cleared before the pass, so a mark set while it runs survives and leads to a new layout at
    // the next query.
    dirty_ = false;
    layoutFrame_ = Time::frameCount();
    elements_.clear();
    masks_.clear();
    roots_.clear();
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        c->FitToScreen();
        roots_.push_back({c, &c->rectTransform(), Rect{}, Affine2D{}, c->sortingOrder});
    }
    // Nested canvases that sort on their own are appended to roots_ while their parents are visited.
    for (size_t i = 0; i < roots_.size(); ++i) {
        roots_[i].begin = elements_.size();
        // A copy, since Visit may append to roots_ and move its storage, which would leave a
        // reference dangling.
        Root r = roots_[i];
        Visit(*r.rect, r.parentRect, r.parentMatrix, -1, 0, r.sortingOrder);
        roots_[i].end = elements_.size();
    }
    if (roots_.size() > 1) {
        std::vector<size_t> order(roots_.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Stable, so equal orders keep their visiting order: roots with orders 0, 5, 0 are drawn
        // first, third, second. Only whole element ranges move; masks_ stays put, so mask indices
        // remain valid.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return roots_[a].sortingOrder < roots_[b].sortingOrder; });
        scratch_.clear();
        for (size_t i : order)
            scratch_.insert(scratch_.end(), elements_.begin() + static_cast<std::ptrdiff_t>(roots_[i].begin),
                            elements_.begin() + static_cast<std::ptrdiff_t>(roots_[i].end));
        std::swap(elements_, scratch_);
    }
}

void UISystem::Visit(RectTransform& rt, const Rect& parentRect, const Affine2D& parentMatrix, int mask,
                     int maskDepth, int sortingOrder) {
    const RectTransform::Parts& parts = rt.parts();
    // Comes before placement because the rectangle below is computed from sizeDelta, which must be
    // final by then.
    if (parts.fitter && parts.fitter->isActiveAndEnabled()) parts.fitter->Fit(rt, parentRect);
    rt.LayoutPlace(parentRect);
    Rect rect = RectTransform::RectIn(parentRect, rt.anchorMin(), rt.anchorMax(), rt.pivot(), rt.sizeDelta());
    const Transform& tf = rt.transform();
    Affine2D m = parentMatrix * Affine2D::FromTRS(tf.localPosition(), tf.localRotation(), tf.localScale());
    rt.SetLayoutCache(m, rect);

    Graphic* g = parts.graphic && parts.graphic->isActiveAndEnabled() ? parts.graphic : nullptr;
    const bool masking = parts.mask && parts.mask->isActiveAndEnabled();
    // Recorded with the outer mask and depth, before the element's own mask opens, so a mask does
    // not clip its own graphic.
    if (g && !(masking && !parts.mask->showMaskGraphic))
        elements_.push_back({Element::Kind::Graphic, g, &rt, mask, maskDepth, sortingOrder});
    if (masking) {
        // clip is only an upright screen box, narrowed by the enclosing mask's. The matrix and
        // rectangle are stored as well, for exact tests on rotated masks.
        Rect clip = m.Bounds(rect);
        if (mask >= 0) clip = Rect::Intersect(clip, masks_[static_cast<size_t>(mask)].clip);
        masks_.push_back({m, rect, clip, mask});
        // mask and maskDepth are by-value parameters: the new values reach the children and the
        // matching MaskEnd, but not the siblings visited later.
        mask = static_cast<int>(masks_.size()) - 1;
        ++maskDepth;
        elements_.push_back({Element::Kind::MaskBegin, g, &rt, mask, maskDepth, sortingOrder});
    }
    // Needs this element's final rectangle and must precede the loop, where the children are
    // placed.
    if (parts.layoutGroup && parts.layoutGroup->isActiveAndEnabled()) parts.layoutGroup->Arrange(rt, rect);
    for (Transform* ct : tf.children()) {
        GameObject& child = ct->gameObject();
        if (!child.activeSelf()) continue;
        RectTransform* crt = RectTransform::Of(child);
        if (!crt) continue;
        Canvas* nested = crt->parts().canvas;
        if (nested && nested->overrideSorting && nested->isActiveAndEnabled()) {
            // Becomes a root of its own, so it can sort apart from its parent. The parent's
            // rectangle and matrix still place it, but it is visited with no mask and so escapes
            // the masks around it.
            roots_.push_back({nested, crt, rect, m, nested->sortingOrder});
            continue;
        }
        Visit(*crt, rect, m, mask, maskDepth, sortingOrder);
    }
    if (masking) elements_.push_back({Element::Kind::MaskEnd, g, &rt, mask, maskDepth, sortingOrder});
}

bool UISystem::InsideMasks(const Element& e, Vector2 screen) const {
    StencilCompare cmp = e.graphic ? e.graphic->stencilCompare() : StencilCompare::Equal;
    if (cmp == StencilCompare::Always) return true;
    auto inside = [&](int i) {
        const MaskArea& a = masks_[static_cast<size_t>(i)];
        Vector2 local;
        // A matrix that cannot be inverted counts as outside the mask.
        return a.matrix.InverseApply(screen, local) && a.rect.Contains(local);
    };
    int i = e.mask;
    // NotEqual turns the test round for the innermost mask only: the point must lie outside it,
    // yet inside each mask further out.
    if (cmp == StencilCompare::NotEqual && i >= 0) {
        if (inside(i)) return false;
        i = masks_[static_cast<size_t>(i)].parent;
    }
    for (; i >= 0; i = masks_[static_cast<size_t>(i)].parent)
        if (!inside(i)) return false;
    return true;
}

bool UISystem::HitTest(const Element& e, Vector2 screen) const {
    if (e.kind != Element::Kind::Graphic || !e.graphic) return false;
    if (!e.graphic->raycastTarget || !e.graphic->isActiveAndEnabled()) return false;
    Vector2 local;
    // Testing in local space keeps hits exact for rotated and scaled elements.
    if (!e.rect->screenMatrix().InverseApply(screen, local) || !e.rect->layoutRect().Contains(local))
        return false;
    return InsideMasks(e, screen);
}

GameObject* UISystem::Raycast(Vector2 screen) {
    EnsureLayout();
    // The last element is drawn on top, so the search runs backwards and the first hit is the
    // topmost.
    for (size_t i = elements_.size(); i-- > 0;)
        if (HitTest(elements_[i], screen)) return &elements_[i].graphic->gameObject();
    return nullptr;
}

std::vector<GameObject*> UISystem::RaycastAll(Vector2 screen) {
    EnsureLayout();
    std::vector<GameObject*> out;
    for (size_t i = elements_.size(); i-- > 0;)
        if (HitTest(elements_[i], screen)) out.push_back(&elements_[i].graphic->gameObject());
    return out;
}

namespace {
bool IsInteractive(const GameObject& go) {
    for (const auto& c : go.components()) {
        Component* p = c.get();
        if (dynamic_cast<PointerDownHandler*>(p) || dynamic_cast<PointerUpHandler*>(p) ||
            dynamic_cast<PointerClickHandler*>(p) || dynamic_cast<BeginDragHandler*>(p) ||
            dynamic_cast<DragHandler*>(p) || dynamic_cast<EndDragHandler*>(p) ||
            dynamic_cast<DropHandler*>(p))
            return true;
    }
    return false;
}
void Walk(Transform& t, const std::function<void(GameObject&)>& fn) {
    fn(t.gameObject());
    for (Transform* c : t.children())
        Walk(*c, fn);
}
}  // namespace

template <typename Fn>
void UISystem::ForEachWidget(Fn fn) {
    for (Canvas* c : Engine::Current().scene().FindAll<Canvas>(true)) {
        // Walk already passes through nested canvases; starting from them too would visit their
        // widgets twice and make each name look duplicated.
        if (!c->isRootCanvas()) continue;
        Walk(c->transform(), [&](GameObject& go) {
            if (IsInteractive(go)) fn(go);
        });
    }
}

GameObject* UISystem::FindWidget(std::string_view name) {
    GameObject* found = nullptr;
    ForEachWidget([&](GameObject& go) {
        // The walk cannot stop early, so the check on found keeps the first match, with parents
        // ahead of their children.
        if (!found && go.name == name) found = &go;
    });
    return found;
}

std::optional<Vector2> UISystem::WidgetScreenCenter(std::string_view name) {
    GameObject* go = FindWidget(name);
    RectTransform* rt = go ? RectTransform::Of(*go) : nullptr;
    if (!rt) return std::nullopt;
    EnsureLayout();
    return rt->screenRect().center();
}

std::vector<std::string> UISystem::DuplicateWidgetNames() {
    std::set<std::string> seen, dup;
    ForEachWidget([&](GameObject& go) {
        // insert reports false for a name seen before. A name used three times still comes out
        // once, and the result is sorted.
        if (!seen.insert(go.name).second) dup.insert(go.name);
    });
    return {dup.begin(), dup.end()};
}

Vector2 UISystem::SpriteSize(std::string_view sprite) const {
    if (spriteSize_) {
        Vector2 s = spriteSize_(sprite);
        if (s.x > 0 && s.y > 0) return s;
    }
    // The fallback for a missing callback or unusable size is a square, so callers can divide by
    // either side.
    return {1, 1};
}

}  // namespace loam
