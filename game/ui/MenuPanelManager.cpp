/*
 * Starts the loading scene, then hides the menu; an unset reference skips only its own step.
 */
#include "game/ui/MenuPanelManager.h"

namespace loam::game {

void MenuPanelManager::StartGame() {
    if (LoaderPanel) LoaderPanel->StartLoadingScene();
    if (MenuPanel) MenuPanel->SetActive(false);
}

}  // namespace loam::game
