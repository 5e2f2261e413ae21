#include "game/utils/EnumHelper.h"

namespace loam::game {
namespace {
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
}  // namespace

std::string EnumHelper::InsertBlanks(std::string_view name) {
    std::string out;
    out.reserve(name.size() + name.size() / 2);
    for (std::size_t i = 0; i < name.size(); ++i) {
        out += name[i];
        if (i + 1 < name.size() && IsLower(name[i]) && IsUpper(name[i + 1])) {
            // A match is a lower-case letter and the upper-case one after it; the next match can
            // only start after that upper-case letter.
            out += ' ';
            out += name[++i];
        }
    }
    return out;
}

std::string EnumHelper::GetFormattedEnumName(ItemType treasureType) {
    return InsertBlanks(EnumNameOrNumber(treasureType));
}

std::string EnumHelper::GetFormattedEnumName(PaidToolType toolType) {
    return InsertBlanks(EnumNameOrNumber(toolType));
}

}  // namespace loam::game
