#pragma once
// A placed placeable object of an item type (a crate, a sign, a flag, a bench): as a lamp, saved in
// the placeable objects' registry under its type until the soil holding it is dug away. Main thread.
#include <string>

#include "game/configs/ItemType.h"
#include "game/world/SavedPlacedObject.h"
#include "game/world/SoilHeldObject.h"

namespace loam::game {

class PermanentObjBaseScript : public SoilHeldObject, public SavedPlacedObject {
    LOAM_COMPONENT(PermanentObjBaseScript)
public:
    ItemType itemType = ItemType::None;

    const std::string& UniqueID() const { return uniqueID_; }
    ItemType GetItemType() const { return itemType; }

    void AddUniqueID();
    void SetExistedID(const std::string& id) override { uniqueID_ = id; }

    void Update() override;

protected:
    void Unregister() override;

private:
    std::string uniqueID_;
};

}  // namespace loam::game
