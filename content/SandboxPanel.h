#pragma once
// The sandbox's control panel: the mode button switches the digger between digging and adding
// ground, the slider sets the brush radius (metres), and the status label shows the number of
// changes and where the camera is.
#include "content/SandboxDigger.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace loam::content {

class SandboxPanel : public Component {
    LOAM_COMPONENT(SandboxPanel)
public:
    Ref<SandboxDigger> digger;
    Ref<Button> modeButton;
    Ref<Text> modeLabel;
    Ref<Slider> brushSlider;
    Ref<Text> brushLabel;
    Ref<Text> status;

    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ToggleMode();
    void SetBrush(float radius);
    void Refresh();
    SubscriptionId clickSubscription_ = 0, sliderSubscription_ = 0;
};

}  // namespace loam::content
