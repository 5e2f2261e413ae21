/*
 * Feeds script text to ParseScript() and checks the commands or the error that come back; nothing
 * is played. One test parses a long script and reads its commands by index, so a command added in
 * the middle shifts the checks after it. The other goes through a table of faulty texts and
 * expects the exact message with its line number.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

namespace loam::app {
namespace {

TEST(Script, GoodLines) {
    auto r = ParseScript(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "wait-frames 3   # trailing comment\n"
        "tap OrdersButton\n"
        "tap 960,540\n"
        "press \"Start Button\"\n"
        "release -1,20.5\n"
        "drag Card_0 Slot_3 0.5\n"
        "drag Card_1 100,200\n"
        "joystick MoveJoystick 0 1 2\n"
        "key-down W\n"
        "key-up W\n"
        "key Space 0.2\n"
        "screenshot out.png\n"
        "pause\n"
        "resume\n"
        "quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // Fatal, because the indexes below need all 16 entries; comments and blank lines produce none.
    ASSERT_EQ(r.commands.size(), 16u);
    EXPECT_EQ(r.commands[0].op, ScriptOp::Wait);
    EXPECT_DOUBLE_EQ(r.commands[0].seconds, 1.5);
    // The comment and the blank line before it still count as lines.
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_EQ(r.commands[1].frames, 3);
    EXPECT_EQ(r.commands[2].target.widget, "OrdersButton");
    EXPECT_TRUE(r.commands[3].target.isPoint());
    EXPECT_FLOAT_EQ(r.commands[3].target.x, 960);
    EXPECT_EQ(r.commands[4].target.widget, "Start Button");
    EXPECT_FLOAT_EQ(r.commands[5].target.y, 20.5f);
    EXPECT_EQ(r.commands[6].target2.widget, "Slot_3");
    // `drag Card_1 100,200` gives no time, so this is the default.
    EXPECT_DOUBLE_EQ(r.commands[7].seconds, 0.25);
    EXPECT_FLOAT_EQ(r.commands[8].dy, 1);
    EXPECT_EQ(r.commands[11].text, "Space");
    EXPECT_EQ(r.commands[12].text, "out.png");
    EXPECT_EQ(r.commands[13].op, ScriptOp::Pause);
    EXPECT_EQ(r.commands[14].op, ScriptOp::Resume);
    EXPECT_EQ(r.commands[15].op, ScriptOp::Quit);
}

TEST(Script, BadLinesNameTheLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The comma in `10,x` makes it a faulty point and not a widget's name.
    for (const Case& c : std::vector<Case>{
             {"fly away", "line 1: unknown command 'fly'"},
             {"wait\n", "line 1: usage: wait SECONDS"},
             {"wait 1\nwait soon", "line 2: 'soon' is not a number of seconds"},
             {"wait -2", "line 1: '-2' is not a number of seconds"},
             {"wait-frames 0", "line 1: '0' is not a whole number of frames above 0"},
             {"tap", "line 1: usage: tap WIDGET|X,Y"},
             {"tap 10,x", "line 1: '10,x' is not a point (x,y in pixels)"},
             {"press \"open", "line 1: a quote is not closed"},
             {"drag A", "line 1: usage: drag FROM TO [SECONDS]"},
             {"joystick Stick 2 0 1", "line 1: the direction takes two numbers from -1 to 1"},
             {"joystick 5,5 0 0 1", "line 1: joystick needs a widget name"},
             {"quit now", "line 1: usage: quit"},
             {"pause 2", "line 1: usage: pause"},
         }) {
        auto r = ParseScript(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        // One bad line drops the whole script: `wait 1` is good, yet with `wait soon` after it no
        // command is returned.
        EXPECT_TRUE(r.commands.empty());
    }
}

}  // namespace
}  // namespace loam::app
