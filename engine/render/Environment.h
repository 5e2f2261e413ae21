#pragma once
// The world's light and air: the sun, the ambient light that fades with depth below the surface,
// fog and the sky's colours. Underground both the sun and the ambient light fade, so caves are
// dark unless lamps light them.
#include "engine/core/Vector.h"

namespace loam {

struct Environment {
    Vector3 sunDirection = Vector3{0.35f, -0.8f, 0.5f}.normalized();  // the way the light travels
    Color sunColor{1.0f, 0.95f, 0.85f, 1};
    float sunIntensity = 1.0f;
    Color ambientColor{0.38f, 0.42f, 0.5f, 1};
    // Light is full at and above surfaceHeight (world y) and falls linearly to `deepLight`
    // at darkeningDepth metres below it.
    float surfaceHeight = 0;
    float darkeningDepth = 12;
    float deepLight = 0.06f;
    bool fog = true;
    Color fogColor{0.68f, 0.8f, 0.92f, 1};  // the sky's horizon, so the distance melts into it
    float fogStart = 40, fogEnd = 160;      // metres from the eye
    // The sun's shadows: cast by every opaque mesh whose material casts, received by lit and
    // terrain surfaces within `shadowDistance` metres of the eye; `shadowStrength` is how much of
    // the sunlight a shadow takes away (ambient light stays).
    bool shadows = true;
    float shadowDistance = 40;
    float shadowStrength = 0.85f;
    Color skyZenith{0.25f, 0.47f, 0.82f, 1};
    Color skyHorizon{0.68f, 0.8f, 0.92f, 1};

    // The light factor (deepLight..1) at a world height.
    float LightAtHeight(float y) const {
        if (darkeningDepth <= 0) return y >= surfaceHeight ? 1.0f : deepLight;
        float t = Mathf::Clamp01((surfaceHeight - y) / darkeningDepth);
        return Mathf::LerpUnclamped(1.0f, deepLight, t);
    }
};

}  // namespace loam
