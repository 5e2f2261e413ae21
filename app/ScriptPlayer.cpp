/*
 * Plays the parsed commands as a small state machine that is advanced once before each frame.
 * Advance calls Step for the current command, and the Outcome it returns decides whether that
 * command goes on, the next one waits for the next frame, or the next one starts at once. The
 * shared state is index_ (which command), step_ (its frames so far) and markMicros_ (when its
 * clock started); from_, to_ and the finger fields carry positions between frames. A failure
 * stores its message in error_ and ends the run for good.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace loam::app {
namespace {

constexpr int kFinger = 0;
// Frame times are whole microseconds (1/60 s is 16,667 µs): a wait ends within this of its length.
constexpr int64_t kToleranceMicros = 100;

bool IsKeyCommand(ScriptOp op) {
    return op == ScriptOp::Key || op == ScriptOp::KeyDown || op == ScriptOp::KeyUp;
}

}  // namespace

// An unknown key has to be caught here, before playing: Step passes the result of FromName on to
// Input without testing it for None.
std::string ScriptPlayer::Check() const {
    for (const ScriptCommand& c : commands_)
        if (IsKeyCommand(c.op) && SdlInput::FromName(c.text) == KeyCode::None)
            return "line " + std::to_string(c.line) + ": unknown key '" + c.text +
                   "' (SDL key names: W, A, S, D, Up, Space, Escape, Left Shift, F1...)";
    return {};
}

bool ScriptPlayer::TakesScreenshots() const {
    return std::any_of(commands_.begin(), commands_.end(),
                       [](const ScriptCommand& c) { return c.op == ScriptOp::Screenshot; });
}

ScriptPlayer::State ScriptPlayer::Advance() {
    screenshotThisFrame_ = false;
    // Done, Quit and Failed are final: later calls repeat the state and carry out nothing.
    if (state_ != State::Playing) return state_;
    while (index_ < commands_.size()) {
        switch (Step(commands_[index_])) {
            case Outcome::Frame:
                ++step_;
                return state_;
            // The command is over but its input still needs this frame, so the state stays
            // Playing. After the last command, Done therefore comes one call later.
            case Outcome::LastFrame:
                ++index_;
                step_ = 0;
                return state_;
            // The command needed no further frame, so the loop goes on and the following command
            // starts in this same call.
            case Outcome::Next:
                ++index_;
                step_ = 0;
                break;
            case Outcome::Fail:
                return state_ = State::Failed;
            case Outcome::Quit:
                ++index_;
                return state_ = State::Quit;
        }
    }
    return state_ = State::Done;
}

// Only records the message and hands back Outcome::Fail; the state changes when that outcome
// reaches Advance. Helpers that return bool or a pointer call it for the message alone.
ScriptPlayer::Outcome ScriptPlayer::Fail(const ScriptCommand& c, const std::string& why) {
    error_ = "line " + std::to_string(c.line) + ": " + why;
    return Outcome::Fail;
}

// The tolerance absorbs rounded frame times: 30 frames of 33,333 µs make 999,990 µs, and without
// the added 100 a wait of 1 s would take a 31st frame.
double ScriptPlayer::Elapsed() const {
    return static_cast<double>(Time::unscaledTimeMicros() - markMicros_ + kToleranceMicros) /
           Time::kMicrosPerSecond;
}

bool ScriptPlayer::Resolve(const ScriptCommand& c, const ScriptTarget& t, Vector2& out, GameObject** found) {
    if (found) *found = nullptr;
    if (t.isPoint()) {
        out = {t.x, t.y};
        return true;
    }
    UISystem* ui = UISystem::GetIfExists();
    GameObject* widget = ui ? ui->FindWidget(t.widget) : nullptr;
    if (!widget) {
        Fail(c, "there is no widget '" + t.widget + "'");
        return false;
    }
    if (!widget->activeInHierarchy()) {
        Fail(c, "the widget '" + t.widget + "' is hidden");
        return false;
    }
    RectTransform* rect = RectTransform::Of(*widget);
    if (!rect) {
        Fail(c, "the widget '" + t.widget + "' has no rectangle on screen");
        return false;
    }
    // The layout is brought up to date before the rectangle is read, so the aim does not come from
    // an old position.
    ui->EnsureLayout();
    out = rect->screenRect().center();
    if (found) *found = widget;
    return true;
}

Joystick* ScriptPlayer::HeldJoystick(const ScriptCommand& c) {
    // heldFor_ keeps a widget found for an earlier joystick command from being reused. The name
    // test sends a renamed widget back to the search.
    GameObject* widget = heldFor_ == index_ ? held_.Get() : nullptr;
    if (widget && widget->name == c.target.widget) {
        if (!widget->activeInHierarchy()) {
            Fail(c, "the widget '" + c.target.widget + "' is hidden");
            return nullptr;
        }
    } else {
        // The first frame of the hold, or its widget was destroyed: found by name again.
        Vector2 centre;
        if (!Resolve(c, c.target, centre, &widget)) return nullptr;
        held_ = widget;
        heldFor_ = index_;
    }
    auto* js = widget ? widget->GetComponent<Joystick>() : nullptr;
    if (!js) Fail(c, "the widget '" + c.target.widget + "' is not a joystick");
    return js;
}

void ScriptPlayer::Down(Vector2 at) {
    Input::TouchDown(kFinger, at);
    fingerDown_ = true;
    fingerAt_ = at;
}

void ScriptPlayer::Move(Vector2 at) {
    Input::TouchMove(kFinger, at);
    fingerAt_ = at;
}

void ScriptPlayer::Up(Vector2 at) {
    Input::TouchUp(kFinger, at);
    fingerDown_ = false;
    fingerAt_ = at;
}

ScriptPlayer::Outcome ScriptPlayer::Step(const ScriptCommand& c) {
    // Starts the command's clock on its first frame; Advance sets step_ back to 0 between
    // commands.
    if (step_ == 0) markMicros_ = Time::unscaledTimeMicros();
    switch (c.op) {
        case ScriptOp::Wait:
            // A wait that is over takes no frame of its own: wait 0 passes straight on to the next
            // command.
            return Elapsed() >= c.seconds ? Outcome::Next : Outcome::Frame;
        case ScriptOp::WaitFrames:
            // For N = 3, steps 0, 1 and 2 each take a frame, and step 3 moves on.
            return step_ < c.frames ? Outcome::Frame : Outcome::Next;
        case ScriptOp::Tap:
            if (step_ == 0) {
                if (!Resolve(c, c.target, from_)) return Outcome::Fail;
                Down(from_);
                return Outcome::Frame;
            }
            // Lifts at the point stored on the first frame, so a widget that moved or vanished
            // after the press does not matter.
            Up(from_);
            return Outcome::LastFrame;
        case ScriptOp::Press:
            if (!Resolve(c, c.target, from_)) return Outcome::Fail;
            Down(from_);
            return Outcome::LastFrame;
        case ScriptOp::Release:
            if (!fingerDown_) return Fail(c, "release without a press");
            if (!Resolve(c, c.target, from_)) return Outcome::Fail;
            Up(from_);
            return Outcome::LastFrame;
        case ScriptOp::Drag:
            if (step_ == 0) {
                // Both ends are resolved before the finger goes down, so a missing end widget
                // fails without leaving a press behind.
                if (!Resolve(c, c.target, from_) || !Resolve(c, c.target2, to_)) return Outcome::Fail;
                Down(from_);
                return Outcome::Frame;
            }
            // The finger lifts one frame after it reached the end. The step_ test keeps at least
            // one move even when both ends are the same point.
            if (fingerAt_ == to_ && step_ > 1) {
                Up(to_);
                return Outcome::LastFrame;
            } else {
                // Zero seconds would divide by zero, so the move goes to the end at once. With
                // 0.05 s and 16,667 µs frames, t is about 0.34, 0.67 and then 1.
                const double t = c.seconds > 0 ? std::min(1.0, Elapsed() / c.seconds) : 1.0;
                // At the end to_ itself is used, not a Lerp result that rounding could shift,
                // because the lift waits for fingerAt_ to equal to_ exactly.
                Move(t >= 1 ? to_ : Vector2::Lerp(from_, to_, static_cast<float>(t)));
                return Outcome::Frame;
            }
        case ScriptOp::HoldJoystick: {
            Joystick* js = HeldJoystick(c);
            if (!js) {
                if (fingerDown_) Up(fingerAt_);  // a widget lost mid-hold leaves no finger down
                return Outcome::Fail;
            }
            if (step_ == 0) {
                // HeldJoystick has just resolved this same target, so the result needs no check;
                // the call is made for the centre point.
                Resolve(c, c.target, from_);
                RectTransform* ring = js->background.Get();
                if (ring && js->mode == JoystickMode::Fixed)
                    from_ = ring->LocalToScreen(ring->rect().center());
                Down(from_);
                return Outcome::Frame;
            }
            if (step_ == 1) {
                // Aim at the direction's point of the ring (it may have moved to the finger).
                to_ = from_;
                if (RectTransform* ring = js->background.Get()) {
                    const Rect r = ring->rect();
                    // The offset is in the ring's own units: with a width of 200 and a handleRange
                    // of 1, dx = 1 aims 100 to the right of the centre.
                    const float radius = r.width * 0.5f * js->handleRange;
                    to_ = ring->LocalToScreen(r.center() + Vector2{c.dx, c.dy} * radius);
                }
                Move(to_);
                // Restarts the clock, so the hold is timed from the move and not from the press.
                markMicros_ = Time::unscaledTimeMicros();
                return Outcome::Frame;
            }
            if (Elapsed() < c.seconds) return Outcome::Frame;
            Up(to_);
            return Outcome::LastFrame;
        }
        case ScriptOp::KeyDown:
        case ScriptOp::KeyUp:
            Input::Key(SdlInput::FromName(c.text), c.op == ScriptOp::KeyDown);
            return Outcome::LastFrame;
        case ScriptOp::Key:
            if (step_ == 0) {
                Input::Key(SdlInput::FromName(c.text), true);
                return Outcome::Frame;
            }
            // With seconds at 0 this passes on the second step, so the key is down for one frame.
            if (Elapsed() < c.seconds) return Outcome::Frame;
            Input::Key(SdlInput::FromName(c.text), false);
            return Outcome::LastFrame;
        case ScriptOp::Screenshot: {
            RenderSystem* rs = RenderSystem::Current();
            if (!rs || !rs->renderer().drawsPixels())
                return Fail(c, "this run draws nothing, so it cannot take screenshots");
            // A relative picture path is kept in the run's data directory, never in whatever folder
            // the program was started from.
            std::filesystem::path picture = c.text;
            if (picture.is_relative()) picture = Application::PersistentDataPath() / picture;
            rs->RequestScreenshot(picture);
            // Holds for the coming frame only; the next Advance clears it.
            screenshotThisFrame_ = true;
            return Outcome::LastFrame;
        }
        case ScriptOp::Pause:
        case ScriptOp::Resume:
            Application::NotifyFocus(c.op == ScriptOp::Resume);
            return Outcome::LastFrame;
        case ScriptOp::Quit:
            Application::Quit();
            return Outcome::Quit;
    }
    return Outcome::Next;
}

}  // namespace loam::app
