#pragma once
// The start menu: its start control (bound in the scene) calls StartGame, which runs the loading
// bar and hides the menu.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/FakeLoadingPanel.h"

namespace loam::game {

class MenuPanelManager : public Component {
    LOAM_COMPONENT(MenuPanelManager)
public:
    Ref<FakeLoadingPanel> LoaderPanel;  // set in the scene
    Ref<GameObject> MenuPanel;          // set in the scene

    void StartGame();
};

}  // namespace loam::game
