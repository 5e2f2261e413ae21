#pragma once
// What the game reads of the input, and what the window and scripted input feed in. A thin
// static face of the running engine's InputSystem.
//
// Feeding (any time; applied at phase 1 of the next frame, in call order):
//   Input::TouchDown(finger, pos) / TouchMove / TouchUp / PushTouch, Input::MouseMove(pos),
//   Input::MouseButton(button, down, pos), Input::Key(key, down).
// Reading (state of the current frame):
//   GetKey / GetKeyDown / GetKeyUp, GetAxis / GetAxisRaw ("Horizontal", "Vertical"),
//   touchCount / GetTouch, mousePosition, GetMouseButton(Down/Up).
#include <string_view>

#include "engine/input/InputSystem.h"

namespace loam {

class Input {
public:
    static void TouchDown(int fingerId, Vector2 position) {
        PushTouch(fingerId, TouchPhase::Began, position);
    }
    static void TouchMove(int fingerId, Vector2 position) {
        PushTouch(fingerId, TouchPhase::Moved, position);
    }
    static void TouchUp(int fingerId, Vector2 position) { PushTouch(fingerId, TouchPhase::Ended, position); }
    static void PushTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down, Vector2 position);
    static void Key(KeyCode key, bool down);

    static bool GetKey(KeyCode k) { return InputSystem::Get().GetKey(k); }
    static bool GetKeyDown(KeyCode k) { return InputSystem::Get().GetKeyDown(k); }
    static bool GetKeyUp(KeyCode k) { return InputSystem::Get().GetKeyUp(k); }
    static float GetAxis(std::string_view name) { return InputSystem::Get().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return InputSystem::Get().GetAxisRaw(name); }
    static int touchCount() { return static_cast<int>(InputSystem::Get().touches().size()); }
    static loam::Touch GetTouch(int index);
    static Vector2 mousePosition() { return InputSystem::Get().mousePosition(); }
    static bool GetMouseButton(int b) { return InputSystem::Get().GetMouseButton(b); }
    static bool GetMouseButtonDown(int b) { return InputSystem::Get().GetMouseButtonDown(b); }
    static bool GetMouseButtonUp(int b) { return InputSystem::Get().GetMouseButtonUp(b); }
};

}  // namespace loam
