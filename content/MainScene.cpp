#include "content/MainScene.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/configs/ConfigAssets.h"
#include "game/configs/ReputationLVLsConfig.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/ReputationManager.h"
#include "game/ui/CurMoneyPanelScript.h"
#include "game/ui/CurReputationPanelScript.h"

namespace loam::content {

using namespace loam::game;

void BuildMainScene(Engine& engine) {
    Scene& scene = engine.scene();

    GameObject* managers = scene.CreateObject("Managers");
    managers->AddComponent<CurrencyManager>();
    managers->AddComponent<ReputationManager>()->reputationLVLs = ConfigAssets::Get<ReputationLVLsConfig>();

    // Status labels: present from the start so the managers find them.
    GameObject* moneyPanel = scene.CreateObject("CurMoneyPanel");
    GameObject* moneyText = scene.CreateObject("CurMoneyText", &moneyPanel->transform());
    moneyPanel->AddComponent<CurMoneyPanelScript>()->curMoneyText = moneyText->AddComponent<Text>();

    GameObject* repPanel = scene.CreateObject("CurReputationPanel");
    GameObject* repSlider = scene.CreateObject("ReputationSlider", &repPanel->transform());
    GameObject* repText = scene.CreateObject("ReputationText", &repPanel->transform());
    auto* rep = repPanel->AddComponent<CurReputationPanelScript>();
    rep->sliderImage = repSlider->AddComponent<Image>();
    rep->reputationText = repText->AddComponent<Text>();

    Log::Info("Main scene built with {0} objects", scene.objectCount());
}

}  // namespace loam::content
