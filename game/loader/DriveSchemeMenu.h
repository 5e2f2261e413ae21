#pragma once
// The drive-scheme setting: a button that opens a small chooser with one button per scheme; a
// choice switches the panels (DriveControllersManager::TurnController) and closes the chooser. The
// button of the current scheme is tinted. The choice is not saved.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace loam::game {

class DriveSchemeMenu : public Component {
    LOAM_COMPONENT(DriveSchemeMenu)
public:
    Ref<Button> openButton;
    Ref<GameObject> chooser;
    std::vector<Ref<Button>> schemeButtons;  // in ControllerType order
    Color chosenColor{0.85f, 0.52f, 0.06f, 1};
    Color otherColor{0.2f, 0.23f, 0.3f, 0.95f};

    void Choose(int index);
    void SetOpen(bool open);

    void OnStart() override;
    void OnDestroy() override;

private:
    void Highlight();
    std::vector<std::pair<Ref<Button>, SubscriptionId>> clicks_;
};

}  // namespace loam::game
