#pragma once
// The ore processor's catch zone: every `checkInterval` seconds it looks at a box above the
// hopper and takes in every soil piece there that still carries its unit: "New Soil Piece
// Received: {0}" is logged, the unit is credited to the customer orders
// (OrdersManager::OnSoilRecieved(ore, 1)), the tutorial moves on from GroundDugUpStep, and the
// piece disappears (back to its pool). Other colliders in the zone are ignored. The box's centre is
// the processor's position plus `boxPosition` on the world axes; the box turns with the processor.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/physics/LayerMask.h"

namespace loam::game {

class GrizzlyScreenScript : public Component {
    LOAM_COMPONENT(GrizzlyScreenScript)
public:
    Vector3 boxSize{1, 1, 1};      // full extents
    Vector3 boxPosition{1, 1, 1};  // centre offset, world axes
    LayerMask layerMask = LayerMask::FromLayer(LayerMask::kSoilPiece);
    float checkInterval = 0.1f;  // seconds
    // Played once per look that takes pieces in (optional).
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> receivedClip;

    // Pieces taken in since scene start.
    int received() const { return received_; }

protected:
    void OnStart() override;

private:
    Task CatchZone();
    void LookAtZone();

    int received_ = 0;
};

}  // namespace loam::game
