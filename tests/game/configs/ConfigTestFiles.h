/*
 * Locates and reads the shipped configuration files in the source tree, and lets a test substitute
 * files of its own through a temporary folder. TempAssetsRoot redirects the root held by
 * Resources, which is shared state, so a test needs one live instance at a time. Destruction sets
 * an empty root instead of restoring whatever was set before.
 */
#pragma once
// Helpers of the configuration tests: the shipped assets and a temporary assets folder.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"

namespace loam::game::testing {

inline std::filesystem::path ShippedConfigPath(const std::string& name) {
    return std::filesystem::path(LOAM_SOURCE_DIR) / "assets" / "Configs" / (name + ".json");
}

// A file that cannot be opened yields an empty string, which ShippedConfig's parse then rejects
// with an exception.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline Json ShippedConfig(const std::string& name) {
    return Json::parse(ReadFile(ShippedConfigPath(name)));
}

// A fresh folder that serves as the assets root while it lives.
class TempAssetsRoot {
public:
    TempAssetsRoot() {
        std::random_device device;
        root_ = std::filesystem::temp_directory_path() / ("loam-configs-" + std::to_string(device()));
        std::filesystem::create_directories(root_ / "Configs");
        Resources::SetAssetsRoot(root_);
    }
    ~TempAssetsRoot() {
        Resources::SetAssetsRoot({});
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempAssetsRoot(const TempAssetsRoot&) = delete;
    TempAssetsRoot& operator=(const TempAssetsRoot&) = delete;

    // The path is relative to the root and has no extension; Configs is the one subfolder created
    // beforehand.
    void Write(const std::string& resourcePath, const std::string& text) const {
        std::ofstream(root_ / (resourcePath + ".json"), std::ios::binary) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace loam::game::testing
