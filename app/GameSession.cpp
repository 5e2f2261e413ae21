/*
 * Drives a run from its checks to its exit code. Start does the cheap checks of scene, script,
 * display and data directory before StartEngine builds anything, and Run then calls Frame until it
 * returns false and lets Finish take the last picture. Whatever ends the run sets over_, and
 * failures also set exitCode_. The platform's raw pointers lead into objects the engine owns, so
 * they are valid only as long as that engine; the window, its event pump and the script outlive a
 * restart.
 */
#include "app/GameSession.h"

#include "app/DataDirectory.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "content/SceneRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/TextFile.h"
#include "game/analytics/AnalyticsStartUp.h"
#include "game/configs/ConfigAssets.h"

namespace loam::app {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr int64_t kHeadlessDefaultFrames = 600;

// steady_clock never runs backwards, so a change of the system time cannot make a frame's length
// negative.
int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

GameSession::GameSession() = default;

// Left to themselves, members are destroyed in reverse order of declaration, which would take
// platform_ and its window before engine_.
GameSession::~GameSession() {
    // The renderer (inside the engine) goes before the window whose context it draws with.
    engine_.reset();
    platform_.window.reset();
}

int GameSession::Start(const LaunchOptions& options) {
    options_ = options;
    const content::SceneEntry* entry = content::FindScene(options.scene);
    if (!entry) {
        std::fprintf(stderr, "loam: there is no scene '%s'; scenes:", options.scene.c_str());
        for (const auto& s : content::Scenes())
            std::fprintf(stderr, " %s", s.name.c_str());
        std::fprintf(stderr, "\n");
        return exitCode_ = 2;
    }
    if (!options.scriptPath.empty()) {
        std::optional<std::string> text = TextFile::ReadAll(options.scriptPath);
        if (!text) {
            std::fprintf(stderr, "loam: cannot read the script '%s'\n", options.scriptPath.c_str());
            return exitCode_ = 2;
        }
        ScriptParseResult parsed = ParseScript(*text);
        std::string error = parsed.error;
        if (parsed.ok()) {
            // The player is made before the check, since Check works on the parsed commands; its
            // error shares the exit below with parse errors.
            script_.emplace(std::move(parsed.commands));
            error = script_->Check();
        }
        if (!error.empty()) {
            std::fprintf(stderr, "loam: %s: %s\n", options.scriptPath.c_str(), error.c_str());
            return exitCode_ = 2;
        }
    }

    if (!options.headless) {
        if (std::string why = NoDisplayReason(); !why.empty()) {
            std::fprintf(stderr, "loam: %s\n", why.c_str());
            return exitCode_ = 2;
        }
    }
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? Application::DefaultDataPath() : std::filesystem::path(options.dataDir);
    // The second argument is true only for a directory named in the options, which gets the
    // stricter rule about parents.
    const DataDirectoryCheck data = PrepareDataDirectory(dataDir, !options.dataDir.empty());
    if (data.state == DataDirectoryState::Refused) {
        std::fprintf(stderr, "loam: %s\n", data.message.c_str());
        return exitCode_ = 2;
    }
    if (data.state == DataDirectoryState::NotWritable) {
        std::fprintf(stderr, "loam: cannot save the player's progress: %s\n", data.message.c_str());
        if (options.headless) return exitCode_ = 1;
    }

    if (int code = StartEngine(*entry, data.state == DataDirectoryState::NotWritable ? data.message : ""))
        return exitCode_ = code;

    // Without --frames the count is effectively unlimited. The headless default applies only when
    // neither a limit nor a script would end the run: 600 frames of 1/60 s make 10 s of play.
    maxFrames_ = options.frames.value_or(INT64_MAX);
    if (options.headless && !options.frames && !options.seconds && !script_)
        maxFrames_ = kHeadlessDefaultFrames;
    lastFrameNanos_ = NowNanos();
    return 0;
}

bool GameSession::Frame() {
    if (over_) return false;
    // The small tolerance absorbs rounding in the summed frame times: 60 steps of 1/60 s may add
    // up to just under 1, and --seconds 1 would then play a 61st frame.
    const bool timeUp = options_.seconds && Time::unscaledTime() + 1e-9 >= *options_.seconds;
    // Limits are tested before the frame, so a quit requested during one frame ends the run before
    // the next.
    if (frames_ >= maxFrames_ || timeUp || Application::quitRequested()) {
        over_ = true;
        return false;
    }
    if (events_ && !events_->Pump()) {
        over_ = true;
        return false;
    }
    if (script_) {
        ScriptPlayer::State s = script_->Advance();
        if (s == ScriptPlayer::State::Failed) {
            std::fprintf(stderr, "loam: %s: %s\n", options_.scriptPath.c_str(), script_->error().c_str());
            exitCode_ = 1;
            over_ = true;
            return false;
        }
        // With --frames or --seconds a finished script does not end the run; frames go on until
        // that limit. An explicit quit ends it either way.
        if (s == ScriptPlayer::State::Quit ||
            (s == ScriptPlayer::State::Done && !options_.frames && !options_.seconds)) {
            over_ = true;
            return false;
        }
    }

    // Set anew for each frame, after the script has advanced, so that arming for one picture does
    // not carry over to the next frame.
    if (platform_.onDemand) platform_.onDemand->armed = script_ && script_->screenshotThisFrame();
    double dt = kHeadlessFrame;
    if (platform_.window) {
        const int fps = Application::targetFrameRate();
        const int64_t now = NowNanos();
        // The first frame has no earlier one to measure from, so it gets the nominal length: 1/30
        // s at a target of 30, or 1/60 s when no target is set.
        dt = frames_ == 0 ? 1.0 / (fps > 0 ? fps : 60) : static_cast<double>(now - lastFrameNanos_) * 1e-9;
        lastFrameNanos_ = now;
    }
    engine_->Frame(dt);
    ++frames_;
    // Handled only after Frame has returned, because a restart destroys the engine that was
    // running it.
    if (Application::TakeRestartRequest()) {
        Restart();
        if (over_) return false;
    }
    if (ReportScreenshotFailures()) {
        exitCode_ = 1;
        over_ = true;
        return false;
    }
    if (platform_.window) {
        // Pace to the target frame rate (<= 0: as fast as the machine draws).
        const int fps = Application::targetFrameRate();
        if (fps > 0) {
            // lastFrameNanos_ holds the start of this frame. At 60 frames a second the next is due
            // 16,666,666 ns later, so a frame that took 10 ms sleeps about 6.7 ms. A late frame
            // does not sleep, and the lost time is not made up.
            const int64_t next = lastFrameNanos_ + 1'000'000'000LL / fps;
            const int64_t wait = next - NowNanos();
            if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
        }
    }
    return true;
}

bool GameSession::ReportScreenshotFailures() {
    if (!platform_.render) return false;
    const auto failures = platform_.render->TakeScreenshotFailures();
    for (const auto& f : failures)
        std::fprintf(stderr, "loam: the screenshot '%s' could not be written: %s\n", f.path.c_str(),
                     f.reason.c_str());
    return !failures.empty();
}

int GameSession::StartEngine(const content::SceneEntry& entry, const std::string& notWritable) {
    EngineConfig cfg;
    cfg.dataDir = options_.dataDir;
    cfg.seed = options_.seed;
    // Applied on every call, so a restart under a script begins from the same seed again.
    if (!cfg.seed && script_) cfg.seed = 1;
    cfg.headless = options_.headless;
    cfg.screenWidth = options_.width;
    cfg.screenHeight = options_.height;
    engine_ = std::make_unique<Engine>(cfg);
    if (!notWritable.empty())
        Log::Warning("The player's progress is not saved in this run: {0}", notWritable);

    PlatformOptions po;
    po.window = !options_.headless;
    po.pixels = !options_.screenshotPath.empty() || (script_ && script_->TakesScreenshots());
    po.width = options_.width;
    po.height = options_.height;
    std::string error;
    if (!SetUpPlatform(*engine_, po, platform_, error)) {
        std::fprintf(stderr, "loam: cannot start: %s\n", error.c_str());
        return 1;
    }
    // Made once per window; a restart finds events_ already set and keeps it.
    if (platform_.window && !events_) {
        events_.emplace(platform_.window->windowId());
        // The renderer is looked up through platform_ at each resize, not captured, so after a
        // restart the callback reaches the new one.
        events_->onResized = [this](int pw, int ph) { platform_.render->renderer().Resize(pw, ph); };
        events_->SyncSizes();
    }
    // A missing or malformed configuration asset stops start-up here, with its one error line.
    if (!game::ConfigAssets::LoadAllAtStartUp()) return 1;
    // The analytics service and the social SDK are activated before the first scene.
    game::RunAnalyticsStartUp();
    entry.build(*engine_);
    engine_->scene().Begin();
    return 0;
}

void GameSession::Restart() {
    Log::Info("Starting the scene '{0}' anew", options_.scene);
    // The old engine (its renderer, its stores) goes first; the window stays.
    platform_.render = nullptr;
    // These point into the engine about to be destroyed; SetUpPlatform fills them in again for the
    // new one.
    platform_.audio = nullptr;
    platform_.onDemand = nullptr;
    engine_.reset();
    // Start already found a scene by this name, so the result is used without a null test. The
    // empty reason below keeps the warning about unsaved progress from being logged again.
    const content::SceneEntry* entry = content::FindScene(options_.scene);
    if (int code = StartEngine(*entry, ""); code != 0) {
        exitCode_ = code;
        over_ = true;
    }
}

int GameSession::Run() {
    if (exitCode_ != 0 || !engine_) return exitCode_;
    while (Frame()) {
    }
    Finish();
    return exitCode_;
}

// Reached also when a script or screenshot failure ended the run, so the last picture is still
// attempted. Does nothing on a second call.
void GameSession::Finish() {
    if (finished_ || !engine_) return;
    finished_ = true;
    if (!options_.screenshotPath.empty() && platform_.render) {
        // The state after the last frame, drawn once more and read before presenting.
        std::error_code ec;
        // An old picture at this path would pass the existence test below, so it is removed first;
        // a file found afterwards comes from this run.
        std::filesystem::remove(options_.screenshotPath, ec);
        platform_.render->RequestScreenshot(options_.screenshotPath);
        if (platform_.onDemand) platform_.onDemand->armed = true;
        platform_.render->Render();
        const bool reported = ReportScreenshotFailures();
        const bool written = std::filesystem::exists(options_.screenshotPath);
        if (!reported && !written)
            std::fprintf(stderr, "loam: the screenshot '%s' could not be written\n",
                         options_.screenshotPath.c_str());
        // An exit code set earlier is kept.
        if ((reported || !written) && exitCode_ == 0) exitCode_ = 1;
    }
    Log::Info("Ran scene '{0}' {1} for {2} frames ({3:.2f} s), data in {4}", options_.scene,
              platform_.window ? "in a window" : "headless", frames_, Time::unscaledTime(),
              Application::PersistentDataPath().string());
}

}  // namespace loam::app
