#pragma once
// The first-person shovel's swing: DigEffect moves `shovelModel` through the key poses
// `targetPoints` (local positions and rotations under the same parent), each move taking the
// matching entry of `moveTime` with an InOutSine ease while the rotation follows (normalised linear
// interpolation by frame time × 5 per update). Arriving at pose 0 puts a lump of dirt on the blade
// (its material by the digger's texture index) and starts the dirt trail; arriving at pose 1 throws
// it off (the drop effect is spawned at dirtDropEffectTransform); arriving at the last pose ends the
// swing with currentTargetIndex back at 0. A dig during a swing starts another move toward the
// current pose; either move's completion advances the same index.
// Needs at least three poses and as many move times; dirtOnShovelMats needs an entry for the
// digger's texture index (the same one for every shovel dig).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace loam::game {

class ShovelTerrainDiggerScript;

class ShovelControllerScript : public Component {
    LOAM_COMPONENT(ShovelControllerScript)
public:
    std::vector<Ref<Transform>> targetPoints;
    std::vector<float> moveTime;  // seconds per pose
    Ref<Transform> shovelModel;
    Ref<ShovelTerrainDiggerScript> digger;
    Ref<GameObject> dirtOnShovel;
    std::vector<std::shared_ptr<Material>> dirtOnShovelMats;  // per terrain texture index
    Ref<MeshRenderer> dirtOnShovelMeshRenderer;
    Ref<ParticleSystem> dirtPoofTrail;
    ObjectTemplate dirtDropEffect;
    Ref<Transform> dirtDropEffectTransform;
    int currentTargetIndex = 0;

    void DigEffect();
    // A swing is playing (some move of it has not completed).
    bool isSwinging() const { return runningMoves_ > 0; }

private:
    void OnMoveComplete();
    int runningMoves_ = 0;
};

}  // namespace loam::game
