/*
 * Turns asset text into a checked record in three stages: JSON parsing, a walk that compares the
 * parsed tree with a prototype of the record, and the rules on the data itself. The helpers of the
 * walk throw std::runtime_error with the path of the bad value, and Parse() adds the file name by
 * turning it into a ConfigAssetError. Get() puts a cache in front of this, and LoadAll() fills it.
 */
#include "game/configs/ConfigAssets.h"

#include <climits>
#include <functional>
#include <map>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "game/configs/ConfigRules.h"

namespace loam::game {
namespace {

// The shape of an asset is checked against a prototype: the record serialized with one element
// in every list. Enumeration fields of the prototype hold a marker integer that no real value
// uses, so that the walker knows which enumeration to check the value against.
struct EnumMarker {
    int marker;
    std::function<void(const Json&)> check;  // throws the enumeration's JSON error
};

// Declared without a body, so an enumeration that has no specialisation below cannot be used as a
// marker.
template <class E>
constexpr int MarkerOf();
template <>
constexpr int MarkerOf<ItemType>() {
    // Each enumeration needs its own number, because CheckShape() takes the first marker that
    // matches.
    return INT_MIN + 1;
}
template <>
constexpr int MarkerOf<OreType>() {
    return INT_MIN + 2;
}
template <>
constexpr int MarkerOf<PaidToolType>() {
    return INT_MIN + 3;
}
template <class E>
constexpr E Marker() {
    return static_cast<E>(MarkerOf<E>());
}

// An enumeration needs an entry here as well as a MarkerOf specialisation. Without the entry its
// fields would be checked as plain integers and values given by name would be refused.
const std::vector<EnumMarker>& EnumMarkers() {
    static const std::vector<EnumMarker> markers{
        {MarkerOf<ItemType>(), [](const Json& j) { EnumFromJson<ItemType>(j); }},
        {MarkerOf<OreType>(), [](const Json& j) { EnumFromJson<OreType>(j); }},
        {MarkerOf<PaidToolType>(), [](const Json& j) { EnumFromJson<PaidToolType>(j); }},
    };
    return markers;
}

// Every list in a prototype must hold one element, because CheckShape() compares each element of
// the asset with proto[0].
template <class T>
Json Prototype();

template <>
Json Prototype<TreasuresConfig>() {
    TreasuresConfig c;
    c.items.push_back(TreasureData{.itemType = Marker<ItemType>()});
    return c;
}
template <>
Json Prototype<CraftRecipesConfig>() {
    CraftRecipesConfig c;
    // The nested ingredient list needs its own element too, or the walk would have nothing to
    // compare ingredients with.
    c.items.push_back(RecipyData{.itemToCreate = Marker<ItemType>(),
                                 .recipyItems = {RecipyItem{.ingredientItem = Marker<ItemType>()}}});
    return c;
}
template <>
Json Prototype<PaidToolsConfig>() {
    PaidToolsConfig c;
    c.tools.push_back(PaidToolData{.toolType = Marker<PaidToolType>()});
    return c;
}
template <>
Json Prototype<ParametersUpgradeConfig>() {
    ParametersUpgradeConfig c;
    c.ShovelUpgradeParameters.emplace_back();
    c.BatteryUpgradeParameters.emplace_back();
    c.InventoryUpgradeParameters.emplace_back();
    return c;
}
template <>
Json Prototype<OrdersConfig>() {
    OrdersConfig c;
    c.orders.push_back(OrderData{.NeededOre = Marker<OreType>()});
    return c;
}
template <>
Json Prototype<ReputationLVLsConfig>() {
    ReputationLVLsConfig c;
    // The 0 matches no marker, so the entries are checked as plain integers.
    c.ReputationLVLs.push_back(0);
    return c;
}

std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::null:
            return "null";
        default: {
            std::string text = j.dump();
            // Keeps the error line short: a dump of 60 bytes is shown as its first 37 and three
            // dots, 40 in all.
            if (text.size() > 40) text = text.substr(0, 37) + "...";
            return text;
        }
    }
}

// nlohmann's messages begin with "[json.exception.<kind>.<id>] "; the rest is the useful part.
std::string WithoutExceptionPrefix(const std::string& message) {
    if (!message.empty() && message.front() == '[') {
        if (auto end = message.find("] "); end != std::string::npos) return message.substr(end + 2);
    }
    return message;
}

// The root value has an empty path, and its message then starts without a colon.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path.empty() ? what : path + ": " + what);
}

