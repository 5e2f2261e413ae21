#pragma once
// Scripted input: a small text format that plays the game without a person (docs/scripted-input.md).
// ParseScript turns the text into commands or names the first bad line.
#include <optional>
#include <string>
#include <vector>

namespace loam::app {

// Where a pointer command acts: a widget by object name, or a screen point in pixels
// (origin bottom-left).
struct ScriptTarget {
    std::string widget;  // empty for a point
    float x = 0, y = 0;
    bool isPoint() const { return widget.empty(); }
};

enum class ScriptOp {
    Wait,          // seconds of unscaled time
    WaitFrames,    // frames
    Tap,           // press and release on target
    Press,         // pointer down on target
    Release,       // pointer up at target
    Drag,          // press at target, move to target2 over seconds, release
    HoldJoystick,  // joystick widget, direction (dx, dy), seconds
    KeyDown,       // key name
    KeyUp,
    Key,         // key down, held for seconds (default one frame), up
    Screenshot,  // file path
    Pause,       // the program loses focus, as when the phone switches to another app
    Resume,      // focus comes back
    Quit,
};

struct ScriptCommand {
    ScriptOp op;
    int line = 0;
    ScriptTarget target, target2;
    float dx = 0, dy = 0;
    double seconds = 0;
    int frames = 0;
    std::string text;  // key name or screenshot path
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." for the first bad line
    bool ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(const std::string& text);

}  // namespace loam::app
