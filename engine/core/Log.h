#pragma once
// The debug log: info, warning and error lines with positional "{0}" formatting (fmt).
// Lines go to the console (stderr), to a log file in the data directory once one is opened,
// and, when switched on, to a capture buffer that tests read.
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace loam {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    static void Write(LogLevel level, std::string text);

    // Appends every later line to this file (created if missing); an empty path closes it.
    static void OpenFile(const std::filesystem::path& path);
    static void SetConsole(bool enabled);

    // Capture for tests (off unless switched on; test programs switch it on): every line since
    // the last ClearCaptured().
    static void SetCapture(bool enabled);
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    static bool Contains(std::string_view text, LogLevel level);
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);
};

}  // namespace loam
