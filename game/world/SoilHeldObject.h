#pragma once
// An object that stands in the soil where it was put (a lamp, a placeable object, a cave
// decoration) until the soil that holds it is dug away: then it breaks, once and for good. The
// test (see SoilHoldTest): the sphere of `checkRadius` at the position plus `checkRadiusPosition`
// (world axes) no longer reaches into the ground, while ground still lies below. Breaking plays the
// break effect, leaves it in the world where it is (detached) and hides the object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/terrain/VoxelTerrain.h"

namespace loam {
class ParticleSystem;
}

namespace loam::game {

class SoilHeldObject : public Component {
public:
    Ref<ParticleSystem> lampExplosionEffect;
    float checkRadius = 0.2f;
    Vector3 checkRadiusPosition;

    bool isBuried() const { return isBuried_; }

    // The dug-out test; true once when the object is still buried and the soil no longer holds it
    // (isBuried is then false).
    bool TestDugOut();

protected:
    // Finds the terrain; an object outside the world's box (a damaged or foreign save) is removed
    // at once with an error in the log (Discard), since no soil can ever hold or free it.
    void OnStart() override;
    // Leaves the registry (lamps, placeable objects); called once when the object breaks or is
    // discarded.
    virtual void Unregister() {}
    // Plays the effect (detached, when `withEffect`) and hides the object.
    void Break(bool withEffect = true);

    Ref<terrain::VoxelTerrain> terrain_;
    // True when the position lies within the terrain's box (or there is no terrain).
    bool InsideWorld() const;

private:
    bool isBuried_ = true;
};

}  // namespace loam::game
