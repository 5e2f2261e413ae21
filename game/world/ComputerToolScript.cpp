#include "game/world/ComputerToolScript.h"

#include <fmt/format.h>

#include "game/player/PlayerInventoryScript.h"
#include "game/world/WindowStandIn.h"

namespace loam::game {

void ComputerToolScript::OpenAndSetUpComputerWindow() {
    auto* bag = PlayerInventoryScript::Instance();
    // Used when there is no bag, so that subscribers still receive a valid, empty map.
    static const ItemCountMap kNothing;
    const ItemCountMap& content = bag ? bag->collectedTreasures : kNothing;
    if (!computerWindowRequested.empty()) {
        computerWindowRequested.Invoke(content);
        return;
    }
    long long items = 0, worth = 0;
    for (const auto& [type, count] : content) {
        items += count;
        // A type without data counts as a find but adds no worth: 2 at a cost of 10 and 3 without
        // data give 5 finds worth $20.
        if (bag && bag->treasuresConfig)
            if (const TreasureData* data = bag->treasuresConfig->Find(type))
                worth += static_cast<long long>(data->cost) * count;
    }
    WindowStandIn(*this, "computer",
                  items == 0 ? std::string("Computer: your bag is empty")
                             : fmt::format("Computer: {0} finds in the bag, worth ${1}", items, worth));
}

}  // namespace loam::game
