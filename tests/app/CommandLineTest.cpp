/*
 * Checks ParseCommandLine in-process: valid arguments must land in their option fields, and each
 * bad list must give its exact error text.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace loam::app {
namespace {

TEST(CommandLine, GoodArguments) {
    auto r =
        ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--frames", "10", "--scene",
                          "sandbox", "--screenshot", "out.png", "--script", "s.txt", "--size", "1280x720"});
    // Stops the test here on a failed parse, so the fields below are not compared for nothing.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_EQ(r.options.scene, "sandbox");
    EXPECT_EQ(r.options.screenshotPath, "out.png");
    EXPECT_EQ(r.options.scriptPath, "s.txt");
    EXPECT_EQ(r.options.width, 1280);
    EXPECT_EQ(r.options.height, 720);
    // Parsed in a call of its own, so the test does not depend on --seconds and --frames being
    // allowed together.
    EXPECT_DOUBLE_EQ(*ParseCommandLine({"--seconds", "2.5"}).options.seconds, 2.5);
}

TEST(CommandLine, BadArgumentsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A single dash still makes a value, so "-3" is reported as a bad number, while "--headless"
    // after --data-dir counts as a missing value. "nan" has its own case because common number
    // parsers accept it.
    for (const Case& c : std::vector<Case>{
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "0"}, "--frames takes a whole number above 0, not '0'"},
             {{"--frames", "ten"}, "--frames takes a whole number above 0, not 'ten'"},
             {{"--seconds", "-1"}, "--seconds takes a number above 0, not '-1'"},
             {{"--seconds", "nan"}, "--seconds takes a number above 0, not 'nan'"},
             {{"--seed", "-3"}, "--seed takes a whole number 0 or more, not '-3'"},
             {{"--data-dir", "--headless"}, "--data-dir needs a value"},
             {{"--size", "100"}, "--size takes WIDTHxHEIGHT, not '100'"},
             {{"--fly"}, "unknown argument '--fly'"},
         }) {
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    }
}

}  // namespace
}  // namespace loam::app
