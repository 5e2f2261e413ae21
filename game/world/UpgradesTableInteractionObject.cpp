/*
 * Raises an event for the upgrades window, or, when nobody subscribes, builds one line of text
 * from the upgrade levels and passes it to WindowStandIn.
 */
#include "game/world/UpgradesTableInteractionObject.h"

#include <fmt/format.h>

#include "game/managers/ParameterUpgradesManager.h"
#include "game/world/WindowStandIn.h"

namespace loam::game {

void UpgradesTableInteractionObject::Interact() {
    if (!upgradesPanelRequested.empty()) {
        upgradesPanelRequested.Invoke();
        return;
    }
    auto* upgrades = ParameterUpgradesManager::Instance();
    if (!upgrades) return;
    // LevelIndex counts from 0, hence the 1 added: index 1 of 5 reads "shovel 2/5" and then the
    // next price, or "top" when there is none.
    const auto line = [upgrades](const char* name, UpgradeParameters p) {
        const auto price = upgrades->NextLevelPrice(p);
        return fmt::format("{0} {1}/{2} {3}", name, upgrades->LevelIndex(p) + 1, upgrades->LevelCount(p),
                           price ? "next " + PriceText(*price) : std::string("top"));
    };
    WindowStandIn(
        *this, "upgrades",
        fmt::format("Upgrades: {0}, {1}, {2}", line("shovel", UpgradeParameters::Shovel),
                    line("battery", UpgradeParameters::Battery), line("bag", UpgradeParameters::Inventory)));
}

}  // namespace loam::game
