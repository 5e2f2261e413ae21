#pragma once
// Names and values of the game's enumerations, for display names, save files and the
// configuration assets. Each enumeration specialises EnumTraits with its type name and its
// values in ascending order of value:
//
//   template <> struct EnumTraits<OreType> {
//       static constexpr std::string_view typeName = "OreType";
//       static constexpr std::array<EnumEntry<OreType>, 6> entries{{{OreType::None, "None"}, ...}};
//   };
//
// and then LOAM_ENUM_JSON(OreType) next to it, which writes the value as its integer and reads
// either the integer or the value's exact name (configuration assets use the names, so that a
// designer reads "GoldenBar" rather than 9). Reading anything else throws a nlohmann JSON
// exception whose text quotes the offending value.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/storage/JsonRecord.h"

namespace loam::game {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumTraits<E>::typeName } -> std::convertible_to<std::string_view>;
    EnumTraits<E>::entries.size();
};

// True when the entries are in strictly ascending order of value (checked where each
// enumeration is declared).
template <NamedEnum E>
constexpr bool EnumEntriesAscending() {
    const auto& entries = EnumTraits<E>::entries;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (!(static_cast<int>(entries[i - 1].value) < static_cast<int>(entries[i].value))) return false;
    }
    return true;
}

template <NamedEnum E>
constexpr std::size_t EnumCount() {
    return EnumTraits<E>::entries.size();
}

// The value's name, or nothing for an integer that names no value.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& entry : EnumTraits<E>::entries) {
        if (entry.value == value) return entry.name;
    }
    return std::nullopt;
}

// The value's name, or its integer as text when it names no value.
template <NamedEnum E>
std::string EnumNameOrNumber(E value) {
    if (auto name = EnumName(value)) return std::string(*name);
    return std::to_string(static_cast<int>(value));
}

// The value of that exact (case-sensitive) name.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumTraits<E>::entries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

// The value of that integer, if the enumeration has one.
template <NamedEnum E>
constexpr std::optional<E> EnumFromInt(long long number) {
    for (const auto& entry : EnumTraits<E>::entries) {
        if (static_cast<long long>(entry.value) == number) return entry.value;
    }
    return std::nullopt;
}

template <NamedEnum E>
E EnumFromJson(const Json& j) {
    std::string typeName(EnumTraits<E>::typeName);
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if (auto value = EnumFromName<E>(text)) return *value;
        throw Json::out_of_range::create(401, "\"" + text + "\" is not a name of " + typeName, &j);
    }
    if (j.is_number_integer()) {
        const auto number = j.get<long long>();
        if (auto value = EnumFromInt<E>(number)) return *value;
        throw Json::out_of_range::create(401, std::to_string(number) + " is not a value of " + typeName, &j);
    }
    throw Json::type_error::create(
        302, "expected a name or an integer of " + typeName + ", found " + j.dump(), &j);
}

}  // namespace loam::game

// JSON conversion of a NamedEnum; use in the enumeration's own namespace.
#define LOAM_ENUM_JSON(Enum)                                \
    inline void to_json(::loam::Json& j, Enum v) {          \
        j = static_cast<int>(v);                            \
    }                                                       \
    inline void from_json(const ::loam::Json& j, Enum& v) { \
        v = ::loam::game::EnumFromJson<Enum>(j);            \
    }
