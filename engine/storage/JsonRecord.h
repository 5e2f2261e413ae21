#pragma once
// Save records and configuration assets as JSON.
//
// LOAM_RECORD(Type, field1, field2, ...) gives a plain struct JSON conversion with the keys =
// the field names, written in the order listed (declaration order, by convention), through
// nlohmann's ordered_json. Reading is tolerant the way save files need: a key that is missing
// keeps the field's default; unknown keys are ignored; a key of the wrong type throws
// nlohmann::json::exception, which the loaders turn into a "cannot be parsed" error. Numbers are
// read strictly: an integer field takes only a JSON integer within its range (not true, 2.5 or
// 4294967297, which nlohmann would convert silently or with undefined behaviour), a floating
// field any JSON number, a bool field only true or false.
// Enumerations convert as their integer values unless the owner writes its own conversion.
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace loam {
using Json = nlohmann::ordered_json;

// One field of a record from its JSON value (see above); other types convert as nlohmann does.
template <typename T>
void ReadRecordField(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean())
            throw Json::type_error::create(302, "expected true or false, found " + j.dump(), &j);
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            const auto n = j.get<Json::number_unsigned_t>();
            if (!std::in_range<T>(n))
                throw Json::out_of_range::create(406, j.dump() + " is out of range", &j);
            out = static_cast<T>(n);
        } else if (j.is_number_integer()) {
            const auto n = j.get<Json::number_integer_t>();
            if (!std::in_range<T>(n))
                throw Json::out_of_range::create(406, j.dump() + " is out of range", &j);
            out = static_cast<T>(n);
        } else {
            throw Json::type_error::create(302, "expected an integer, found " + j.dump(), &j);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) throw Json::type_error::create(302, "expected a number, found " + j.dump(), &j);
        const double d = j.get<double>();
        if constexpr (sizeof(T) < sizeof(double)) {
            if (!(d >= -static_cast<double>(std::numeric_limits<T>::max()) &&
                  d <= static_cast<double>(std::numeric_limits<T>::max())))
                throw Json::out_of_range::create(406, j.dump() + " is out of range", &j);
        }
        out = static_cast<T>(d);
    } else {
        j.get_to(out);
    }
}

template <typename T>
void ReadRecordField(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) throw Json::type_error::create(302, "expected an array, found " + j.dump(), &j);
    std::vector<T> items(j.size());
    for (size_t i = 0; i < items.size(); ++i)
        ReadRecordField(j[i], items[i]);
    out = std::move(items);
}
}  // namespace loam

#define LOAM_JSON_TO(field) j[#field] = v.field;
#define LOAM_JSON_FROM(field) \
    if (auto it = j.find(#field); it != j.end() && !it->is_null()) ::loam::ReadRecordField(*it, v.field);

#define LOAM_RECORD(Type, ...)                                                                \
    inline void to_json(::loam::Json& j, const Type& v) {                                     \
        j = ::loam::Json::object();                                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LOAM_JSON_TO, __VA_ARGS__))                  \
    }                                                                                         \
    inline void from_json(const ::loam::Json& j, Type& v) {                                   \
        if (!j.is_object())                                                                   \
            throw ::loam::Json::type_error::create(302, "expected an object for " #Type, &j); \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LOAM_JSON_FROM, __VA_ARGS__))                \
    }
