#pragma once
// A treasure as an interaction object (type Treasure): selectable only once dug out, picked up by
// Interact. The pick-up asks the bag first (the same room rule as the targeting's offer): when the
// treasure does not fit, the player is told "You out of space in bag, sell items you found" and
// nothing changes; otherwise the treasure is recorded as collected, put into the bag (the gate key
// is recorded instead) and its object destroyed (hidden at once during the tutorial).
#include "engine/core/Ref.h"
#include "game/world/DiggableObject.h"
#include "game/world/InteractionObjectBase.h"
#include "game/world/TreasureIdentifier.h"
#include "game/world/TreasureScript.h"

namespace loam::game {

class TreasureInteractionObject : public InteractionObjectBase {
    LOAM_COMPONENT(TreasureInteractionObject)
public:
    static constexpr const char* kNoRoomMessage = "You out of space in bag, sell items you found";

    Ref<TreasureScript> treasureScript;          // found at creation on the same object
    Ref<DiggableObject> diggableObjectManager;   // set in the scene; none: the treasure lies free
    Ref<TreasureIdentifier> treasureIdentifier;  // found at creation on the same object

    bool isBuried() const { return diggableObjectManager && diggableObjectManager->isBuried(); }
    int GetTreasureWeight() const { return treasureScript ? treasureScript->TreasureWeight() : 0; }

    bool IsSelectable() const override { return !isBuried(); }
    bool IsBuried() const override { return isBuried(); }
    int PickUpWeight() const override { return GetTreasureWeight(); }
    // True when the bag has room for it now (the gate key always fits: it is not carried).
    bool FitsIntoTheBag() const;

    void Interact() override;

    void OnCreate() override;
};

}  // namespace loam::game
