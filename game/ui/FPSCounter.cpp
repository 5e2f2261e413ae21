#include "game/ui/FPSCounter.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace loam::game {

void FPSCounter::Update() {
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    // A zero frame time (nothing has passed yet) would be infinite frames per second.
    fps = deltaTime > 0 ? static_cast<int>(std::ceil(1.0f / deltaTime)) : 0;
    if (fpsCounterText) fpsCounterText->text = std::to_string(fps);
}

FPSCounter::Label FPSCounter::label() const {
    return {Rect{10, 10, 100, 50}, 24, Color{0, 1, 0, 1}, "FPS: " + std::to_string(fps)};
}

}  // namespace loam::game
