#pragma once
// Save records and configuration assets as JSON.
//
// LOAM_RECORD(Type, field1, field2, ...) gives a plain struct JSON conversion with the keys =
// the field names, written in the order listed (declaration order, by convention), through
// nlohmann's ordered_json. Reading:
// - a key that is missing keeps the field's default (an older file without a later field);
//   an object with none of the record's keys is not this record and is refused;
// - unknown keys are ignored;
// - a value that does not fit its field exactly is refused (nlohmann::json::exception, which
//   the loaders treat as a damaged file): a number out of the field's range, a fraction for
//   an integer, a boolean for a number or a number for a boolean, null for anything but a
//   std::optional (or a floating-point field, where it stands for a NaN written as null).
// Enumerations convert as their integer values (within the underlying type's range) unless the
// owner writes its own conversion (which is then used).
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace loam {
using Json = nlohmann::ordered_json;

namespace json_detail {

[[noreturn]] inline void Refuse(const Json& j, const char* what) {
    throw Json::type_error::create(302, std::string("value does not fit: ") + what, &j);
}

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename I>
I IntegerOf(const Json& j) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) Refuse(j, "integer out of range");
        return static_cast<I>(u);
    }
    if (j.is_number_integer()) {
        const auto s = j.get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                s > static_cast<int64_t>(std::numeric_limits<I>::max()))
                Refuse(j, "integer out of range");
        } else {
            if (s < 0) Refuse(j, "negative value for an unsigned field");
        }
        return static_cast<I>(s);
    }
    Refuse(j, "expected an integer");
}

// Reads `j` into `v` refusing any value that does not fit exactly (see the file comment).
template <typename T>
void StrictGet(const Json& j, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Refuse(j, "expected true or false");
        v = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        // The enumeration's own conversion (names, known values) or nlohmann's integer one.
        if (j.is_null() || j.is_boolean() || j.is_number_float()) Refuse(j, "expected an enumeration value");
        if (j.is_number()) (void)IntegerOf<std::underlying_type_t<T>>(j);
        j.get_to(v);
    } else if constexpr (std::is_integral_v<T>) {
        v = IntegerOf<T>(j);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_null()) return;  // a NaN is written as null
        if (!j.is_number()) Refuse(j, "expected a number");
        const double d = j.get<double>();
        if constexpr (sizeof(T) < sizeof(double)) {
            if (d > std::numeric_limits<T>::max() || d < std::numeric_limits<T>::lowest())
                Refuse(j, "number out of range");
        }
        v = static_cast<T>(d);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        typename T::value_type inner{};
        StrictGet(j, inner);
        v = std::move(inner);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Refuse(j, "expected an array");
        T out;
        out.reserve(j.size());
        for (const auto& e : j) {
            typename T::value_type item{};
            StrictGet(e, item);
            out.push_back(std::move(item));
        }
        v = std::move(out);
    } else {
        if (j.is_null()) Refuse(j, "null");
        j.get_to(v);
    }
}

}  // namespace json_detail
}  // namespace loam

#define LOAM_JSON_TO(field) j[#field] = v.field;
#define LOAM_JSON_FROM(field)                         \
    if (auto it = j.find(#field); it != j.end()) {    \
        ::loam::json_detail::StrictGet(*it, v.field); \
        ++found;                                      \
    }

#define LOAM_RECORD(Type, ...)                                                                 \
    inline void to_json(::loam::Json& j, const Type& v) {                                      \
        j = ::loam::Json::object();                                                            \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LOAM_JSON_TO, __VA_ARGS__))                   \
    }                                                                                          \
    inline void from_json(const ::loam::Json& j, Type& v) {                                    \
        if (!j.is_object())                                                                    \
            throw ::loam::Json::type_error::create(302, "expected an object for " #Type, &j);  \
        int found = 0;                                                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LOAM_JSON_FROM, __VA_ARGS__))                 \
        if (found == 0) throw ::loam::Json::out_of_range::create(403, "no key of " #Type, &j); \
    }
