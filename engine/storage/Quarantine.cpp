/*
 * Shifts older damaged copies up one number, then renames the damaged file into the place this
 * frees.
 */
#include "engine/storage/Quarantine.h"

#include <fmt/format.h>

#include "engine/storage/FileOps.h"

namespace loam {

std::filesystem::path Quarantine::PathOf(const std::filesystem::path& path, int generation) {
    std::filesystem::path p = path;
    p += generation == 0 ? std::string(".corrupt") : fmt::format(".corrupt.{0}", generation);
    return p;
}

std::optional<std::filesystem::path> Quarantine::SetAside(const std::filesystem::path& path) {
    std::error_code ec;
    // Highest first, so no copy lands on one not yet moved: with kKeep 5, .3 replaces .4, then .2,
    // .1 and .corrupt follow.
    for (int g = kKeep - 2; g >= 0; --g)
        if (std::filesystem::exists(std::filesystem::symlink_status(PathOf(path, g), ec)))
            (void)fileops::Rename(PathOf(path, g), PathOf(path, g + 1));
    if (fileops::Rename(path, PathOf(path)) != 0) return std::nullopt;
    (void)fileops::SyncFolder(path.parent_path());
    return PathOf(path);
}

}  // namespace loam
