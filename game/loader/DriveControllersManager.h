#pragma once
// The single instance that switches between the drive-control schemes: one panel per
// ControllerType value in `controllers`, in the enumeration's order. The choice lives for the
// run only (it is not saved).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/loader/ControllerType.h"
#include "game/utils/EnumByIndex.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class DriveControlPanel;

class DriveControllersManager : public Singleton<DriveControllersManager> {
    LOAM_COMPONENT(DriveControllersManager)
public:
    ControllerType curController = ControllerType::Control1;
    std::vector<Ref<GameObject>> controllers;  // set in the scene, in ControllerType order

    // Shows the panel at `index` and hides the others, and makes its scheme the current one.
    // The index is checked first: one outside the enumeration throws ArgumentOutOfRangeError
    // ("index", "Index is out of range for the given enum.") and changes nothing.
    void TurnController(int index);

    template <NamedEnum T>
    static T GetEnumValueByIndex(int index) {
        return EnumByIndex::GetEnumValueByIndex<T>(index);
    }

    // The panel of the current scheme (null when its object is missing or has no panel).
    DriveControlPanel* CurrentPanel() const;
};

}  // namespace loam::game
