#pragma once
// A named picture inside an atlas texture, as UI images and world icons refer to it.
#include <string>

#include "engine/render/ScreenRect.h"
#include "engine/render/Texture.h"

namespace loam {

struct Sprite {
    std::string name;
    const Texture* texture = nullptr;
    UvRect uv;
    int width = 0, height = 0;  // pixels in the source picture
    // Nine-slice border, pixels at each edge that keep their size when the picture is stretched
    // (0: the whole picture stretches).
    float border = 0;
};

}  // namespace loam
