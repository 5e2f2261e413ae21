#pragma once
// What the click sounds need of a sound source: play a clip once on top of whatever it plays
// (plays overlap). A component implements it; the audio layer's sound source will, through a
// small adapter, once that layer is part of the game.
#include <string>

namespace loam::game {

class OneShotSoundPlayer {
public:
    virtual ~OneShotSoundPlayer() = default;
    // `clip`: the sound's name (assets/sounds).
    virtual void PlayOneShot(const std::string& clip) = 0;
};

}  // namespace loam::game
