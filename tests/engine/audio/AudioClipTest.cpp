/*
 * Checks how WAV clips are loaded and that an output device opens without sound hardware. The
 * fixture gives each test a scratch directory, WriteWav fills it with small 16-bit PCM files, and
 * the tests compare what LoadWav returns with the samples written. A further test loads resources
 * by name and measures their length and peak, and the last one opens a device over a Mixer.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioDevice.h"

namespace loam {
namespace {

// A minimal PCM WAV file.
void WriteWav(const std::filesystem::path& path, int rate, int channels,
              const std::vector<int16_t>& samples) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of the fmt chunk and 8 of
    // the data header make 36. Four samples add 8 bytes, giving 44.
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(data);
    f.write(reinterpret_cast<const char*>(samples.data()), data);
}

class AudioClipFiles : public testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("loam_audio_" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "_" +
         testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(AudioClipFiles, StereoAtMixerRateLoadsSampleForSample) {
    WriteWav(dir / "s.wav", 44100, 2, {16384, -16384, 0, 32767});
    std::string error;
    auto clip = AudioClip::LoadWav(dir / "s.wav", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "s");
    ASSERT_EQ(clip->frames(), 2);
    // Dividing by 32768 turns 16384 into 0.5 and 32767 into 0.99997. The tolerances accept a
    // divisor of 32767 as well.
    EXPECT_NEAR(clip->samples()[0], 0.5f, 1e-4f);
    EXPECT_NEAR(clip->samples()[1], -0.5f, 1e-4f);
    EXPECT_NEAR(clip->samples()[3], 1.0f, 1e-3f);
}

TEST_F(AudioClipFiles, MonoAtHalfRateBecomesStereoOfTwiceTheFrames) {
    std::vector<int16_t> mono(22050, 8192);  // one second
    WriteWav(dir / "m.wav", 22050, 1, mono);
    auto clip = AudioClip::LoadWav(dir / "m.wav");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
    // Away from the ends, both channels carry the mono signal.
    size_t mid = clip->samples().size() / 2 & ~size_t{1};
    // Clearing the low bit makes mid the index of a left sample, even if resampling yields an odd
    // frame count. The written 8192 is a quarter of full scale.
    EXPECT_NEAR(clip->samples()[mid], 0.25f, 0.01f);
    EXPECT_NEAR(clip->samples()[mid + 1], 0.25f, 0.01f);
}

TEST_F(AudioClipFiles, MissingOrDamagedFileIsAnError) {
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav(dir / "none.wav", &error));
    EXPECT_NE(error.find("none.wav"), std::string::npos);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "bad.wav") << "not a wave file";
    // Without this, the message of the previous failure would satisfy the last check.
    error.clear();
    EXPECT_FALSE(AudioClip::LoadWav(dir / "bad.wav", &error));
    EXPECT_FALSE(error.empty());
}

TEST(AudioAssets, ShippedSoundsLoad) {
    for (const char* name : {"sounds/dig", "sounds/click", "sounds/sand_pouring", "sounds/stones_pouring"}) {
        std::string error;
        auto clip = AudioClip::LoadResource(name, &error);
        ASSERT_TRUE(clip) << name << ": " << error;
        EXPECT_GT(clip->length(), 0.02f) << name;
        float peak = 0;
        for (float s : clip->samples())
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f) << name << " is silent";
        EXPECT_LE(peak, 1.0f) << name;
    }
}

TEST(AudioDevice, OpensOnTheDummyDriverHeadless) {
    // Headless runs name the dummy driver; set it here too when the runner did not.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
    // Declared before the device, so it is destroyed after the device opened over it.
    Mixer mixer;
    std::string error;
    auto device = AudioDevice::Open(mixer, &error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->driverName(), "dummy");
}

}  // namespace
}  // namespace loam
