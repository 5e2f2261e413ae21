#pragma once
// Gives every button a click sound: at creation, every button under every canvas of the scene
// (active or not, inactive buttons included) gets a click listener that plays clickSound once on
// audioSource. A button under two nested canvases is found twice and plays the sound twice.
// Buttons made later (spawned cards) get no sound.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace loam::game {

class ButtonClickSoundAdder : public Component {
    LOAM_COMPONENT(ButtonClickSoundAdder)
public:
    static constexpr const char* kNotAssignedMessage = "ClickSound or AudioSource not assigned!";

    std::string clickSound;      // the clip's name; set in the scene
    Ref<Component> audioSource;  // a component that is a OneShotSoundPlayer; set in the scene

    void AddClickSound(Button& button);

protected:
    void OnCreate() override;
};

}  // namespace loam::game
