#include "game/loader/DriveControllersManager.h"

#include "game/loader/DriveControlPanel.h"

namespace loam::game {

void DriveControllersManager::TurnController(int index) {
    // The scheme first: an index outside the enumeration must not leave a panel shown that no
    // scheme stands for.
    const ControllerType chosen = GetEnumValueByIndex<ControllerType>(index);
    for (size_t i = 0; i < controllers.size(); ++i)
        if (GameObject* panel = controllers[i].Get()) panel->SetActive(static_cast<int>(i) == index);
    curController = chosen;
}

DriveControlPanel* DriveControllersManager::CurrentPanel() const {
    const size_t i = static_cast<size_t>(curController);
    if (i >= controllers.size()) return nullptr;
    GameObject* panel = controllers[i].Get();
    return panel && panel->activeInHierarchy() ? panel->GetComponent<DriveControlPanel>() : nullptr;
}

}  // namespace loam::game
