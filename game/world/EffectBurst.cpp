/*
 * Moves a shared emitter before emitting, because new particles start from where the emitter
 * stands at that moment.
 */
#include "game/world/EffectBurst.h"

#include "engine/core/GameObject.h"

namespace loam::game {

void BurstAt(const Ref<ParticleSystem>& emitter, Vector3 position, int count) {
    ParticleSystem* ps = emitter.Get();
    if (!ps || !ps->gameObject().activeInHierarchy()) return;
    ps->transform().SetPosition(position);
    ps->Emit(count);
}

}  // namespace loam::game
