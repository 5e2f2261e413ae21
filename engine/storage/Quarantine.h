#pragma once
// Setting aside a damaged store file so that nothing overwrites it: "<name>.corrupt" is the
// newest, earlier ones move to "<name>.corrupt.1" ... "<name>.corrupt.<kKeep-1>", older ones go.
#include <filesystem>
#include <optional>

namespace loam {

class Quarantine {
public:
    static constexpr int kKeep = 5;
    // "<name>.corrupt" (generation 0) or "<name>.corrupt.<n>".
    static std::filesystem::path PathOf(const std::filesystem::path& path, int generation = 0);
    // Renames `path` to PathOf(path), after moving earlier ones down. The new name, or nothing
    // when the rename failed (the file then stays where it is).
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);
};

}  // namespace loam
