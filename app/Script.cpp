/*
 * Turns script text into a list of commands, line by line, and stops at the first line it cannot
 * accept. ParseScript splits each line with Tokenize, takes the first word as the command name,
 * checks the word count and converts the rest with ToFloat, ToSeconds or ToTarget. The helpers
 * report failure through their bool result, and ParseScript puts the line number in front of the
 * message. Whether a key or widget exists is not checked here, since that needs the engine.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace loam::app {
namespace {

// Splits a line into words; "double quotes" keep blanks inside one word. '#' starts a comment.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // A quote opens a quoted word only where a word starts: a"b is one plain word. Between
            // quotes '#' is an ordinary character, and "" gives an empty word.
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // '#' ends a word even with no blank before it, so tap Box#1 targets Box; such a name
            // needs quotes.
            size_t end = line.find_first_of(" \t\r#", i);
            if (end == std::string::npos) end = line.size();
            out.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// The whole word must be used up: "1.5x" fails although 1.5 was read from it. The isfinite test
// refuses "inf" and "nan", which from_chars accepts.
bool ToFloat(const std::string& s, float& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v);
}

bool ToSeconds(const std::string& s, double& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v) && v >= 0;
}

// "x,y" is a point; anything else names a widget.
bool ToTarget(const std::string& s, ScriptTarget& t, std::string& error) {
    size_t comma = s.find(',');
    // The first character decides: "12,-30" is the point (12, -30), "Menu,Left" is a widget name,
    // and "3,b" is an error rather than a name.
    if (comma != std::string::npos && !s.empty() &&
        (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-')) {
        if (!ToFloat(s.substr(0, comma), t.x) || !ToFloat(s.substr(comma + 1), t.y)) {
            error = "'" + s + "' is not a point (x,y in pixels)";
            return false;
        }
        t.widget.clear();
        return true;
    }
    // An empty widget string is what marks a point, so an empty name would turn into the point (0,
    // 0).
    if (s.empty()) {
        error = "an empty widget name";
        return false;
    }
    t.widget = s;
    return true;
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text) {
    ScriptParseResult r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> w;
        std::string error;
        // Drops the commands parsed so far, so an error never comes with half a script.
        auto fail = [&](const std::string& why) {
            r.error = "line " + std::to_string(number) + ": " + why;
            r.commands.clear();
            return r;
        };
        if (!Tokenize(line, w, error)) return fail(error);
        // Blank and comment lines were counted above, so error messages keep the text's own line
        // numbers.
        if (w.empty()) continue;
        const std::string& op = w[0];
        const size_t args = w.size() - 1;
        // Has to pass before w[1] and later words are read, as w holds only the words given.
        auto expect = [&](size_t lo, size_t hi, const char* usage) {
            if (args < lo || args > hi) {
                error = std::string("usage: ") + usage;
                return false;
            }
            return true;
        };
        ScriptCommand c;
        c.line = number;
        if (op == "wait") {
            c.op = ScriptOp::Wait;
            if (!expect(1, 1, "wait SECONDS")) return fail(error);
            if (!ToSeconds(w[1], c.seconds)) return fail("'" + w[1] + "' is not a number of seconds");
        } else if (op == "wait-frames") {
            c.op = ScriptOp::WaitFrames;
            if (!expect(1, 1, "wait-frames N")) return fail(error);
            auto [p, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), c.frames);
            // "1.5" stops at the dot and "0" is below 1, so both are refused, as is a number too
            // big for an int.
            if (ec != std::errc() || p != w[1].data() + w[1].size() || c.frames < 1)
                return fail("'" + w[1] + "' is not a whole number of frames above 0");
        } else if (op == "tap" || op == "press" || op == "release") {
            c.op = op == "tap" ? ScriptOp::Tap : op == "press" ? ScriptOp::Press : ScriptOp::Release;
            if (!expect(1, 1, (op + " WIDGET|X,Y").c_str())) return fail(error);
            if (!ToTarget(w[1], c.target, error)) return fail(error);
        } else if (op == "drag") {
            c.op = ScriptOp::Drag;
            // The default length, overwritten below when a third argument is given.
            c.seconds = 0.25;
            if (!expect(2, 3, "drag FROM TO [SECONDS]")) return fail(error);
            if (!ToTarget(w[1], c.target, error) || !ToTarget(w[2], c.target2, error)) return fail(error);
            if (args == 3 && !ToSeconds(w[3], c.seconds))
                return fail("'" + w[3] + "' is not a number of seconds");
        } else if (op == "joystick") {
            c.op = ScriptOp::HoldJoystick;
            if (!expect(4, 4, "joystick WIDGET DX DY SECONDS")) return fail(error);
            if (!ToTarget(w[1], c.target, error)) return fail(error);
            if (c.target.isPoint()) return fail("joystick needs a widget name");
            // Each axis is checked by itself, so the diagonal 1 1 is accepted although its length
            // is about 1.41.
            if (!ToFloat(w[2], c.dx) || !ToFloat(w[3], c.dy) || std::fabs(c.dx) > 1 || std::fabs(c.dy) > 1)
                return fail("the direction takes two numbers from -1 to 1");
            if (!ToSeconds(w[4], c.seconds)) return fail("'" + w[4] + "' is not a number of seconds");
        } else if (op == "key-down" || op == "key-up") {
            c.op = op == "key-down" ? ScriptOp::KeyDown : ScriptOp::KeyUp;
            if (!expect(1, 1, (op + " KEY").c_str())) return fail(error);
            c.text = w[1];
        } else if (op == "key") {
            c.op = ScriptOp::Key;
            if (!expect(1, 2, "key KEY [SECONDS]")) return fail(error);
            c.text = w[1];
            // Without the second argument seconds stays 0, which the player treats as a hold of
            // one frame.
            if (args == 2 && !ToSeconds(w[2], c.seconds))
                return fail("'" + w[2] + "' is not a number of seconds");
        } else if (op == "screenshot") {
            c.op = ScriptOp::Screenshot;
            if (!expect(1, 1, "screenshot FILE.png")) return fail(error);
            c.text = w[1];
        } else if (op == "pause" || op == "resume") {
            c.op = op == "pause" ? ScriptOp::Pause : ScriptOp::Resume;
            if (!expect(0, 0, op.c_str())) return fail(error);
        } else if (op == "quit") {
            c.op = ScriptOp::Quit;
            if (!expect(0, 0, "quit")) return fail(error);
        } else {
            return fail("unknown command '" + op + "'");
        }
        r.commands.push_back(std::move(c));
    }
    return r;
}

}  // namespace loam::app
