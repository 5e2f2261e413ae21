/*
 * Feeds key, touch and mouse reports to Input and reads back what a frame makes of them. A report
 * only joins a queue; the next Step turns the queue into held states, one-frame edges, smoothed
 * axes, touches and pointer steps. The tests therefore report, step and then assert, and use a
 * further Step to show which results last longer than one frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

class InputTest : public test::EngineTest {
protected:
    void Configure(EngineConfig& cfg) override { cfg.logToFile = false; }
    // Runs exactly one frame; the default of 0.1 s is what the expected axis values are worked out
    // from.
    void Step(double dt = 0.1) { engine->Step(1, dt); }
};

TEST_F(InputTest, KeyDownHeldUp) {
    Input::Key(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // queued until the next frame
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::Key(KeyCode::Space, true);  // a repeat report changes nothing
    Input::Key(KeyCode::Space, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // The repeated press came before the release in this frame, yet the key was already held, so
    // it must not raise a new down edge.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

// A tap shorter than a frame must not get lost: both edges show in the same frame, while the held
// state is already its final one, up.
TEST_F(InputTest, PressAndReleaseInOneFrame) {
    Input::Key(KeyCode::E, true);
    Input::Key(KeyCode::E, false);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

struct AxisCase {
    KeyCode key;
    const char* axis;
    // The unsmoothed value expected while the key is held, 1 or -1; the smoothed one is derived
    // from it by its sign.
    float raw;
};
// Printed in test names and failure messages.
inline void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << "key " << static_cast<int>(c.key) << " " << c.axis << " " << c.raw;
}

class AxisTable : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisTable, KeysDriveTheDevelopmentAxes) {
    const AxisCase& c = GetParam();
    Input::Key(c.key, true);
    Step();
    EXPECT_EQ(Input::GetAxisRaw(c.axis), c.raw);
    EXPECT_NEAR(Input::GetAxis(c.axis), 0.3f * c.raw, 1e-5f);  // 3 per second, 0.1 s
    // Six frames of 0.1 s at 3 per second would add up to 1.8, so the exact comparison below also
    // proves that the value is clamped at 1.
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(Input::GetAxis(c.axis), c.raw);
    EXPECT_EQ(Input::GetAxisRaw(std::string(c.axis) == "Horizontal" ? "Vertical" : "Horizontal"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AxisTable,
    ::testing::Values(AxisCase{KeyCode::D, "Horizontal", 1}, AxisCase{KeyCode::RightArrow, "Horizontal", 1},
                      AxisCase{KeyCode::A, "Horizontal", -1}, AxisCase{KeyCode::LeftArrow, "Horizontal", -1},
                      AxisCase{KeyCode::W, "Vertical", 1}, AxisCase{KeyCode::UpArrow, "Vertical", 1},
                      AxisCase{KeyCode::S, "Vertical", -1}, AxisCase{KeyCode::DownArrow, "Vertical", -1}),
    loam::test::CaseName{});

TEST_F(InputTest, OppositeKeysCancelAndReversalSnapsThroughZero) {
    Input::Key(KeyCode::D, true);
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    Input::Key(KeyCode::A, true);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // With D up, only A is left and the target becomes -1. The value drops whatever is left on the
    // positive side and starts from zero, so one frame gives -0.3; without the snap the leftover
    // would make it higher.
    Input::Key(KeyCode::D, false);
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
}

TEST_F(InputTest, TouchesHavePhasesAndPointerSteps) {
    Input::TouchDown(3, {100, 100});
    Input::TouchDown(7, {500, 500});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::TouchMove(3, {110, 95});
    // Two moves in one frame merge into one touch delta, from (100, 100) to (130, 95), that is
    // (30, -5), but stay separate as pointer steps.
    Input::TouchMove(3, {130, 95});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -5}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    const auto& steps = InputSystem::Get().pointerSteps();
    // Steps belong to one frame: the two downs of the frame before are no longer listed.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].pointerId, 3);
    EXPECT_EQ(steps[1].position, (Vector2{130, 95}));
    Input::TouchUp(3, {130, 95});
    // A lifted finger stays listed for one frame so that its Ended phase can be seen; in the next
    // frame finger 7 moves up to index 0.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: an empty touch
}

// Without a TouchDown first, neither report may create a touch or reach the pointer steps.
TEST_F(InputTest, MovesOfAFingerThatIsNotDownAreIgnored) {
    Input::TouchMove(1, {10, 10});
    Input::TouchUp(1, {10, 10});
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(InputSystem::Get().pointerSteps().empty());
}

TEST_F(InputTest, TheMouseIsOnePointer) {
    Input::MouseMove({5, 5});  // no button: no pointer step
    Input::MouseButton(0, true, {10, 10});
    Input::MouseMove({20, 10});
    Input::MouseButton(0, false, {20, 10});
    Input::MouseButton(1, true, {20, 10});  // other buttons are not the pointer
    Step();
    const auto& steps = InputSystem::Get().pointerSteps();
    // Five reports give three steps, since the move before the press and the press of button 1 are
    // left out.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].pointerId, PointerInput::kMousePointerId);
    EXPECT_EQ(steps[0].action, PointerInput::Action::Down);
    EXPECT_EQ(steps[1].action, PointerInput::Action::Move);
    EXPECT_EQ(steps[2].action, PointerInput::Action::Up);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), (Vector2{20, 10}));
}

}  // namespace
}  // namespace loam
