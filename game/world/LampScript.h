#pragma once
// A placed lamp: a point light in the caves (the light is a child of the template), standing where
// it was put and saved in the lamps' registry until the soil holding it is dug away; then it
// breaks (effect, hidden) and leaves the registry for good. Tested every frame (one sphere check
// and, while not touching, one ray down). Main thread.
#include <string>

#include "game/world/SavedPlacedObject.h"
#include "game/world/SoilHeldObject.h"

namespace loam::game {

class LampScript : public SoilHeldObject, public SavedPlacedObject {
    LOAM_COMPONENT(LampScript)
public:
    const std::string& UniqueID() const { return uniqueID_; }

    // Right after the placing code spawned the lamp: a new id (when it has none) and registered
    // with the lamps' registry, which saves.
    void AddUniqueID();
    // The id it was saved under (restored at load; not registered again).
    void SetExistedID(const std::string& id) override { uniqueID_ = id; }

    void Update() override;

protected:
    void Unregister() override;

private:
    std::string uniqueID_;
};

}  // namespace loam::game
