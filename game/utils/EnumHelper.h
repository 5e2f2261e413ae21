#pragma once
// Display names of enumeration values: the value's name with a blank between every lower-case
// letter and the upper-case letter after it ("GoatSkull" -> "Goat Skull", "BundleOfWires" ->
// "Bundle Of Wires", "TNTBarrel" stays "TNTBarrel"). A value without a name shows its integer.
#include <string>
#include <string_view>

#include "game/configs/ItemType.h"
#include "game/configs/PaidToolType.h"

namespace loam::game {

class EnumHelper {
public:
    static std::string GetFormattedEnumName(ItemType treasureType);
    static std::string GetFormattedEnumName(PaidToolType toolType);

    // Inserts a blank into every non-overlapping match of ([a-z])([A-Z]) (ASCII letters only).
    static std::string InsertBlanks(std::string_view name);
};

}  // namespace loam::game
