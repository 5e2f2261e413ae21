/*
 * Starts a timer at scene start whose callback destroys the whole object, not just this component.
 */
#include "game/world/DirtFxEffectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace loam::game {

void DirtFxEffectManager::OnStart() {
    Invoke([this] { DeleteObj(); }, deleteAfterTime);
}

void DirtFxEffectManager::DeleteObj() {
    gameObject().scene().Destroy(&gameObject());
}

}  // namespace loam::game
