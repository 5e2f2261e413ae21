#pragma once
// The pointer events a component can receive. A component takes part by deriving from the handler
// of each event it wants (besides Component). The EventSystem delivers an event to the nearest object,
// from the topmost raycast target under the pointer up through its ancestors, that has an active and
// enabled component handling it. These small interfaces share one header on purpose.
#include "engine/ui/PointerEventData.h"

namespace loam {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Delivered to the object that received the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Pressed and released over the same handler, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

// The drag starts once the pointer has moved EventSystem::dragThreshold pixels from where it went
// down, unless the handler answers false to UsesDragThreshold (joysticks, sliders: at once).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual bool UsesDragThreshold() const { return true; }
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// Delivered at release, before the drag ends, to the object under the pointer; e.pointerDrag is the
// dragged object. A release over no drop handler delivers no drop.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(const PointerEventData& e) = 0;
};

}  // namespace loam
