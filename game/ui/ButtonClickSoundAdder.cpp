/*
 * Checks the clip and the player once, then hangs a play-once listener on the click event of the
 * buttons it finds.
 */
#include "game/ui/ButtonClickSoundAdder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ui/OneShotSoundPlayer.h"

namespace loam::game {

void ButtonClickSoundAdder::OnCreate() {
    if (clickSound.empty() || !dynamic_cast<OneShotSoundPlayer*>(audioSource.Get())) {
        Log::Error("{0}", kNotAssignedMessage);
        return;
    }
    for (Canvas* canvas : gameObject().scene().FindAll<Canvas>(true))
        for (Button* button : canvas->gameObject().GetComponentsInChildren<Button>(true))
            AddClickSound(*button);
}

void ButtonClickSoundAdder::AddClickSound(Button& button) {
    // The listener holds its own copies of the reference and the clip name, so it never touches
    // this component; the player is looked up again at each click.
    button.onClick.Subscribe([source = audioSource, clip = clickSound] {
        if (auto* player = dynamic_cast<OneShotSoundPlayer*>(source.Get())) player->PlayOneShot(clip);
    });
}

}  // namespace loam::game
