/*
 * Looks up a tool's entry by type, fetching the shared config on first use when the scene set
 * none.
 */
#include "game/managers/PaidToolsGeneralManager.h"

#include "game/configs/ConfigAssets.h"

namespace loam::game {

std::optional<PaidToolData> PaidToolsGeneralManager::GetPaidToolData(PaidToolType toolType) {
    if (!paidToolsConfig) paidToolsConfig = ConfigAssets::Get<PaidToolsConfig>();
    if (const PaidToolData* entry = paidToolsConfig->Find(toolType)) return *entry;
    return std::nullopt;
}

}  // namespace loam::game
