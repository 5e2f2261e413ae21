#pragma once
// The lookup of the paid tools that stand in the world: each stand asks for its tool's entry at
// scene start and hands it to the buy panel later.
#include <memory>
#include <optional>

#include "game/configs/PaidToolData.h"
#include "game/configs/PaidToolType.h"
#include "game/configs/PaidToolsConfig.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class PaidToolsGeneralManager : public Singleton<PaidToolsGeneralManager> {
    LOAM_COMPONENT(PaidToolsGeneralManager)
public:
    // Set in the scene, else the shared asset.
    std::shared_ptr<const PaidToolsConfig> paidToolsConfig;

    // The first entry of that type, or nothing.
    std::optional<PaidToolData> GetPaidToolData(PaidToolType toolType);
};

}  // namespace loam::game
