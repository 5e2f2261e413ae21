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

// The code stays -1 when the process could not be started, a value that no case expects.
struct RunResult {
    int code = -1;
    std::string output;  // stdout and stderr
};

// Wraps the text in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// envPrefix: a command put before the program, e.g. "env -u DISPLAY".
RunResult RunLoam(const std::vector<std::string>& args, const std::string& envPrefix = {}) {
    // The prefix goes in unquoted, because the shell must read it as command words; callers quote
    // the paths inside it themselves.
    std::string cmd = envPrefix.empty() ? Quote(LOAM_BINARY) : envPrefix + " " + Quote(LOAM_BINARY);
    for (const auto& a : args)
        cmd += " " + Quote(a);
    // popen hands over only stdout, so stderr is joined to it; otherwise messages written there
    // would be lost to the checks.
    cmd += " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    // Read to the end before pclose, so that a run with much output does not block on a full pipe
    // while the test waits for it.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    int status = pclose(p);
    // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS takes the 2 out. A shell that did not exit normally gives -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// One run of the program and what it must end with. The pointers refer to string literals, which
// outlive the tests.
struct ExitCase {
    const char* name;
    std::vector<std::string> args;  // "{data}" and "{script}" are replaced
    const char* script;             // written to {script} when not null
    int code;
    const char* message;        // a part of the output
    const char* env = nullptr;  // put before the program (env -u ...)
};

// Found by GoogleTest when it prints a parameter; without it, the listing would show the raw bytes
// of the struct.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}
class ExitCodes : public ::testing::TestWithParam<ExitCase> {
protected:
    void SetUp() override { dir = test::MakeTempDir("loam-exit"); }
    // The error code overload does not throw, so a failed cleanup does not fail the test.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A fresh folder for each test. Its "data" subfolder is not made here, so the program has to
    // make it.
    std::filesystem::path dir;
};

TEST_P(ExitCodes, EndTheRunWithTheirCodeAndAClearMessage) {
    const ExitCase& c = GetParam();
    const std::string script = (dir / "play.txt").string();
    // Only null skips the file; an empty text still makes an empty one. DataDirectoryIsAFile needs
    // that, since it passes play.txt as the data directory.
    if (c.script) {
        ASSERT_TRUE(TextFile::WriteAll(script, c.script));
    }
    std::vector<std::string> args;
    // Taken by copy, because the placeholders are replaced in it. {data} may be part of an
    // argument, so "{data}/missing/deeper" becomes a path below the test's folder, while {script}
    // must be the whole argument.
    for (std::string a : c.args) {
        if (size_t at = a.find("{data}"); at != std::string::npos) a.replace(at, 6, (dir / "data").string());
        if (a == "{script}") a = script;
        args.push_back(a);
    }
    // A null env becomes an empty string here, since a std::string must not be built from a null
    // pointer.
    RunResult r = RunLoam(args, c.env ? c.env : "");
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << "wanted: " << c.message << "\ngot:\n"
                                                           << r.output;
}

const std::vector<std::string> kHeadless = {"--headless", "--data-dir", "{data}"};
// Adds to a copy of the shared start. Cases that pass --data-dir again rely on the later value
// winning over the "{data}" given here.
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
        ExitCase{"Frames", With({"--scene", "sandbox", "--frames", "3"}), nullptr, 0, "for 3 frames"},
        ExitCase{
            "WindowWithoutADisplay",
            {"--data-dir", "{data}", "--frames", "1"},
            nullptr,
            2,
            "loam: there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
            "run it with --headless",
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
        ExitCase{"DataDirectoryUnderAMissingParent",
                 With({"--data-dir", "{data}/missing/deeper", "--frames", "1"}), nullptr, 2,
                 "/missing/deeper' cannot be made: its parent '"},
        ExitCase{"DataDirectoryIsAFile", With({"--data-dir", "{script}", "--frames", "1"}), "", 2,
                 "play.txt' is not a directory"},
        // /sys takes no new files, not even from root.
        ExitCase{"DataDirectoryNotWritable",
                 {"--headless", "--data-dir", "/sys", "--frames", "1"},
                 nullptr,
                 1,
                 "loam: cannot save the player's progress: the data directory '/sys' is not writable"},
        ExitCase{"ScriptScreenshotCannotBeWritten",
                 With({"--scene", "sandbox", "--size", "64x36", "--script", "{script}"}),
                 "wait-frames 1\nscreenshot no-such-folder/shot.png\nwait-frames 5\n", 1,
                 "no-such-folder/shot.png' could not be written: cannot write the file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A data directory under a missing parent is refused without making anything; one whose parent
// exists is made (only itself) and used.
TEST_F(ExitCodes, OnlyTheDataDirectoryItselfIsMade) {
    // The parent "a" does not exist yet, so this must run before the second call, which makes it.
    RunResult refused = RunLoam({"--headless", "--data-dir", (dir / "a" / "b").string(), "--frames", "1"});
    EXPECT_EQ(refused.code, 2) << refused.output;
    // Not even the parent may be left behind by the refused run.
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    RunResult made = RunLoam({"--headless", "--data-dir", (dir / "a").string(), "--frames", "1"});
    EXPECT_EQ(made.code, 0) << made.output;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a"));
    // The log inside shows that the folder was used and not merely made.
    EXPECT_TRUE(std::filesystem::exists(dir / "a" / "loam.log"));
}

// A script's picture with a relative path goes into the run's data directory, never into the
// folder the program was started from.
TEST_F(ExitCodes, AScriptsPictureLandsInTheDataDirectory) {
    // Kept outside both the data directory and the start folder, so that it does not disturb the
    // check that the start folder stays empty.
    const std::filesystem::path script = dir / "shot.txt";
    ASSERT_TRUE(TextFile::WriteAll(script, "wait-frames 1\nscreenshot shot.png\n"));
    const std::filesystem::path cwd = dir / "cwd";
    std::filesystem::create_directories(cwd);
    // The prefix makes the shell enter the empty folder first and start the program only if that
    // worked, so a picture saved relative to the start folder would show up there.
    RunResult r = RunLoam({"--headless", "--scene", "sandbox", "--size", "64x36", "--data-dir",
                           (dir / "data").string(), "--script", script.string()},
                          "cd " + Quote(cwd.string()) + " &&");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "shot.png"));
    // Together with the check above, this rules out a second copy in the start folder.
    EXPECT_TRUE(std::filesystem::is_empty(cwd));
}

}  // namespace
}  // namespace loam::app
