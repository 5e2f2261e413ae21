#pragma once
// Save records and configuration assets as JSON.
//
// LOAM_RECORD(Type, field1, field2, ...) gives a plain struct JSON conversion with the keys =
// the field names, written in the order listed (declaration order, by convention), through
// nlohmann's ordered_json. Reading is tolerant the way save files need: a key that is missing
// keeps the field's default; unknown keys are ignored; a key of the wrong type throws
// nlohmann::json::exception, which the loaders turn into a "cannot be parsed" error.
// Enumerations convert as their integer values unless the owner writes its own conversion.
#include <nlohmann/json.hpp>

namespace loam {
using Json = nlohmann::ordered_json;
}

#define LOAM_JSON_TO(field) j[#field] = v.field;
#define LOAM_JSON_FROM(field) \
    if (auto it = j.find(#field); it != j.end() && !it->is_null()) it->get_to(v.field);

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
