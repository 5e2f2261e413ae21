/*
 * Connects button clicks to the scheme switch and tints the buttons to match. OnStart subscribes
 * each button present and records it with its id in clicks_, the list OnDestroy walks to undo
 * them. A choice goes to the manager first; the chooser closes and the tint is redone only once
 * the switch has succeeded.
 */
#include "game/loader/DriveSchemeMenu.h"

#include "engine/core/Log.h"
#include "game/loader/DriveControllersManager.h"
#include "game/utils/ArgumentOutOfRangeError.h"

namespace loam::game {

void DriveSchemeMenu::OnStart() {
    // Toggles on the chooser's own active state, so no separate open flag can drift from it.
    if (openButton)
        clicks_.emplace_back(openButton, openButton->onClick.Subscribe(
                                             [this] { SetOpen(!(chooser && chooser->activeSelf())); }, this));
    for (size_t i = 0; i < schemeButtons.size(); ++i)
        if (schemeButtons[i])
            clicks_.emplace_back(schemeButtons[i], schemeButtons[i]->onClick.Subscribe(
                                                       [this, i] { Choose(static_cast<int>(i)); }, this));
    SetOpen(false);
    Highlight();
}

void DriveSchemeMenu::OnDestroy() {
    for (auto& [button, id] : clicks_)
        if (button) button->onClick.Unsubscribe(id);
    clicks_.clear();
}

void DriveSchemeMenu::Choose(int index) {
    DriveControllersManager* m = DriveControllersManager::Instance();
    if (!m) return;
    try {
        m->TurnController(index);
    } catch (const ArgumentOutOfRangeError& e) {
        Log::Error("{0} (parameter '{1}')", e.what(), e.paramName());
        // A refused index leaves the chooser open and the tint as it was.
        return;
    }
    SetOpen(false);
    Highlight();
}

void DriveSchemeMenu::SetOpen(bool open) {
    if (chooser && chooser->activeSelf() != open) chooser->SetActive(open);
}

void DriveSchemeMenu::Highlight() {
    DriveControllersManager* m = DriveControllersManager::Instance();
    // With no manager, -1 matches no button and all of them get otherColor.
    const int current = m ? static_cast<int>(m->curController) : -1;
    for (size_t i = 0; i < schemeButtons.size(); ++i)
        if (Button* b = schemeButtons[i].Get())
            if (Image* img = b->image())
                img->color = static_cast<int>(i) == current ? chosenColor : otherColor;
}

}  // namespace loam::game
