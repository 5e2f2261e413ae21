#pragma once
// An image on a canvas: a sprite by icon name, a tint, and how much of it is filled (0..1).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace loam {

class Image : public Component {
    LOAM_COMPONENT(Image)
public:
    std::string sprite;  // icon name; empty draws a plain rectangle of `color`
    Color color = Color::white();
    float fillAmount = 1;
};

}  // namespace loam
