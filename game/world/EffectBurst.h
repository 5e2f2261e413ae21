#pragma once
// One-off effects of the soil road (a puff of dust where soil enters the bucket, leaves it or pours
// back onto the ground) come from one shared emitter per kind: its particles live in world space,
// so moving the emitter to the spot and emitting a burst there leaves the earlier puffs where they
// were, and nothing is spawned per effect.
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/render/ParticleSystem.h"

namespace loam::game {

// Emits `count` particles of `emitter` at `position` (nothing when the emitter is gone or hidden).
void BurstAt(const Ref<ParticleSystem>& emitter, Vector3 position, int count);

}  // namespace loam::game
