/*
 * Tests the mixer directly with short constant or ramp clips, so that each output value can be
 * worked out by hand. MixFrames pulls a number of interleaved stereo frames and thereby advances
 * the voices; index 2 * i of its result is the left sample of frame i. The cases cover summing,
 * clamping, the end of a voice, looping, pause, master volume and refused plays.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>
#include "tests/support/CaseName.h"

namespace loam {
namespace {

// A clip of `frames` stereo frames, left = right = value.
std::shared_ptr<AudioClip> Constant(float value, int frames) {
    return AudioClip::FromSamples("const", std::vector<float>(static_cast<size_t>(frames) * 2, value));
}

std::vector<float> MixFrames(Mixer& m, int frames) {
    // Prefilled with 99 so that a sample the mixer leaves unwritten shows as a wrong value.
    // Silence has to be written too.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(Mixer, SilenceWithNoVoices) {
    Mixer m;
    for (float s : MixFrames(m, 16))
        EXPECT_EQ(s, 0.0f);
}

// Two constant clips with their volumes, and the sample expected once the weighted sum has been
// limited to the range -1 to 1.
struct OverlapCase {
    float a, b, volumeA, volumeB, expected;
};
// Printed in test names and failure messages.
inline void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << "a " << c.a << " b " << c.b << " volumes " << c.volumeA << " " << c.volumeB;
}

class MixerOverlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(MixerOverlap, TwoOneShotsOfTheSameClipSumAndClamp) {
    const OverlapCase& c = GetParam();
    Mixer m;
    auto clipA = Constant(c.a, 8), clipB = Constant(c.b, 8);
    Mixer::VoiceId va = m.Play(clipA, c.volumeA), vb = m.Play(clipB, c.volumeB);
    // An id of 0 means that the play was refused, so a real voice never has it.
    ASSERT_NE(va, 0u);
    ASSERT_NE(vb, 0u);
    EXPECT_NE(va, vb);
    std::vector<float> out = MixFrames(m, 4);
    for (float s : out)
        EXPECT_FLOAT_EQ(s, c.expected);
}

// Worked through: 0.5 * 0.5 + 0.5 * 1 is 0.75, 0.75 + 0.75 = 1.5 is cut to 1, and -0.75 - 0.5 =
// -1.25 is cut to -1.
INSTANTIATE_TEST_SUITE_P(Cases, MixerOverlap,
                         testing::Values(OverlapCase{0.25f, 0.25f, 1, 1, 0.5f},    // plain sum
                                         OverlapCase{0.5f, 0.5f, 0.5f, 1, 0.75f},  // per-voice volume
                                         OverlapCase{0.75f, 0.75f, 1, 1, 1.0f},    // clamped high
                                         OverlapCase{-0.75f, -0.5f, 1, 1, -1.0f},  // clamped low
                                         OverlapCase{0.9f, -0.9f, 1, 1, 0.0f}),
                         loam::test::CaseName{});  // cancel

TEST(Mixer, OneShotPlaysOnceThenStops) {
    Mixer m;
    auto clip = Constant(0.5f, 3);
    Mixer::VoiceId v = m.Play(clip);
    std::vector<float> out = MixFrames(m, 5);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[5], 0.5f);  // frame 2, right channel
    EXPECT_FLOAT_EQ(out[6], 0.0f);  // frame 3: the clip has ended
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_EQ(m.playingCount(), 0);
}

TEST(Mixer, LateOneShotOverlapsTheTailOfAnEarlierOne) {
    Mixer m;
    auto clip = Constant(0.3f, 4);
    m.Play(clip);
    MixFrames(m, 2);  // the first voice is half way
    m.Play(clip);
    std::vector<float> out = MixFrames(m, 4);
    EXPECT_FLOAT_EQ(out[0], 0.6f);  // both
    EXPECT_FLOAT_EQ(out[2], 0.6f);
    EXPECT_FLOAT_EQ(out[4], 0.3f);  // the first has ended
    EXPECT_FLOAT_EQ(out[6], 0.3f);
    // The second clip ends exactly with this mix, and its voice is already gone without a further
    // call to notice it.
    EXPECT_EQ(m.playingCount(), 0);
}

TEST(Mixer, LoopWrapsUntilStopped) {
    Mixer m;
    std::vector<float> ramp = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f};
    Mixer::VoiceId v = m.Play(AudioClip::FromSamples("ramp", ramp), 1, true);
    std::vector<float> out = MixFrames(m, 7);
    // Seven frames of a three-frame clip make two full passes and the first frame of a third.
    const float expected[7] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(out[i * 2], expected[i]) << i;
    EXPECT_TRUE(m.IsPlaying(v));
    m.Stop(v);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_FLOAT_EQ(MixFrames(m, 1)[0], 0.0f);
}

TEST(Mixer, PauseHoldsVoicesAndMasterVolumeScales) {
    Mixer m;
    std::vector<float> ramp = {0.2f, 0.2f, 0.4f, 0.4f};
    m.Play(AudioClip::FromSamples("ramp", ramp));
    m.SetPaused(true);
    EXPECT_FLOAT_EQ(MixFrames(m, 1)[0], 0.0f);
    m.SetPaused(false);
    m.SetMasterVolume(0.5f);
    std::vector<float> out = MixFrames(m, 2);
    EXPECT_FLOAT_EQ(out[0], 0.1f);  // the first frame was held through the pause
    EXPECT_FLOAT_EQ(out[2], 0.2f);
}

TEST(Mixer, RefusesEmptyClipsAndVoicesBeyondTheLimit) {
    Mixer m;
    EXPECT_EQ(m.Play(nullptr), 0u);
    EXPECT_EQ(m.Play(AudioClip::FromSamples("empty", {})), 0u);
    auto clip = Constant(0.0f, 10);
    // The clip is silent but still takes up a voice, and nothing is mixed here, so no voice ends
    // while the limit is being filled.
    for (int i = 0; i < Mixer::kMaxVoices; ++i)
        ASSERT_NE(m.Play(clip), 0u);
    EXPECT_EQ(m.Play(clip), 0u);
    EXPECT_EQ(m.playingCount(), Mixer::kMaxVoices);
}

}  // namespace
}  // namespace loam
