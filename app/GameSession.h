#pragma once
// One run of the game from launch options: Start checks the scene and the script, starts the
// engine and the platform (app/Platform.h), loads the configuration assets, starts analytics and
// builds the scene; Run plays frames until the run is over and returns the exit code.
//
// Frames. Headless: fixed frames of 1/60 s. Window: real time, paced to
// Application::targetFrameRate(), with the window's events pumped into the input queue before each
// frame (focus → Application::NotifyFocus, close → quit, resize → the renderer and Screen).
// The run ends at --frames / --seconds (of unscaled time), when the game calls Application::Quit,
// when the window closes, when the script's last command is done (if neither --frames nor
// --seconds was given), or after 600 frames of a headless run with none of these.
// --screenshot draws the state after the last frame once more and writes it.
// A restart asked by the game (Application::RequestRestart) makes a new engine and scene after
// the frame; the run (frames, script, window) goes on.
// Seed: --seed, else 1 when a script plays (so it plays the same way every time), else the clock.
//
// Before the engine starts: a window run needs a display (else exit 2, pointing at --headless);
// the data directory is checked (app/DataDirectory.h): a refused one exits 2, one that takes no
// writes is reported ("cannot save the player's progress") and exits 1 headless, while a window
// run plays on unsaved.
//
// Exit codes: 0 a good run; 1 a start-up failure (window, configuration assets, an unwritable data
// directory headless), a script command that could not be carried out or a screenshot (--screenshot
// or the script's) that could not be written; 2 a bad scene name, a bad script, no display for a
// window or a refused data directory (before any frame).
// Messages go to stderr, starting "loam: ".
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Platform.h"
#include "app/ScriptPlayer.h"
#include "content/SceneRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/WindowEventPump.h"

namespace loam::app {

class GameSession {
public:
    GameSession();
    ~GameSession();

    // 0 when the game is ready to run, else the exit code.
    int Start(const LaunchOptions& options);
    // Runs to the end of the run; the exit code.
    int Run();
    // One frame (with the script's and the window's input before it); false when the run is over.
    bool Frame();
    int exitCode() const { return exitCode_; }
    int64_t framesRun() const { return frames_; }

    Engine& engine() { return *engine_; }
    Platform& platform() { return platform_; }

private:
    // Makes the engine and its platform, loads the configuration assets and builds and begins
    // the scene; 0, or the exit code. `notWritable`: why the data directory takes no writes.
    int StartEngine(const content::SceneEntry& entry, const std::string& notWritable);
    // After a frame in which the game asked for it (Application::RequestRestart): a new engine
    // and scene, in the same window and with the same script, reading everything from the disk.
    void Restart();
    void Finish();
    // Prints every screenshot that failed since the last call; true when there was one.
    bool ReportScreenshotFailures();

    LaunchOptions options_;
    std::unique_ptr<Engine> engine_;
    Platform platform_;
    std::optional<WindowEventPump> events_;  // window mode
    std::optional<ScriptPlayer> script_;
    int64_t frames_ = 0;
    int64_t maxFrames_ = 0;
    int exitCode_ = 0;
    bool over_ = false;
    bool finished_ = false;
    int64_t lastFrameNanos_ = 0;
};

}  // namespace loam::app
