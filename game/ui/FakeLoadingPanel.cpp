/*
 * Drives a slider, a percentage text and a panel from one tween, whose update step copies the
 * slider's value into the text and whose end hides the panel. The tween is linked to this object,
 * and a new start replaces it.
 */
#include "game/ui/FakeLoadingPanel.h"

#include <cfenv>
#include <cmath>

#include "engine/tween/Tweens.h"

namespace loam::game {

std::string FakeLoadingPanel::ProgressText(float sliderValue) {
    // nearbyint rounds in the current mode, which the program never changes from to-nearest-even.
    const float percent = std::nearbyint(sliderValue * 100.0f);
    return std::to_string(static_cast<int>(percent)) + "%";
}

void FakeLoadingPanel::StartLoadingScene() {
    StartFakeLoading();
    gameObject().SetActive(true);
}

void FakeLoadingPanel::StartFakeLoading() {
    if (loadingPanel) loadingPanel->SetActive(true);
    if (loadingSlider) loadingSlider->SetValue(0);
    if (progressText) progressText->text = "0%";
    // Stops a run still in progress, so that two tweens never write the same slider.
    loading_.Kill();
    // The callbacks hold their own Refs and test them at each call, so they never reach through
    // this panel's members.
    Ref<Slider> slider = loadingSlider;
    Ref<Text> text = progressText;
    Ref<GameObject> panel = loadingPanel;
    loading_ = Tweens::Value([slider] { return slider ? slider->value() : 1.0f; },
                             [slider](float v) {
                                 if (slider) slider->SetValue(v);
                             },
                             1.0f, loadDuration)
                   .SetLink(&gameObject())
                   .OnUpdate([slider, text] {
                       if (slider && text) text->text = ProgressText(slider->value());
                   })
                   .OnComplete([panel] {
                       if (panel) panel->SetActive(false);
                   });
}

}  // namespace loam::game
