#pragma once
// A diagnostic frame-rate display: the frame time smoothed over about ten frames, shown as whole
// frames per second in fpsCounterText and, once the renderer draws immediate-mode labels, as the
// green label "FPS: <n>" at the top left (label()).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace loam::game {

class FPSCounter : public Component {
    LOAM_COMPONENT(FPSCounter)
public:
    // The immediate-mode label: where, how big and in which colour.
    struct Label {
        Rect rect;
        int fontSize;
        Color color;
        std::string text;
    };

    float deltaTime = 0;  // smoothed unscaled frame time, seconds
    int fps = 0;          // 1 / deltaTime rounded up; 0 before any time has passed
    Ref<Text> fpsCounterText;

    Label label() const;
    void Update() override;
};

}  // namespace loam::game
