/*
 * Keeps one state per pressed pointer, created by Down and erased by Up, and turns input steps
 * into calls on handler components. Down picks the press, click and drag targets from a single
 * raycast. Move and Up then call those stored objects, and raycast again only to report what lies
 * under the pointer, to confirm a click and to find a drop target. Handler calls are followed by
 * MarkDirty and raycasts preceded by EnsureLayout, so a hit test sees what earlier handlers
 * changed.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UISystem.h"

namespace loam {

namespace {

// Inactive or disabled components do not count, so FindHandler passes over an object whose only
// handler is switched off and goes on to its parent.
template <typename H>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object, from `go` up through its ancestors, with an active handler of kind H.
template <typename H>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls `fn` on every active handler of kind H on the object, in component order. A handler may
// destroy or disable others; each is checked just before its call.
template <typename H, typename Fn>
void Send(GameObject* go, Fn fn) {
    if (!go) return;
    // The targets are collected before the first call, so a handler that adds or removes
    // components cannot invalidate the loop over them. The Ref is tested before h is used, because
    // h alone cannot tell that its component is gone.
    std::vector<std::pair<Ref<Component>, H*>> targets;
    for (const auto& c : go->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled())
            targets.emplace_back(c.get(), h);
    for (auto& [ref, h] : targets)
        if (ref && ref->isActiveAndEnabled()) fn(*h);
}

// One active drag handler that declines the threshold is enough to drop it for the whole object,
// whatever its other handlers answer.
bool WantsThreshold(GameObject* go) {
    if (!go) return true;
    for (const auto& c : go->components())
        if (auto* h = dynamic_cast<DragHandler*>(c.get());
            h && c->isActiveAndEnabled() && !h->UsesDragThreshold())
            return false;
    return true;
}

}  // namespace

// Also false for a pointer that is down but has not yet started a drag.
bool EventSystem::IsDragging(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.dragging;
}

void EventSystem::Process(const PointerInput& step) {
    switch (step.action) {
        case PointerInput::Action::Down:
            Down(step.pointerId, step.position);
            break;
        case PointerInput::Action::Move:
            // Moves of a pointer that is not pressed, such as a hovering mouse, have no state and
            // are dropped.
            if (auto it = pointers_.find(step.pointerId); it != pointers_.end())
                Move(it->second, step.position);
            break;
        case PointerInput::Action::Up:
            Up(step.pointerId, step.position, false);
            break;
        case PointerInput::Action::Cancel:
            Up(step.pointerId, step.position, true);
            break;
    }
}

void EventSystem::Down(int id, Vector2 pos) {
    if (pointers_.count(id)) Up(id, pos, true);  // a pointer pressed twice: end the first press
    ui_.EnsureLayout();
    GameObject* hit = ui_.Raycast(pos);
    PointerState& st = pointers_[id];
    st.data = {};
    st.data.pointerId = id;
    st.data.position = pos;
    st.data.pressPosition = pos;
    st.data.pointerCurrentRaycast = hit;
    GameObject* down = FindHandler<PointerDownHandler>(hit);
    GameObject* click = FindHandler<PointerClickHandler>(hit);
    // Without a down handler the click handler's object becomes the press object, so it still gets
    // OnPointerUp if it handles that.
    st.pressObject = down ? down : click;
    st.clickObject = click;
    st.dragObject = FindHandler<DragHandler>(hit);
    st.eligibleForClick = true;
    st.data.pointerPress = st.pressObject;
    if (down) {
        // Handlers get a copy, since one of them may cancel the pointer and erase st while others
        // are still to be called.
        PointerEventData e = st.data;
        Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
        ui_.MarkDirty();
    }
}

void EventSystem::Move(PointerState& st, Vector2 pos) {
    int id = st.data.pointerId;
    st.data.delta = pos - st.data.position;
    st.data.position = pos;
    // With nothing to drag, the press stays eligible for a click however far the pointer travels,
    // as long as it is released over the same click handler.
    if (!st.dragObject) return;
    if (!st.data.dragging) {
        float threshold = WantsThreshold(st.dragObject) ? dragThreshold : 0;
        // Squared lengths avoid a root. With a threshold of 10, a move of (6, 8) gives 100 < 100,
        // which is false, so the drag starts at exactly 10 pixels. A threshold of 0 starts it on
        // the first move.
        if ((pos - st.data.pressPosition).sqrMagnitude() < threshold * threshold) return;
        st.data.dragging = true;
        st.eligibleForClick = false;
        st.data.pointerDrag = st.dragObject;
        PointerEventData e = st.data;
        Send<BeginDragHandler>(st.dragObject, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
        ui_.MarkDirty();
        auto it = pointers_.find(id);  // a handler may have cancelled the pointer
        if (it == pointers_.end() || !it->second.dragObject) return;
    }
    ui_.EnsureLayout();
    st.data.pointerCurrentRaycast = ui_.Raycast(pos);
    PointerEventData e = st.data;
    Send<DragHandler>(st.dragObject, [&](DragHandler& h) { h.OnDrag(e); });
    ui_.MarkDirty();
}

void EventSystem::Up(int id, Vector2 pos, bool cancelled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // A release at a new position counts as a move first, so a quick flick with no move step in
    // between can still begin a drag. This leaves the delta reported on an ordinary release at
    // zero.
    if (!cancelled && pos != it->second.data.position) Move(it->second, pos);
    // Handlers run by Move may have ended this pointer, so the iterator is looked up again.
    it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The state is taken out of the map before any handler runs. A handler that calls CancelAll
    // then cannot end the same press twice, and IsPointerDown already answers false.
    PointerState st = std::move(it->second);
    pointers_.erase(it);

    st.data.delta = pos - st.data.position;
    st.data.position = pos;
    ui_.EnsureLayout();
    GameObject* hit = ui_.Raycast(pos);
    st.data.pointerCurrentRaycast = hit;
    PointerEventData e = st.data;
    Send<PointerUpHandler>(st.pressObject, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    ui_.MarkDirty();
    if (!cancelled && st.eligibleForClick && st.clickObject) {
        ui_.EnsureLayout();
        // OnPointerUp may have moved or hidden things, so the click is checked against a new
        // raycast instead of the earlier hit.
        if (FindHandler<PointerClickHandler>(ui_.Raycast(pos)) == st.clickObject.Get()) {
            Send<PointerClickHandler>(st.clickObject, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
            ui_.MarkDirty();
        }
    }
    if (st.data.dragging) {
        if (!cancelled) {
            ui_.EnsureLayout();
            if (GameObject* drop = FindHandler<DropHandler>(ui_.Raycast(pos))) {
                Send<DropHandler>(drop, [&](DropHandler& h) { h.OnDrop(e); });
                ui_.MarkDirty();
            }
        }
        Send<EndDragHandler>(st.dragObject, [&](EndDragHandler& h) { h.OnEndDrag(e); });
        ui_.MarkDirty();
    }
}

void EventSystem::CancelAll() {
    // Up erases entries and its handlers may end other pointers, so the ids are copied first and
    // each is looked up again.
    std::vector<int> ids;
    for (auto& [id, st] : pointers_)
        ids.push_back(id);
    for (int id : ids)
        if (auto it = pointers_.find(id); it != pointers_.end()) Up(id, it->second.data.position, true);
}

}  // namespace loam
