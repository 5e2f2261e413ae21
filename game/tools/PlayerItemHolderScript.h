#pragma once
// What the player holds: exactly one of `toolsInHand` is switched on, the shovel (type None) or
// the tool of the item chosen in the tool bar, which the holder follows (itemToHoldChosen). An item
// that no tool stands for puts the shovel in hand, so that the use button never works a tool that
// is no longer shown. Main thread.
#include <vector>

#include "engine/core/Event.h"
#include "game/configs/TreasureData.h"
#include "game/tools/ToolInHandScript.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class PlayerItemHolderScript : public Singleton<PlayerItemHolderScript> {
    LOAM_COMPONENT(PlayerItemHolderScript)
public:
    std::vector<Ref<ToolInHandScript>> toolsInHand;

    const TreasureData* lastHoldedItemData() const { return hasLast_ ? &last_ : nullptr; }
    ToolInHandScript* curUsingToolInHand() const { return cur_.Get(); }

    void ChangeItemInHand(const TreasureData& item);
    void ChangeItemInHand();
    void UseToolInHand();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    TreasureData last_;
    bool hasLast_ = false;
    Ref<ToolInHandScript> cur_;
    SubscriptionId chosen_ = 0;
};

}  // namespace loam::game
