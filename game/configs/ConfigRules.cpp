/*
 * Walks a configuration record that is already in memory and returns the first broken rule as
 * text, starting with the path of the offending field. Entries are checked in list order, field by
 * field. For treasures and paid tools a pass over the whole list follows, looking for duplicates
 * and gaps, so it runs only once every entry has passed on its own. The helpers return an empty
 * Problem on success, which lets callers chain them with `if (auto p = ...) return p;`. The
 * configs are only read, and nothing is kept between calls.
 */
#include "game/configs/ConfigRules.h"

#include <map>

#include "game/configs/EnumTraits.h"

namespace loam::game {
namespace {

using Problem = std::optional<std::string>;

// Builds the path of one entry with a zero-based index: At("items", 3) gives "items[3]".
std::string At(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

template <class E>
std::string Name(E value) {
    return EnumNameOrNumber(value);
}

// The minimum itself passes. AtLeast("items[2].weight", 0, 1) gives "items[2].weight: must be at
// least 1, is 0".
Problem AtLeast(const std::string& path, int value, int minimum) {
    if (value >= minimum) return std::nullopt;
    return path + ": must be at least " + std::to_string(minimum) + ", is " + std::to_string(value);
}

// Exactly one entry per value of E (but `skip`), found by `typeOf` in `entries`.
template <class E, class Entry, class TypeOf>
Problem OneEntryPerValue(std::string_view list, const std::vector<Entry>& entries, TypeOf typeOf,
                         std::optional<E> skip) {
    // Keeps the index of each value's first entry, so that a duplicate can be reported with both
    // places.
    std::map<E, std::size_t> firstAt;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const E type = typeOf(entries[i]);
        // On a duplicate, emplace leaves the stored element alone and `it` points to it, so
        // it->second is still the first index.
        auto [it, inserted] = firstAt.emplace(type, i);
        if (!inserted) {
            return At(list, i) + ": second entry for " + Name(type) + " (the first is " +
                   At(list, it->second) + ")";
        }
    }
    // The traits list the values in ascending order, so the lowest missing value is the one
    // reported. `skip` only excuses a value from being present; the loop above would still accept
    // one entry of it.
    for (const auto& entry : EnumTraits<E>::entries) {
        if (skip && entry.value == *skip) continue;
        if (!firstAt.contains(entry.value))
            return std::string(list) + ": no entry for " + std::string(entry.name);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ConfigRules::Check(const TreasuresConfig& config) {
    for (std::size_t i = 0; i < config.items.size(); ++i) {
        const TreasureData& item = config.items[i];
        const std::string path = At("items", i);
        // Has to be refused here, because the final pass merely tolerates the absence of None and
        // would let a single None entry through.
        if (item.itemType == ItemType::None) {
            return path + ": None marks an empty slot and takes no catalogue entry";
        }
        if (auto p = AtLeast(path + ".cost", item.cost, 0)) return p;
        if (auto p = AtLeast(path + ".weight", item.weight, 1)) return p;
        if (item.treasureIcon.empty()) return path + ".treasureIcon: an icon name is needed";
    }
    // The enumeration is named explicitly because it cannot be deduced from a plain value, or from
    // nullopt, passed for the optional `skip`.
    return OneEntryPerValue<ItemType>(
        "items", config.items, [](const TreasureData& d) { return d.itemType; }, ItemType::None);
}

std::optional<std::string> ConfigRules::Check(const CraftRecipesConfig& config) {
    for (std::size_t i = 0; i < config.items.size(); ++i) {
        const RecipyData& recipe = config.items[i];
        const std::string path = At("items", i);
        if (recipe.itemToCreate == ItemType::None) return path + ".itemToCreate: None cannot be crafted";
        if (recipe.recipyItems.empty()) return path + ".recipyItems: a recipe needs at least one ingredient";
        for (std::size_t k = 0; k < recipe.recipyItems.size(); ++k) {
            const RecipyItem& line = recipe.recipyItems[k];
            // Nested path, for example "items[2].recipyItems[0]", to which the field name is
            // added.
            const std::string linePath = path + "." + At("recipyItems", k);
            if (line.ingredientItem == ItemType::None) {
                return linePath + ".ingredientItem: None is not an ingredient";
            }
            if (auto p = AtLeast(linePath + ".number", line.number, 1)) return p;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ConfigRules::Check(const PaidToolsConfig& config) {
    for (std::size_t i = 0; i < config.tools.size(); ++i) {
        const PaidToolData& tool = config.tools[i];
        const std::string path = At("tools", i);
        if (tool.icon.empty()) return path + ".icon: an icon name is needed";
        if (auto p = AtLeast(path + ".price", tool.price, 0)) return p;
    }
    // nullopt excuses no value: all tools of the enumeration must be listed.
    return OneEntryPerValue<PaidToolType>(
        "tools", config.tools, [](const PaidToolData& d) { return d.toolType; }, std::nullopt);
}

namespace {
// Shared by the three upgrade tables. Level must have a `price` member; the field that differs per
// table is read through valueOf, and valueName is its name in the message.
template <class Level, class ValueOf>
Problem CheckLevels(std::string_view list, const std::vector<Level>& levels, std::string_view valueName,
                    ValueOf valueOf) {
    // Tested separately because the loop would pass an empty table, whose highest level (count
    // minus 1) would be -1.
    if (levels.empty()) return std::string(list) + ": at least one level (level 0) is needed";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string path = At(list, i);
        if (auto p = AtLeast(path + "." + std::string(valueName), valueOf(levels[i]), 1)) return p;
        // Entry 0 is held to the same rule, although its price is never charged.
        if (auto p = AtLeast(path + ".price", levels[i].price, 0)) return p;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> ConfigRules::Check(const ParametersUpgradeConfig& config) {
    if (auto p = AtLeast("refillBatteryPrice", config.refillBatteryPrice, 0)) return p;
    if (auto p = AtLeast("refillHealthPrice", config.refillHealthPrice, 0)) return p;
    if (auto p = AtLeast("lampPrice", config.lampPrice, 0)) return p;
    if (auto p = AtLeast("dynamitePrice", config.dynamitePrice, 0)) return p;
    if (auto p = AtLeast("priceOf10NewSlots", config.priceOf10NewSlots, 0)) return p;
    if (auto p = CheckLevels("ShovelUpgradeParameters", config.ShovelUpgradeParameters, "newRadiusInSm",
                             [](const ShovelUpgradeParameters& l) { return l.newRadiusInSm; })) {
        return p;
    }
    if (auto p =
            CheckLevels("BatteryUpgradeParameters", config.BatteryUpgradeParameters, "newBatteryDigTimes",
                        [](const BatteryUpgradeParameters& l) { return l.newBatteryDigTimes; })) {
        return p;
    }
    return CheckLevels("InventoryUpgradeParameters", config.InventoryUpgradeParameters, "newInventorySpace",
                       [](const InventoryUpgradeParameters& l) { return l.newInventorySpace; });
}

std::optional<std::string> ConfigRules::Check(const OrdersConfig& config) {
    for (std::size_t i = 0; i < config.orders.size(); ++i) {
        const OrderData& order = config.orders[i];
        const std::string path = At("orders", i);
        if (auto p = AtLeast(path + ".NeededReputationLVL", order.NeededReputationLVL, 0)) return p;
        if (order.NeededOre == OreType::None) return path + ".NeededOre: no soil piece carries None";
        if (auto p = AtLeast(path + ".NeededNumber", order.NeededNumber, 1)) return p;
        if (order.OrderDescription.empty()) return path + ".OrderDescription: the customer's text is needed";
        if (auto p = AtLeast(path + ".MoneyReward", order.MoneyReward, 0)) return p;
        if (auto p = AtLeast(path + ".ReputationReward", order.ReputationReward, 0)) return p;
    }
    // Negative levels were refused above, so this counts the orders whose level is exactly 0. An
    // empty pool also ends here, with a count of 0.
    if (config.CountOfferedAtLevel(0) == 0) return std::string("orders: no order is offered at level 0");
    return std::nullopt;
}

std::optional<std::string> ConfigRules::Check(const ReputationLVLsConfig& config) {
    // Thresholds are judged one by one, not against each other: 100 followed by 50 passes.
    for (std::size_t i = 0; i < config.ReputationLVLs.size(); ++i) {
        if (auto p = AtLeast(At("ReputationLVLs", i), config.ReputationLVLs[i], 1)) return p;
    }
    return std::nullopt;
}

}  // namespace loam::game
