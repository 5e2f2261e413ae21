#pragma once
// Reading save records strictly: a field that is missing or of the wrong JSON type throws a JSON
// error that names the record and the field, which the loaders (SaveFile) treat as a damaged
// file: kept as ".corrupt", the last good copy used. For records whose every field matters (a
// count read from a string, or a boolean from a number, would be a guess).
#include <climits>
#include <string>
#include <string_view>

#include "engine/storage/JsonRecord.h"

namespace loam::game::StrictJson {

inline void Fail(const Json& j, std::string_view record, const char* key, const char* type) {
    throw Json::type_error::create(302, std::string(record) + " needs \"" + key + "\" as " + type, &j);
}

inline const Json& Object(const Json& j, std::string_view record) {
    if (!j.is_object()) throw Json::type_error::create(302, std::string(record) + " must be an object", &j);
    return j;
}

inline const Json& Field(const Json& j, std::string_view record, const char* key,
                         bool (Json::*is)() const noexcept, const char* type) {
    const auto it = Object(j, record).find(key);
    if (it == j.end() || !((*it).*is)()) Fail(j, record, key, type);
    return *it;
}

inline std::string String(const Json& j, std::string_view record, const char* key) {
    return Field(j, record, key, &Json::is_string, "a string").get<std::string>();
}

inline bool Bool(const Json& j, std::string_view record, const char* key) {
    return Field(j, record, key, &Json::is_boolean, "a boolean").get<bool>();
}

inline const Json& Array(const Json& j, std::string_view record, const char* key) {
    return Field(j, record, key, &Json::is_array, "an array");
}

// An integer within the int range.
inline int Int(const Json& j, std::string_view record, const char* key) {
    const Json& v = Field(j, record, key, &Json::is_number_integer, "an integer");
    const bool inRange = v.is_number_unsigned()
                             ? v.get<unsigned long long>() <= INT_MAX
                             : v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
    if (!inRange)
        throw Json::out_of_range::create(
            406, std::string(record) + " \"" + key + "\" is beyond the int range", &j);
    return v.get<int>();
}

}  // namespace loam::game::StrictJson
