#include "game/world/PaidToolInteractionObject.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/managers/PaidToolsGeneralManager.h"
#include "game/utils/EnumHelper.h"
#include "game/world/WindowStandIn.h"

namespace loam::game {

void PaidToolInteractionObject::OnStart() {
    if (auto* tools = PaidToolsGeneralManager::Instance())
        paidToolData = tools->GetPaidToolData(paidToolType);
    // Reached both when the manager is absent and when it has no entry; Interact then does
    // nothing.
    if (!paidToolData)
        Log::Warning("{0}: the paid tools list has no {1}", gameObject().name,
                     EnumHelper::GetFormattedEnumName(paidToolType));
}

void PaidToolInteractionObject::Interact() {
    if (!paidToolData) return;
    if (!buyPanelRequested.empty()) {
        buyPanelRequested.Invoke(*paidToolData);
        return;
    }
    WindowStandIn(*this, "buy",
                  fmt::format("{0}: {1}", EnumHelper::GetFormattedEnumName(paidToolType),
                              PriceText(paidToolData->price)));
}

}  // namespace loam::game
