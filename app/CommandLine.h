#pragma once
// The game's command line. Parse never exits: it returns the options or an error message
// that names the bad argument (the caller prints it with the usage and exits with code 2).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loam::app {

struct LaunchOptions {
    bool headless = false;
    bool help = false;
    std::string dataDir;  // empty: the platform's default
    std::optional<uint64_t> seed;
    std::string scriptPath;
    std::string screenshotPath;     // written after the last frame
    std::optional<int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;  // stop after this much unscaled time
    std::string scene = "main";
    int width = 1920;
    int height = 1080;
};

struct ParseResult {
    LaunchOptions options;
    std::string error;  // empty when the arguments are good
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace loam::app
