#pragma once
// A sound in memory, in the mixer's format: 32-bit float, stereo interleaved, 44,100 frames a
// second. Files are converted when loaded. Clips are immutable and shared.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace loam {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // A WAV file (any rate, mono or stereo, 8/16/32-bit); nothing, with `error` set, on failure.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path,
                                              std::string* error = nullptr);
    // A sound shipped with the game: "sounds/dig" is assets/sounds/dig.wav.
    static std::shared_ptr<AudioClip> LoadResource(const std::string& resourcePath,
                                                   std::string* error = nullptr);
    // From interleaved stereo samples at kSampleRate (an odd count drops the last sample).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleavedStereo);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int frames() const { return static_cast<int>(samples_.size() / kChannels); }
    float length() const { return static_cast<float>(frames()) / kSampleRate; }  // seconds

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace loam
