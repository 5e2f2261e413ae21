#pragma once
// The loading bar shown when play starts: the slider runs from 0 to 1 in loadDuration seconds
// (the tweens' default ease) with the percentage beside it, then the loading panel hides. Nothing
// is loaded: the bar only covers the first seconds of play.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace loam::game {

class FakeLoadingPanel : public Component {
    LOAM_COMPONENT(FakeLoadingPanel)
public:
    // Set in the scene.
    Ref<Slider> loadingSlider;  // 0 to 1
    Ref<Text> progressText;
    Ref<GameObject> loadingPanel;
    float loadDuration = 3;  // seconds

    // Runs the bar and shows this panel's own object.
    void StartLoadingScene();
    void StartFakeLoading();

    // "<percent>%": the value × 100 rounded to the nearest integer, halves to the even neighbour
    // (0.125 gives "12%", 0.135 gives "14%").
    static std::string ProgressText(float sliderValue);

private:
    Tween loading_;
};

}  // namespace loam::game
