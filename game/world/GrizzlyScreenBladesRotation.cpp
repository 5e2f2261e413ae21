#include "game/world/GrizzlyScreenBladesRotation.h"

#include <cmath>

#include "engine/core/Quaternion.h"

namespace loam::game {

void GrizzlyScreenBladesRotation::FixedUpdate() {
    // Wrapped so the angle keeps its precision in a long session (a float of millions of degrees
    // loses the fraction of a step).
    curZRotation = std::fmod(curZRotation + rotationSpeed, 360.0f);
    if (curZRotation < 0) curZRotation += 360.0f;
    if (Transform* l = leftBlade.Get()) l->SetLocalRotation(Quaternion::Euler(0, 0, curZRotation));
    if (Transform* r = rightBlade.Get()) r->SetLocalRotation(Quaternion::Euler(0, 0, -curZRotation));
}

}  // namespace loam::game
