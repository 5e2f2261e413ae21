#pragma once
// What a treasure is: its item type (set in the scene) and that type's catalogue entry (looked up
// at creation in the shared item catalogue). Read by the bag (type and weight), the targeting
// (weight) and the computer (cost).
//
// Kept in its header (no link to the world library) because the bag, which sits below the world
// objects, reads it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/configs/ConfigAssets.h"
#include "game/configs/EnumTraits.h"
#include "game/configs/ItemType.h"
#include "game/configs/TreasuresConfig.h"

namespace loam::game {

class TreasureScript : public Component {
    LOAM_COMPONENT(TreasureScript)
public:
    ItemType treasureType = ItemType::None;  // set in the scene
    // The item catalogue; the shared asset unless the scene set one.
    std::shared_ptr<const TreasuresConfig> treasuresConfig;
    // The catalogue entry of treasureType, or null when the catalogue has none.
    const TreasureData* treasureData = nullptr;

    ItemType TreasureType() const { return treasureType; }
    // Sale price and weight of one item; 0 without a catalogue entry.
    int TreasureCost() const { return treasureData ? treasureData->cost : 0; }
    int TreasureWeight() const { return treasureData ? treasureData->weight : 0; }

    // Destroys the treasure's scene object (at the end of the frame).
    void DestroyTreasure() { gameObject().scene().Destroy(&gameObject()); }

    void OnCreate() override {
        if (!treasuresConfig) treasuresConfig = ConfigAssets::Get<TreasuresConfig>();
        treasureData = treasuresConfig->Find(treasureType);
        if (!treasureData)
            Log::Warning(
                "Treasure {0} is {1}, which the item catalogue does not list: it has no weight or cost",
                gameObject().name, EnumNameOrNumber(treasureType));
    }
};

}  // namespace loam::game