// Joins "orders[2]" and "NeededOre" to "orders[2].NeededOre"; at the root the key stands alone.
std::string Key(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Walks both trees in step. The prototype decides which kind of value is expected, and the first
// mismatch ends the walk by throwing.
void CheckShape(const Json& value, const Json& proto, const std::string& path) {
    switch (proto.type()) {
        case Json::value_t::object: {
            if (!value.is_object()) Fail(path, "expected an object, found " + Describe(value));
            // Both key comparisons finish before the descent, so value.at(key) below finds its
            // key, and a missing or unknown key is reported ahead of problems deeper down.
            for (const auto& [key, sub] : proto.items()) {
                if (!value.contains(key)) Fail(path, "missing key \"" + key + "\"");
            }
            for (const auto& [key, sub] : value.items()) {
                if (!proto.contains(key)) Fail(path, "unknown key \"" + key + "\"");
            }
            for (const auto& [key, sub] : proto.items())
                CheckShape(value.at(key), sub, Key(path, key));
            return;
        }
        case Json::value_t::array: {
            if (!value.is_array()) Fail(path, "expected an array, found " + Describe(value));
            // An empty array passes, as there is no element to compare.
            for (std::size_t i = 0; i < value.size(); ++i) {
                CheckShape(value[i], proto[0], path + "[" + std::to_string(i) + "]");
            }
            return;
        }
        case Json::value_t::boolean:
            if (!value.is_boolean()) Fail(path, "expected true or false, found " + Describe(value));
            return;
        case Json::value_t::string:
            if (!value.is_string()) Fail(path, "expected a string, found " + Describe(value));
            return;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            const long long protoValue = proto.get<long long>();
            // Markers come before the integer test, because an enumeration value may be a name,
            // which that test would refuse.
            for (const auto& marker : EnumMarkers()) {
                if (marker.marker != protoValue) continue;
                try {
                    marker.check(value);
                } catch (const Json::exception& e) {
                    Fail(path, WithoutExceptionPrefix(e.what()));
                }
                return;
            }
            // A number written as 3.0 is parsed as floating point and is refused here.
            if (!value.is_number_integer()) Fail(path, "expected an integer, found " + Describe(value));
            // The parser stores non-negative integers as unsigned, so each signedness has its own
            // comparison. Read as long long, 18446744073709551615 would become -1 and pass.
            const bool fits =
                value.is_number_unsigned()
                    ? value.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                    : value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX;
            if (!fits) Fail(path, "the integer " + Describe(value) + " does not fit an int");
            return;
        }
        default:
            // Reached when the prototype itself holds a kind without a case above, such as a
            // floating-point number. A record that gains such a field needs a new case first.
            Fail(path, "unexpected value " + Describe(value));
    }
}

// The asset's type is erased so that one map can hold all records; the stored type tells Get()
// whether casting back is valid.
struct CacheEntry {
    std::type_index type;
    std::shared_ptr<const void> asset;
};

std::map<std::string, CacheEntry>& Cache() {
    static std::map<std::string, CacheEntry> cache;
    return cache;
}

}  // namespace

template <class T>
T ConfigAssets::Parse(std::string_view text, const std::string& fileName) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        // parse_error, and out_of_range for a number too large for a double (1e999).
        throw ConfigAssetError(fileName, "not valid JSON: " + WithoutExceptionPrefix(e.what()));
    }
    T config;
    try {
        // The shape is checked before the conversion so that a wrong value is reported with its
        // path in the asset.
        CheckShape(json, Prototype<T>(), "");
        json.get_to(config);
    } catch (const Json::exception& e) {
        throw ConfigAssetError(fileName, WithoutExceptionPrefix(e.what()));
    } catch (const std::runtime_error& e) {
        throw ConfigAssetError(fileName, e.what());
    }
    // This stays outside the try block: ConfigAssetError is a std::runtime_error, so the handler
    // above would catch it and name the file twice.
    if (auto problem = ConfigRules::Check(config)) throw ConfigAssetError(fileName, *problem);
    return config;
}

template <class T>
std::shared_ptr<const T> ConfigAssets::Get(std::string_view resourcePath) {
    // The key is the resolved file, so resource paths that resolve to the same text share one
    // entry.
    const std::string file = Resources::PathOf(resourcePath).string();
    auto& cache = Cache();
    if (auto it = cache.find(file); it != cache.end()) {
        // Casting the stored pointer to another record type would be undefined behaviour, so a
        // second request with a different T is an error.
        if (it->second.type != std::type_index(typeid(T))) {
            throw ConfigAssetError(file, "already loaded as a different kind of asset");
        }
        return std::static_pointer_cast<const T>(it->second.asset);
    }
    auto text = Resources::LoadText(resourcePath);
    if (!text) throw ConfigAssetError(file, "the file does not exist or cannot be read");
    // Parse() may throw, and the entry is added only afterwards, so a broken file is read again at
    // the next call.
    auto asset = std::make_shared<const T>(Parse<T>(*text, file));
    cache.emplace(file, CacheEntry{std::type_index(typeid(T)), asset});
    return asset;
}

// The order decides which error is reported when several assets are broken.
void ConfigAssets::LoadAll() {
    Get<TreasuresConfig>();
    Get<CraftRecipesConfig>();
    Get<PaidToolsConfig>();
    Get<ParametersUpgradeConfig>();
    Get<OrdersConfig>();
    Get<ReputationLVLsConfig>();
}

bool ConfigAssets::LoadAllAtStartUp() {
    try {
        LoadAll();
        return true;
    } catch (const ConfigAssetError& e) {
        // The message goes in as an argument, so braces in quoted asset text are not read as
        // format fields.
        Log::Error("{0}", e.what());
        return false;
    }
}

// Holders keep their instances alive through their own pointers, but the next Get() loads a new
// object that is not shared with them.
void ConfigAssets::ClearCache() {
    Cache().clear();
}

// The templates are defined in this source file, so other sources can link only to the
// instantiations listed here. A new asset needs a line below, a Prototype specialisation, a
// ConfigRules::Check that accepts it and a call in LoadAll().
#define LOAM_CONFIG_ASSET(T)                                                               \
    template std::shared_ptr<const T> ConfigAssets::Get<T>(std::string_view resourcePath); \
    template T ConfigAssets::Parse<T>(std::string_view text, const std::string& fileName);
LOAM_CONFIG_ASSET(TreasuresConfig)
LOAM_CONFIG_ASSET(CraftRecipesConfig)
LOAM_CONFIG_ASSET(PaidToolsConfig)
LOAM_CONFIG_ASSET(ParametersUpgradeConfig)
LOAM_CONFIG_ASSET(OrdersConfig)
LOAM_CONFIG_ASSET(ReputationLVLsConfig)
#undef LOAM_CONFIG_ASSET

}  // namespace loam::game
