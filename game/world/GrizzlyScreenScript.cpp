/*
 * Polls a box at the ore processor and takes in the soil pieces found there. CatchZone repeats
 * LookAtZone, which reports one unit per piece to the orders, may move the tutorial on from its
 * digging step, and uses the piece up through DestroyObj.
 */
#include "game/world/GrizzlyScreenScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/configs/EnumTraits.h"
#include "game/managers/OrdersManager.h"
#include "game/managers/TutorialManager.h"
#include "game/world/DugOutSoilPieceScript.h"

namespace loam::game {

void GrizzlyScreenScript::OnStart() {
    StartTask(CatchZone());
}

Task GrizzlyScreenScript::CatchZone() {
    for (;;) {
        LookAtZone();
        co_await Wait(checkInterval);
    }
}

void GrizzlyScreenScript::LookAtZone() {
    // The offset is added in world axes, while the box itself turns with the object.
    const Vector3 centre = transform().position() + boxPosition;
    const int before = received_;
    for (Collider* c : Physics::OverlapBox(centre, boxSize * 0.5f, transform().rotation(), layerMask)) {
        auto* piece = c->gameObject().GetComponent<DugOutSoilPieceScript>();
        // DestroyObj below clears the active flag, so a piece met again through a second collider
        // is not counted twice.
        if (!piece || !piece->isSoilPartActive()) continue;
        const OreType ore = piece->soilOreType();
        Log::Info("New Soil Piece Received: {0}", EnumNameOrNumber(ore));
        if (auto* orders = OrdersManager::Existing()) orders->OnSoilRecieved(ore, 1);
        if (auto* tutorial = TutorialManager::Existing();
            tutorial && tutorial->isTutorActive() &&
            tutorial->curTutorStep() == TutorialStepType::GroundDugUpStep)
            StartTask(tutorial->PlayCurrentTutorialStep(TutorialStepType::GroundInProcessorStep));
        piece->DestroyObj();
        ++received_;
    }
    // One sound per look: three pieces taking received_ from 7 to 10 play the clip once.
    if (received_ > before && audioSource && receivedClip) audioSource->PlayOneShot(receivedClip);
}

}  // namespace loam::game
