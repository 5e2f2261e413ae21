// Fuzz target: the scripted-input parser (ParseScript). Whatever the text, the parser either
// names a bad line or gives commands whose lines lie within the text, in order, with finite
// non-negative times.
#include <cmath>

#include "app/Script.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const loam::app::ScriptParseResult result = loam::app::ParseScript(text);
    if (!result.ok()) {
        if (result.error.rfind("line ", 0) != 0) loam::fuzz::Fail("a script error does not name its line");
        return 0;
    }
    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    int previous = 0;
    for (const auto& c : result.commands) {
        if (c.line < previous || c.line < 1 || c.line > lines)
            loam::fuzz::Fail("a command's line is out of order");
        previous = c.line;
        if (!std::isfinite(c.seconds) || c.seconds < 0) loam::fuzz::Fail("a command has a bad duration");
        if (c.frames < 0) loam::fuzz::Fail("a command has a negative frame count");
    }
    return 0;
}
