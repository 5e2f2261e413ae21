/*
 * Turns the frame's pointer steps, taken in order, into taps and drags. A Down that misses the UI
 * creates an entry in `pointers_`, and the later steps of that pointer are matched to it by id, so
 * steps without an entry are ignored.
 */
#include "content/WorldTouches.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"

namespace loam::content {

bool WorldTouches::isDragging() const {
    for (const auto& [id, p] : pointers_)
        if (p.dragging) return true;
    return false;
}

void WorldTouches::Update() {
    for (const PointerInput& step : InputSystem::Get().pointerSteps()) {
        auto it = pointers_.find(step.pointerId);
        switch (step.action) {
            case PointerInput::Action::Down: {
                UISystem* ui = UISystem::GetIfExists();
                if (ui && ui->Raycast(step.position)) {
                    // A press on the UI also drops a leftover entry with the same id, so its later
                    // moves cannot drag the world.
                    if (it != pointers_.end()) pointers_.erase(it);
                    break;
                }
                pointers_[step.pointerId] = {step.position, step.position, false};
                break;
            }
            case PointerInput::Action::Move:
                if (it == pointers_.end()) break;
                // Once set, `dragging` stays set until release, even if the finger returns to its
                // starting point. Exactly 10 pixels is still a tap.
                if (!it->second.dragging &&
                    (step.position - it->second.pressedAt).magnitude() > dragThreshold)
                    it->second.dragging = true;
                if (it->second.dragging) onDrag.Invoke(step.position - it->second.last);
                // Updated below the threshold too: two moves of 6 pixels in line start a drag at
                // 12, but report only the last 6.
                it->second.last = step.position;
                break;
            case PointerInput::Action::Up:
                if (it == pointers_.end()) break;
                if (!it->second.dragging) onTap.Invoke(step.position);
                pointers_.erase(it);
                break;
            case PointerInput::Action::Cancel:
                if (it != pointers_.end()) pointers_.erase(it);
                break;
        }
    }
}

}  // namespace loam::content
