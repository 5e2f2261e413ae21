#include "game/world/TreasureInteractionObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/AtomicAction.h"
#include "game/managers/TutorialManager.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/utils/PlayerNotices.h"
#include "game/world/HiddenTreasuresManager.h"

namespace loam::game {

void TreasureInteractionObject::OnCreate() {
    interactionObjType = ::loam::game::InteractionObjType::Treasure;
    if (!treasureScript) treasureScript = gameObject().GetComponent<TreasureScript>();
    if (!treasureIdentifier) treasureIdentifier = gameObject().GetComponent<TreasureIdentifier>();
    if (!diggableObjectManager) diggableObjectManager = gameObject().GetComponent<DiggableObject>();
}

bool TreasureInteractionObject::FitsIntoTheBag() const {
    if (treasureScript && treasureScript->TreasureType() == ItemType::KalitkaKey) return true;
    const auto* bag = PlayerInventoryScript::Instance();
    return bag && bag->HasRoomForWeight(GetTreasureWeight());
}

void TreasureInteractionObject::Interact() {
    if (isBuried() || !treasureScript) return;
    if (treasureScript->TreasureType() == ItemType::None) {
        Log::Warning("Treasure {0} has no item type and cannot be picked up", gameObject().name);
        return;
    }
    auto* bag = PlayerInventoryScript::Instance();
    if (!bag || !FitsIntoTheBag()) {
        PlayerNotices::Show(kNoRoomMessage, 0);
        return;
    }
    {
        // The collected record and the bag (or the key's record) change as one: a kill at any
        // moment leaves the treasure in the ground and not in the bag, or collected and in the bag.
        AtomicAction pickUp("pick up treasure");
        if (auto* hidden = HiddenTreasuresManager::Instance())
            hidden->OnTreasureCollected(treasureIdentifier.Get());
        // The room test above and a real item type: the bag takes it.
        bag->AddTreasureToInventory(*treasureScript, 1);
        (void)pickUp.Commit();  // a failure is logged, reported to StorageHealth and replayed later
    }
    Deselect();
    // Looked up, not created: a scene without a tutorial has none.
    if (auto* tutorial = gameObject().scene().FindFirst<TutorialManager>();
        tutorial && tutorial->isTutorActive())
        gameObject().SetActive(false);
    treasureScript->DestroyTreasure();
}

}  // namespace loam::game
