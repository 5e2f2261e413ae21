/*
 * Tests how a source in a scene drives voices in the audio system's mixer. SetUp adds the system
 * first and then a speaker object, the tests configure the source before Begin, and MixOne pulls
 * the output one frame at a time. The last test builds its own engine with no audio system in it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

class AudioSourceTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio = &engine->AddSubsystem<AudioSystem>(false);  // the test pulls the mix itself
        source = scene().CreateObject("speaker")->AddComponent<AudioSource>();
    }
    // Returns the left channel of one stereo frame. Unless the mix is paused, each call also moves
    // the voices on by a frame, so two calls in a row read successive frames.
    float MixOne() {
        float out[2];
        audio->mixer().Mix(out, 1);
        return out[0];
    }
    static std::shared_ptr<AudioClip> Constant(float v, int frames) {
        return AudioClip::FromSamples("c", std::vector<float>(static_cast<size_t>(frames) * 2, v));
    }
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapAndAreMixedWithTheSourceVolume) {
    source->volume = 0.5f;
    scene().Begin();
    auto click = Constant(0.4f, 100);
    source->PlayOneShot(click);
    source->PlayOneShot(click, 2.0f);
    // The source volume scales both: the first plays at 0.5, the second at 0.5 * 2 = 1, so the sum
    // is 0.2 + 0.4 = 0.6.
    EXPECT_NEAR(MixOne(), 0.4f * 0.5f + 0.4f * 1.0f, 1e-6f);
    EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's own clip
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndStopSilencesIt) {
    source->clip = AudioClip::FromSamples("ramp", {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f});
    scene().Begin();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(MixOne(), 0.1f);
    EXPECT_FLOAT_EQ(MixOne(), 0.2f);
    source->Play();  // from the start, not a second voice
    EXPECT_FLOAT_EQ(MixOne(), 0.1f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(MixOne(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeLoopsAndDeactivationSilencesEverything) {
    source->clip = Constant(0.25f, 3);
    source->loop = true;
    // Set before Begin, since no Play call follows and Begin alone has to start the clip. Ten
    // mixed frames then wrap the three-frame clip three times.
    source->playOnAwake = true;
    scene().Begin();
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(MixOne(), 0.25f) << i;
    source->PlayOneShot(Constant(0.5f, 50));
    EXPECT_FLOAT_EQ(MixOne(), 0.75f);
    source->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(MixOne(), 0.0f);
    // A zero count shows that the loop and the one-shot were both dropped, not just muted.
    EXPECT_EQ(audio->mixer().playingCount(), 0);
}

TEST_F(AudioSourceTest, LosingFocusPausesTheMix) {
    source->clip = Constant(0.5f, 10);
    scene().Begin();
    source->Play();
    Application::NotifyFocus(false);
    EXPECT_FLOAT_EQ(MixOne(), 0.0f);
    // The voice is held, not stopped, so it is heard again once focus returns.
    EXPECT_TRUE(source->isPlaying());
    Application::NotifyFocus(true);
    EXPECT_FLOAT_EQ(MixOne(), 0.5f);
}

TEST(AudioSourceWithoutSystem, PlaysNothingAndDoesNotFail) {
    EngineConfig cfg;
    cfg.dataDir = test::MakeTempDir();
    cfg.logToConsole = false;
    cfg.logToFile = false;
    Engine engine(cfg);
    auto* s = engine.scene().CreateObject("s")->AddComponent<AudioSource>();
    s->clip = AudioClip::FromSamples("c", {0.1f, 0.1f});
    engine.scene().Begin();
    s->Play();
    s->PlayOneShot(s->clip);
    EXPECT_FALSE(s->isPlaying());
    std::filesystem::remove_all(cfg.dataDir);
}

}  // namespace
}  // namespace loam
