#pragma once
// Enumeration values by position: the values of T in ascending order of value, and the one at
// `index`. This is the game's only operation that throws: an index below 0 or not below the
// number of values throws ArgumentOutOfRangeError (a std::out_of_range) on the argument "index".
// The two flavours differ only in their message; the drive-control manager uses the first, the
// tutorial the second.
#include <string>

#include "game/configs/EnumTraits.h"
#include "game/utils/ArgumentOutOfRangeError.h"

namespace loam::game {

class EnumByIndex {
public:
    static constexpr const char* kGivenEnumMessage = "Index is out of range for the given enum.";
    static constexpr const char* kEnumValuesMessage = "Index is out of range for the enum values.";

    template <NamedEnum T>
    static T GetEnumValueByIndex(int index) {
        return At<T>(index, kGivenEnumMessage);
    }
    template <NamedEnum T>
    static T GetEnumByIndex(int index) {
        return At<T>(index, kEnumValuesMessage);
    }

private:
    template <NamedEnum T>
    static T At(int index, const char* message) {
        static_assert(EnumEntriesAscending<T>(), "EnumTraits entries must be in ascending order of value");
        const auto& entries = EnumTraits<T>::entries;
        if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
            throw ArgumentOutOfRangeError("index", message);
        }
        return entries[static_cast<std::size_t>(index)].value;
    }
};

}  // namespace loam::game
