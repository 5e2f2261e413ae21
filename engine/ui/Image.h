#pragma once
// An image on a canvas: a sprite by icon name (resolved by the renderer), a tint, and how much of it
// is filled. The fill applies when type is Filled: Horizontal and Vertical fills grow from fillOrigin
// (0 left / bottom, 1 right / top); Radial360 sweeps from fillOrigin (0 bottom, 1 right, 2 top,
// 3 left), clockwise unless fillClockwise is false. preserveAspect fits the sprite's aspect inside the
// rectangle, centred.
#include <string>

#include "engine/ui/Graphic.h"

namespace loam {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    LOAM_COMPONENT(Image)
public:
    std::string sprite;    // icon name; empty draws a plain rectangle of `color`
    float fillAmount = 1;  // 0..1
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

}  // namespace loam
