#pragma once
// A text label. Game code writes `text`; the renderer lays it out (rich-text tags included).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace loam {

class Text : public Component {
    LOAM_COMPONENT(Text)
public:
    std::string text;
    Color color = Color::white();
    float fontSize = 36;  // reference pixels (1920 × 1080 canvas)
};

}  // namespace loam
