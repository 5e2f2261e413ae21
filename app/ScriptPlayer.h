#pragma once
// Plays parsed script commands (docs/scripted-input.md) into the running engine, frame by frame.
// Call Check once before the first frame, then Advance before every Engine::Frame: it carries out
// the commands due at this frame (their input goes into the queue that the frame's input phase
// applies) and says whether the run goes on.
//
// Timing, with frames of 1/60 s: every command that gives input takes its own frames, so no two
// commands' input meets in one frame:
//   tap                    down in one frame, up in the next (2 frames)
//   press / release        1 frame
//   drag FROM TO S         down at FROM; moves along the line each frame for S seconds; up at TO
//   joystick W DX DY S     down at the ring's centre; a move to the direction's point, held S
//                          seconds (the joystick reads the direction in those frames); up
//   key K [S]              down; up after S seconds (one frame by default)
//   key-down / key-up      1 frame
//   screenshot F           the frame is drawn and written (1 frame)
//   wait S / wait-frames N frames until S seconds (of unscaled frame time) / N frames have passed
//   quit                   ends the run at once
// The pointer is finger 0. Widgets are found by object name through the UI (UISystem::FindWidget)
// and aimed at their screen rectangle's centre when the command starts; a missing or inactive
// widget, or a release with no finger down, fails the run with "line N: ...". Relative screenshot
// paths are relative to the working directory.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace loam {
class GameObject;
class Joystick;
}  // namespace loam

namespace loam::app {

class ScriptPlayer {
public:
    enum class State { Playing, Done, Quit, Failed };

    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    // What can be known before playing (key names): "line N: ..." for the first problem, or "".
    std::string Check() const;
    // Whether a command takes screenshots (the run then needs a renderer with pixels).
    bool TakesScreenshots() const;

    // Carries out what is due before this frame. Playing: run the frame (and call again before
    // the next). Done: the last command is over. Quit: the script asked to quit. Failed: error().
    State Advance();
    const std::string& error() const { return error_; }
    // Whether the frame about to run is one whose picture the script takes.
    bool screenshotThisFrame() const { return screenshotThisFrame_; }
    // The command being played (its index), for logs and tests.
    size_t position() const { return index_; }

private:
    enum class Outcome { Frame, LastFrame, Next, Fail, Quit };
    Outcome Step(const ScriptCommand& c);
    Outcome Fail(const ScriptCommand& c, const std::string& why);
    // The target's screen point; false (with the run failed) for a missing or hidden widget.
    // `widget` (optional) receives the widget found (null for a screen point). One walk of the
    // widgets per call: a joystick hold resolves its target on every frame.
    bool Resolve(const ScriptCommand& c, const ScriptTarget& t, Vector2& out, GameObject** widget = nullptr);
    // The joystick a hold command names, checked again on every frame of the hold: null (with the
    // run failed) once the widget is gone, hidden or no joystick.
    Joystick* HeldJoystick(const ScriptCommand& c);
    double Elapsed() const;  // seconds since the command's start mark
    void Down(Vector2 at);
    void Move(Vector2 at);
    void Up(Vector2 at);

    std::vector<ScriptCommand> commands_;
    size_t index_ = 0;
    int step_ = 0;            // frames into the current command
    int64_t markMicros_ = 0;  // unscaled time at the command's start mark
    Vector2 from_, to_;
    bool fingerDown_ = false;
    bool screenshotThisFrame_ = false;
    Vector2 fingerAt_;
    // The joystick widget of the hold in progress (found on its first frame; looked up again only
    // once it is gone), and the command it was found for.
    Ref<GameObject> held_;
    size_t heldFor_ = static_cast<size_t>(-1);
    std::string error_;
    State state_ = State::Playing;
};

}  // namespace loam::app
