/*
 * Brings sound data into the mixer's format. LoadResource resolves a path for LoadWav, which
 * decodes and converts the file through SDL and ends in FromSamples.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/storage/Resources.h"

namespace loam {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleavedStereo) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    // Integer division rounds down to whole frames: 5 samples become 5 / 2 * 2 = 4.
    interleavedStereo.resize(interleavedStereo.size() / kChannels * kChannels);
    clip->samples_ = std::move(interleavedStereo);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, std::string* error) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &length)) {
        if (error) *error = "cannot load " + path.string() + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // SDL returns a negative number on error, 0 when the data already has the right format and 1
    // when it must be converted.
    int built =
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels, kSampleRate);
    if (built < 0) {
        SDL_FreeWAV(buffer);
        if (error) *error = "cannot convert " + path.string() + ": " + SDL_GetError();
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size. Mono
    // 8-bit to stereo float alone grows eightfold.
    std::vector<Uint8> work(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
        if (error) *error = "cannot convert " + path.string() + ": " + SDL_GetError();
        return nullptr;
    }
    // After a conversion the real size is `len_cvt`, usually less than the buffer allocated;
    // without one it is the original length.
    size_t bytes = built == 1 ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return FromSamples(path.stem().string(), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& resourcePath, std::string* error) {
    return LoadWav(Resources::PathOf(resourcePath, ".wav"), error);
}

}  // namespace loam
