/*
 * Keeps the data path and the focus event in function-local statics, made on first use, and
 * returns the frame rate, focus and pending requests to their defaults in Reset.
 */
#include "engine/core/Application.h"

#include <cstdlib>

namespace loam {
namespace {
std::filesystem::path& DataPath() {
    static std::filesystem::path p;
    return p;
}
}  // namespace

std::filesystem::path Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "loam";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "loam";
    return std::filesystem::current_path() / "loam-data";
}

const std::filesystem::path& Application::PersistentDataPath() {
    // An empty path stands for not set, so setting an empty one brings the default back on the
    // next read.
    if (DataPath().empty()) DataPath() = DefaultDataPath();
    return DataPath();
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    DataPath() = std::move(path);
}

Event<bool>& Application::focusChanged() {
    static Event<bool> e;
    return e;
}

void Application::NotifyFocus(bool focused) {
    if (focused == focused_) return;
    // Stored before the event is raised, so a handler that reads isFocused() sees the new state.
    focused_ = focused;
    focusChanged().Invoke(focused);
}

void Application::Reset() {
    targetFrameRate_ = 60;
    focused_ = true;
    quitRequested_ = false;
    restartRequested_ = false;
    focusChanged().Clear();
}

}  // namespace loam
