#pragma once
// A teleport zone: every 0.1 s (the first look at scene start) every character controller on
// `characterLayer` inside the world-aligned box of `boxSize` around the teleport is moved to
// `teleportDestination`. A destination inside the ground is lifted to the first place above it
// where the character's capsule is clear of the terrain (none within kMaxLift: the character stays
// where it is, and the log says why). The player's fall is measured from the new height.
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/Vector.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"

namespace loam::game {

class TeleportScript : public Component {
    LOAM_COMPONENT(TeleportScript)
public:
    static constexpr float kLookInterval = 0.1f;  // seconds
    static constexpr float kMaxLift = 64;         // metres a buried destination may be lifted

    Vector3 teleportDestination;
    Vector3 boxSize{2, 2, 2};
    LayerMask characterLayer = LayerMask::FromLayer(LayerMask::kPlayer);

    // Moves the character to the destination (lifted clear of the ground); false when no clear
    // place was found.
    bool TeleportCharacter(CharacterController* character);

protected:
    void OnStart() override;

private:
    Task Look();
};

}  // namespace loam::game
