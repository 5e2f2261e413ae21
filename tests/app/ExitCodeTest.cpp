// The executable's exit codes and messages, run as a process: bad arguments and bad scripts stop
// with 2 before any frame, a script command that cannot be carried out stops with 1 and its line,
// good runs end with 0.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/storage/TextFile.h"
#include "tests/support/EngineTest.h"

namespace loam::app {
namespace {

struct RunResult {
    int code = -1;
    std::string output;  // stdout and stderr
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

RunResult RunLoam(const std::vector<std::string>& args) {
    std::string cmd = Quote(LOAM_BINARY);
    for (const auto& a : args)
        cmd += " " + Quote(a);
    cmd += " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct ExitCase {
    const char* name;
    std::vector<std::string> args;  // "{data}" and "{script}" are replaced
    const char* script;             // written to {script} when not null
    int code;
    const char* message;  // a part of the output
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}
class ExitCodes : public ::testing::TestWithParam<ExitCase> {
protected:
    void SetUp() override { dir = test::MakeTempDir("loam-exit"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

TEST_P(ExitCodes, EndTheRunWithTheirCodeAndAClearMessage) {
    const ExitCase& c = GetParam();
    const std::string script = (dir / "play.txt").string();
    if (c.script) {
        ASSERT_TRUE(TextFile::WriteAll(script, c.script));
    }
    std::vector<std::string> args;
    for (std::string a : c.args) {
        if (a == "{data}") a = (dir / "data").string();
        if (a == "{script}") a = script;
        args.push_back(a);
    }
    RunResult r = RunLoam(args);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << "wanted: " << c.message << "\ngot:\n"
                                                           << r.output;
}

const std::vector<std::string> kHeadless = {"--headless", "--data-dir", "{data}"};
std::vector<std::string> With(std::vector<std::string> more) {
    std::vector<std::string> a = kHeadless;
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ExitCodes,
    ::testing::Values(
        ExitCase{"Help", {"--help"}, nullptr, 0, "usage: loam"},
        ExitCase{"UnknownArgument", {"--fly"}, nullptr, 2, "loam: unknown argument '--fly'\nusage: loam"},
        ExitCase{"ZeroFrames", With({"--frames", "0"}), nullptr, 2, "--frames takes a whole number above 0"},
        ExitCase{"MissingValue", With({"--script"}), nullptr, 2, "--script needs a value"},
        ExitCase{"UnknownScene", With({"--scene", "moon"}), nullptr, 2,
                 "there is no scene 'moon'; scenes: main sandbox"},
        ExitCase{"MissingScript", With({"--script", "{data}"}), nullptr, 2, "cannot read the script"},
        ExitCase{"ScriptParseError", With({"--script", "{script}"}), "wait 1\n\nwait soon\n", 2,
                 "line 3: 'soon' is not a number of seconds"},
        ExitCase{"ScriptUnknownKey", With({"--script", "{script}"}), "key W\nkey Jump 1\n", 2,
                 "line 2: unknown key 'Jump'"},
        ExitCase{"ScriptMissingWidget", With({"--scene", "sandbox", "--script", "{script}"}),
                 "wait-frames 2\ntap ModeButton\n# the panel is a picture, not a widget\ntap Panel\n", 1,
                 "line 4: there is no widget 'Panel'"},
        ExitCase{"ScriptPlays", With({"--scene", "sandbox", "--script", "{script}"}),
                 "tap ModeButton\njoystick Joystick 1 0 0.2\nkey W\nquit\n", 0,
                 "Ran scene 'sandbox' headless"},
        ExitCase{"Frames", With({"--scene", "sandbox", "--frames", "3"}), nullptr, 0, "for 3 frames"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace loam::app
