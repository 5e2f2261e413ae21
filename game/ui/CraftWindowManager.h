#pragma once
// The craft panel beside the bag: one row per recipe of the recipe configuration, made once, and
// re-tested after every write of the bag's slot layout. `isAnyCraftAvailable` tells the bag's
// control whether to show its craft marker. Main thread.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/configs/CraftRecipesConfig.h"
#include "game/ui/CraftRecipyPanelScript.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class InventoryPanelScript;

class CraftWindowManager : public Singleton<CraftWindowManager> {
    LOAM_COMPONENT(CraftWindowManager)
public:
    Ref<Transform> content;
    ObjectTemplate recipyPanel;  // one row: an object with a CraftRecipyPanelScript
    std::shared_ptr<const CraftRecipesConfig> craftRecipesConfig;  // else the shared asset

    std::vector<RecipyData> createdRecipies;
    std::vector<Ref<CraftRecipyPanelScript>> craftRecipies;

    bool isAnyCraftAvailable() const { return isAnyCraftAvailable_; }

    void SetUpCraftPanel();
    void RefreshCraftItemPanels();

public:  // hooks (public so the engine sees which ones a type has)
    void OnStart() override;
    void OnDestroy() override;

private:
    bool isAnyCraftAvailable_ = false;
    Ref<InventoryPanelScript> window_;
};

}  // namespace loam::game
