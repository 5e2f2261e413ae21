#pragma once
// Routes pointer steps (fingers and the mouse, one state per pointer) to the user interface:
//   down   → OnPointerDown on the nearest down handler from the topmost raycast target upward;
//   move   → once the pointer has moved dragThreshold pixels (or at once for handlers that ask so),
//            OnBeginDrag then OnDrag on the nearest drag handler of the pressed target; later moves OnDrag;
//   up     → OnPointerUp on the object that got the press; OnPointerClick when the release is over
//            the same click handler and no drag happened; when dragging, OnDrop on the nearest drop
//            handler under the pointer (targets are looked up again, so a dragged item that stopped
//            being a raycast target lets the drop reach what lies under it), then OnEndDrag;
//   cancel → OnPointerUp and OnEndDrag, no click, no drop.
// Handlers may change the hierarchy; the layout is brought up to date before the next hit test.
#include <map>

#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/PointerEventData.h"

namespace loam {

class UISystem;

class EventSystem {
public:
    float dragThreshold = 10;  // screen pixels

    explicit EventSystem(UISystem& ui) : ui_(ui) {}
    void Process(const PointerInput& step);
    bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) > 0; }
    bool IsDragging(int pointerId) const;
    // Forgets every pointer (ends drags with OnEndDrag).
    void CancelAll();

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> pressObject;  // receives OnPointerUp
        Ref<GameObject> clickObject;
        Ref<GameObject> dragObject;
        bool eligibleForClick = true;
    };
    void Down(int id, Vector2 pos);
    void Move(PointerState& st, Vector2 pos);
    void Up(int id, Vector2 pos, bool cancelled);

    UISystem& ui_;
    std::map<int, PointerState> pointers_;
};

}  // namespace loam
