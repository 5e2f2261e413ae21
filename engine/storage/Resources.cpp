/*
 * Resolves resource names against one assets folder, chosen anew at each call, and reads them
 * whole.
 */
#include "engine/storage/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace loam {
namespace {
std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}
}  // namespace

std::filesystem::path Resources::AssetsRoot() {
    if (!RootOverride().empty()) return RootOverride();
    // A variable that is set but empty counts as unset, leaving the compiled-in folder.
    if (const char* env = std::getenv("LOAM_ASSETS_DIR"); env && *env) return env;
    return LOAM_ASSETS_DIR;
}

void Resources::SetAssetsRoot(std::filesystem::path root) {
    RootOverride() = std::move(root);
}

std::filesystem::path Resources::PathOf(std::string_view resourcePath, std::string_view extension) {
    return AssetsRoot() / (std::string(resourcePath) + std::string(extension));
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath, std::string_view extension) {
    std::ifstream in(PathOf(resourcePath, extension), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets failbit on ss, not badbit on in, so it gives an empty string.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace loam
