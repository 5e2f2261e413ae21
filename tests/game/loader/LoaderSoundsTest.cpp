// The loader's engine and hydraulics as the player hears them: the engine idles in the seat and
// works harder with the throttle, the hydraulics run only while the arm or bucket moves, and all
// falls silent when the player gets out.
#include "content/FlyCamera.h"
#include "content/LoaderHome.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "game/loader/LoaderSeat.h"
#include "game/loader/LoaderSounds.h"
#include "tests/game/loader/LoaderFixture.h"

namespace loam::test {
namespace {

using game::LoaderSounds;

class LoaderSoundsTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        engine->AddSubsystem<AudioSystem>(false);  // mixed by nobody: the voices are what counts
        Ground({}, 60, 2.0f);
        GameObject* eye = scene().CreateObject("Main Camera");
        eye->AddComponent<Camera>();
        eye->AddComponent<content::FlyCamera>();
        parts =
            content::BuildLoaderAtHome(scene(), {{0, 0, 0}, 0}, eye, eye->GetComponent<content::FlyCamera>());
        sounds = parts.root->GetComponent<LoaderSounds>();
        Seconds(0.5f);
    }
    content::LoaderParts parts;
    LoaderSounds* sounds = nullptr;
};

TEST_F(LoaderSoundsTest, EngineFollowsTheLoadHydraulicsTheJointsAndStopsWhenEmpty) {
    EXPECT_TRUE(sounds->engineIdle->isPlaying());
    EXPECT_FALSE(sounds->engineLoad->isPlaying());
    EXPECT_FALSE(sounds->hydraulics->isPlaying());
    const float idleAtRest = sounds->engineIdle->volume;

    // Seated, the driver hands the vehicle its input: the development keys here.
    Input::Key(KeyCode::W, true);
    Seconds(1.5f);
    EXPECT_GT(sounds->load(), 0.9f);
    EXPECT_TRUE(sounds->engineLoad->isPlaying());
    EXPECT_GT(sounds->engineLoad->volume, sounds->engineIdle->volume);
    EXPECT_LT(sounds->engineIdle->volume, idleAtRest);

    Input::Key(KeyCode::W, false);
    Input::Key(KeyCode::R, true);
    Seconds(0.5f);
    EXPECT_TRUE(sounds->hydraulics->isPlaying());
    Input::Key(KeyCode::R, false);
    Seconds(0.1f);
    EXPECT_FALSE(sounds->hydraulics->isPlaying()) << "only while a joint moves";

    parts.root->GetComponent<game::LoaderSeat>()->Leave();
    Seconds(0.1f);
    EXPECT_FALSE(sounds->engineIdle->isPlaying());
    EXPECT_FALSE(sounds->engineLoad->isPlaying());
}

}  // namespace
}  // namespace loam::test
