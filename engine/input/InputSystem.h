#pragma once
// The input queue and the state it produces. The window layer (SDL events) and scripted input
// push raw events at any time with Push; phase 1 of each frame applies everything queued, in order,
// to the key, mouse and touch state, and lists the pointer steps of the frame for the user
// interface. Queries (through Input) describe the frame after that processing.
// Created on first use (InputSystem::Get) as a subsystem of the running engine.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/InputEvent.h"

namespace loam {

class InputSystem : public Subsystem {
public:
    InputSystem();
    ~InputSystem() override;

    static InputSystem& Get();
    static InputSystem* GetIfExists() { return instance_; }

    void Push(const InputEvent& e) { queue_.push_back(e); }

    // Applies the queue once per frame (later calls in the same frame do nothing); the user
    // interface calls it too, so the order in which subsystems were added does not matter.
    void ProcessFrame();
    void Input() override { ProcessFrame(); }

    bool GetKey(KeyCode k) const { return held_[Index(k)]; }
    bool GetKeyDown(KeyCode k) const { return pressed_[Index(k)]; }
    bool GetKeyUp(KeyCode k) const { return released_[Index(k)]; }
    // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows).
    // Raw: -1, 0 or 1. Smoothed: moves toward the raw value by kAxisSensitivity per second of
    // unscaled time and jumps to 0 first when the direction reverses. Unknown names read 0.
    float GetAxisRaw(std::string_view name) const;
    float GetAxis(std::string_view name) const;
    static constexpr float kAxisSensitivity = 3;

    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }

    // The pointer steps of this frame in queue order (fingers and the left mouse button).
    const std::vector<PointerInput>& pointerSteps() const { return pointerSteps_; }

private:
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    void Apply(const InputEvent& e);
    void ApplyTouch(const InputEvent& e);
    void UpdateAxes();

    static inline InputSystem* instance_ = nullptr;
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::vector<InputEvent> queue_;
    std::array<bool, kKeys> held_{}, pressed_{}, released_{};
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    Vector2 mousePosition_;
    std::vector<Touch> touches_;
    std::vector<PointerInput> pointerSteps_;
    float axisH_ = 0, axisV_ = 0;
    int64_t processedFrame_ = -1;
};

}  // namespace loam
