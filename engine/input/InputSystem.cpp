/*
 * Turns queued raw events into the key, mouse, touch and axis state of one frame. ProcessFrame
 * first clears what lasted a single frame, then applies the queue in order, and last moves the
 * smoothed axes, which read the held keys just updated. Beside the state, Apply and ApplyTouch
 * record pointer steps, which keep the full sequence even where the state shows only the final
 * result.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace loam {

InputSystem::InputSystem() {
    instance_ = this;
}

InputSystem::~InputSystem() {
    // Clears the pointer only if it still refers to this object, so a newer instance stays
    // registered when an older one is destroyed.
    if (instance_ == this) instance_ = nullptr;
}

InputSystem& InputSystem::Get() {
    // Adding the subsystem runs the constructor, which sets instance_; the dereference below
    // depends on that.
    if (!instance_) Engine::Current().AddSubsystem<InputSystem>();
    return *instance_;
}

void InputSystem::ProcessFrame() {
    if (processedFrame_ == Time::frameCount()) return;
    processedFrame_ = Time::frameCount();

    pressed_.fill(false);
    released_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    pointerSteps_.clear();
    // Finished touches stay listed for the rest of the frame in which they ended, so the game can
    // read that phase, and go at the start of the next.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // The queue is moved out before it is applied, so an event pushed meanwhile would wait for the
    // next frame and not disturb the loop. The clear puts the moved-from vector into a known empty
    // state.
    auto queue = std::move(queue_);
    queue_.clear();
    for (const InputEvent& e : queue)
        Apply(e);
    UpdateAxes();
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Touch:
            ApplyTouch(e);
            break;
        case InputEvent::Kind::MouseMove:
            mousePosition_ = e.position;
            if (mouseHeld_[0])
                pointerSteps_.push_back(
                    {PointerInput::kMousePointerId, PointerInput::Action::Move, e.position});
            break;
        case InputEvent::Kind::MouseButton: {
            if (e.id < 0 || e.id >= 3) break;
            auto b = static_cast<size_t>(e.id);
            // A drag may end at a place no move event reported, so a Move there precedes the Up.
            // This must run before mousePosition_ is overwritten.
            if (mousePosition_ != e.position && mouseHeld_[0] && b == 0)
                pointerSteps_.push_back(
                    {PointerInput::kMousePointerId, PointerInput::Action::Move, e.position});
            mousePosition_ = e.position;
            if (e.down == mouseHeld_[b]) break;  // repeated report
            mouseHeld_[b] = e.down;
            (e.down ? mouseDown_ : mouseUp_)[b] = true;
            if (b == 0)
                pointerSteps_.push_back({PointerInput::kMousePointerId,
                                         e.down ? PointerInput::Action::Down : PointerInput::Action::Up,
                                         e.position});
            break;
        }
        case InputEvent::Kind::Key: {
            size_t k = Index(e.key);
            // Reports that don't change the key are dropped, so a repeated down doesn't set
            // pressed_ again. A tap within one frame leaves both pressed_ and released_ set while
            // held_ is false.
            if (k == 0 || k >= kKeys || held_[k] == e.down) break;
            held_[k] = e.down;
            (e.down ? pressed_ : released_)[k] = true;
            break;
        }
    }
}

void InputSystem::ApplyTouch(const InputEvent& e) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
    PointerInput step{e.id, PointerInput::Action::Move, e.position};
    switch (e.phase) {
        case TouchPhase::Began:
            if (it != touches_.end()) {
                // A finger that went down again without an up: end the old touch first.
                pointerSteps_.push_back({e.id, PointerInput::Action::Cancel, it->position});
                touches_.erase(it);
            }
            touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
            step.action = PointerInput::Action::Down;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (it == touches_.end()) return;  // a move of a finger that is not down
            // Adds up over the frame: moves from 10 to 13 to 18 give a delta of 3 + 5 = 8.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // Began survives moves in the same frame, so the game still sees the touch start.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (it == touches_.end()) return;
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // Replaces even Began: a touch that starts and ends in one frame reads as ended, while
            // pointerSteps_ still holds its Down and Up.
            it->phase = e.phase;
            step.action =
                e.phase == TouchPhase::Ended ? PointerInput::Action::Up : PointerInput::Action::Cancel;
            break;
    }
    pointerSteps_.push_back(step);
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    auto axis = [this](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
        float v = 0;
        if (GetKey(pos1) || GetKey(pos2)) v += 1;
        if (GetKey(neg1) || GetKey(neg2)) v -= 1;
        return v;
    };
    if (name == "Horizontal") return axis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (name == "Vertical") return axis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    return 0;
}

float InputSystem::GetAxis(std::string_view name) const {
    if (name == "Horizontal") return axisH_;
    if (name == "Vertical") return axisV_;
    return 0;
}

void InputSystem::UpdateAxes() {
    // At 60 frames per second this is 3 / 60 = 0.05, so a full swing from 0 to 1 takes about 20
    // frames.
    const float step = kAxisSensitivity * Time::unscaledDeltaTime();
    auto follow = [step](float cur, float target) {
        // With cur at 0.6 and target at -1, cur drops to 0 and the same call moves it on to -step.
        // A released key has target 0 and eases back instead.
        if (target != 0 && cur * target < 0) cur = 0;  // reversal snaps through zero
        if (cur < target) return std::min(cur + step, target);
        return std::max(cur - step, target);
    };
    axisH_ = follow(axisH_, GetAxisRaw("Horizontal"));
    axisV_ = follow(axisV_, GetAxisRaw("Vertical"));
}

}  // namespace loam
