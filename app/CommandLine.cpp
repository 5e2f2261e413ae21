/*
 * Turns the argument list into launch options in one pass from left to right. Each option either
 * sets a flag or takes the argument after it, and numbers go through strict parsers that accept
 * only a whole string. The first bad argument ends the pass with an error; an option given twice
 * keeps its last value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace loam::app {
namespace {

// The whole string must be the number: "12x" parses as 12 but stops before the end, so it is
// refused, as is an empty string. from_chars skips no leading spaces and takes no plus sign.
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// "1280x720" splits at the first x into 1280 and 720; "1280x720x2" fails because "720x2" is not a
// number. Both sides must lie in 1 to 16384.
bool ParseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

}  // namespace

std::string Usage() {
    return "usage: loam [options]\n"
           "  --headless          run without a window or sound\n"
           "  --data-dir DIR      keep saves in DIR (default: ~/.local/share/loam)\n"
           "  --seed N            seed the random numbers (default: from the clock)\n"
           "  --script FILE       play the scripted input in FILE (see docs/scripted-input.md)\n"
           "  --screenshot PNG    write a picture of the last frame to PNG\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of play (1/60 s a frame headless)\n"
           "  --scene NAME        start the scene NAME (main, sandbox)\n"
           "  --size WxH          screen size in pixels (default 1920x1080)\n"
           "  --help              show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    LaunchOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // One starting with "--" counts as missing: "--seed --headless" reports that --seed needs
        // a value.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return r;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            uint64_t s = 0;
            if (!ParseNumber(v, s))
                return r.error = "--seed takes a whole number 0 or more, not '" + v + "'", r;
            o.seed = s;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            int64_t n = 0;
            if (!ParseNumber(v, n) || n <= 0)
                return r.error = "--frames takes a whole number above 0, not '" + v + "'", r;
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            // from_chars also reads "inf" and "nan" into a double; !(s > 0) catches NaN, which
            // compares false with everything, and isfinite catches infinity.
            if (!ParseNumber(v, s) || !(s > 0) || !std::isfinite(s))
                return r.error = "--seconds takes a number above 0, not '" + v + "'", r;
            o.seconds = s;
        } else if (a == "--size") {
            if (!value(v)) return r;
            if (!ParseSize(v, o.width, o.height))
                return r.error = "--size takes WIDTHxHEIGHT, not '" + v + "'", r;
        } else {
            r.error = "unknown argument '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace loam::app
