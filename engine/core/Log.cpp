#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace loam {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> captured;
    std::FILE* file = nullptr;
    bool console = true;
    bool capture = false;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}
// Opens the log for appending without blocking or following what is not a regular file (a FIFO
// or a device in its place would hang or flood the game); nothing when it cannot.
std::FILE* OpenLogFile(const std::filesystem::path& path) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);  // a regular file: ordinary blocking writes
    std::FILE* f = ::fdopen(fd, "a");
    if (!f) ::close(fd);
    return f;
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console) std::fprintf(stderr, "[%s] %s\n", Prefix(level), text.c_str());
    if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", Prefix(level), text.c_str());
        // Warnings and errors reach the file at once (they explain a crash); info lines are
        // buffered, so frequent progress lines cost no system call each.
        if (level != LogLevel::Info) std::fflush(s.file);
    }
    if (s.capture) s.captured.push_back({level, std::move(text)});
}

void Log::OpenFile(const std::filesystem::path& path) {
    LogState& s = State();
    bool failed = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.file) std::fclose(s.file);
        s.file = path.empty() ? nullptr : OpenLogFile(path);
        failed = !path.empty() && !s.file;
    }
    if (failed)
        Write(LogLevel::Warning,
              "Log file " + path.string() + " cannot be opened (not a writable regular file)");
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetCapture(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().capture = enabled;
}

const std::vector<LogLine>& Log::Captured() {
    return State().captured;
}

void Log::ClearCaptured() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
}

bool Log::Contains(std::string_view text, LogLevel level) {
    for (const auto& l : State().captured)
        if (l.level == level && l.text == text) return true;
    return false;
}

bool Log::Contains(std::string_view text) {
    for (const auto& l : State().captured)
        if (l.text == text) return true;
    return false;
}

int Log::Count(std::string_view text) {
    int n = 0;
    for (const auto& l : State().captured)
        if (l.text == text) ++n;
    return n;
}

}  // namespace loam
