/*
 * Packs each reported touch, mouse or key change into an InputEvent and queues it on the running
 * InputSystem, so the state read back changes only once that queue is applied.
 */
#include "engine/input/Input.h"

namespace loam {

void Input::PushTouch(int fingerId, TouchPhase phase, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.id = fingerId;
    e.phase = phase;
    e.position = position;
    InputSystem::Get().Push(e);
}

void Input::MouseMove(Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    InputSystem::Get().Push(e);
}

void Input::MouseButton(int button, bool down, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.id = button;
    e.down = down;
    e.position = position;
    InputSystem::Get().Push(e);
}

void Input::Key(KeyCode key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    e.down = down;
    InputSystem::Get().Push(e);
}

loam::Touch Input::GetTouch(int index) {
    const auto& t = InputSystem::Get().touches();
    // An index outside the list yields a default Touch, so check against touchCount to tell it
    // from a real one.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

}  // namespace loam
