#pragma once
// The running program as the game sees it: where it may keep files, the screen, focus, the
// frame-rate wish and quitting.
#include <filesystem>

#include "engine/core/Event.h"

namespace loam {

class Application {
public:
    // On desktop $XDG_DATA_HOME/loam (default ~/.local/share/loam) unless set (--data-dir).
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultDataPath();

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static bool isHeadless() { return headless_; }
    static void SetHeadless(bool h) { headless_ = h; }

    static bool isFocused() { return focused_; }
    // Called by the window layer; raises focusChanged on a change.
    static void NotifyFocus(bool focused);
    static Event<bool>& focusChanged();

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    // Asks the runner to tear the engine down and start the scene anew after this frame (a new
    // game, a restored save): every object, manager and cached value is made again from the disk.
    static void RequestRestart() { restartRequested_ = true; }
    static bool restartRequested() { return restartRequested_; }
    // The runner: true once per request.
    static bool TakeRestartRequest() {
        const bool asked = restartRequested_;
        restartRequested_ = false;
        return asked;
    }

private:
    friend class Engine;
    static void Reset();
    static inline int targetFrameRate_ = 60;
    static inline bool headless_ = true;
    static inline bool focused_ = true;
    static inline bool quitRequested_ = false;
    static inline bool restartRequested_ = false;
};

// Screen size in pixels, origin bottom-left. Headless default 1920 × 1080.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
};

}  // namespace loam
