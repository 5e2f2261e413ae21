#pragma once
// The reputation label: a bar filled with the progress within the level and "LVL <n>" with the
// level counted from 1. It follows ReputationManager::reputationChanged from its creation and
// refreshes itself at its own scene start; RefreshPanel reads the manager at any other time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class ReputationManager;

class CurReputationPanelScript : public Singleton<CurReputationPanelScript> {
    LOAM_COMPONENT(CurReputationPanelScript)
public:
    Ref<Image> sliderImage;    // set in the scene; filled from 0 to 1
    Ref<Text> reputationText;  // set in the scene

    void RefreshPanel();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Show(const ReputationManager& reputation);
};

}  // namespace loam::game
