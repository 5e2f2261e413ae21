#pragma once
// Read-only data shipped with the game under assets/. A resource path has no extension:
// "Configs/TreasuresConfig" names assets/Configs/TreasuresConfig.json.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace loam {

class Resources {
public:
    // The assets folder: $LOAM_ASSETS_DIR when set, else the folder this build was made from.
    static std::filesystem::path AssetsRoot();
    static void SetAssetsRoot(std::filesystem::path root);
    // Full path of a resource with the given extension (".json" unless said).
    static std::filesystem::path PathOf(std::string_view resourcePath, std::string_view extension = ".json");
    // Whole file text, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> LoadText(std::string_view resourcePath,
                                               std::string_view extension = ".json");
};

}  // namespace loam
