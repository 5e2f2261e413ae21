#pragma once
// Loads the configuration assets (read-only JSON under assets/Configs/, found by resource path
// such as "Configs/TreasuresConfig") and shares one instance of each: every holder that asks for
// the same path gets the same object, whether it was set on a component by the scene builder or
// loaded by a component itself.
//
// An asset is checked whole when it loads: valid JSON, exactly the record's keys (none missing,
// none unknown), the right JSON type for every value, enumeration values given by name or
// integer, and the rules of the asset's own data (see ConfigRules.h). The first problem found
// becomes a ConfigAssetError naming the file and the problem; nothing is cached then.
//
// The game calls LoadAllAtStartUp() once before it builds the scene, so that a bad asset stops start-up
// with one clear error instead of failing somewhere later. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "game/configs/ConfigAssetError.h"

namespace loam::game {

class ConfigAssets {
public:
    // The shared instance of the asset at that resource path, loaded and checked at the first call.
    // Throws ConfigAssetError. T is one of the six configuration records
    // (TreasuresConfig, CraftRecipesConfig, PaidToolsConfig, ParametersUpgradeConfig,
    // OrdersConfig, ReputationLVLsConfig).
    template <class T>
    static std::shared_ptr<const T> Get(std::string_view resourcePath = T::ResourcePath);

    // Parses and checks the text of an asset; `fileName` only names it in the error.
    template <class T>
    static T Parse(std::string_view text, const std::string& fileName);

    // Loads every configuration asset of the game. Throws the first ConfigAssetError.
    static void LoadAll();
    // The same for the game's start-up: on a broken asset, logs its one error line and answers
    // false; the caller then stops before building the scene.
    [[nodiscard]] static bool LoadAllAtStartUp();

    // Forgets every cached asset (tests that point the assets root elsewhere).
    static void ClearCache();
};

}  // namespace loam::game
