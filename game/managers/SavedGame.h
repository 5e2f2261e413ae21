#pragma once
// The player's saved game as a whole: every save file (SaveFiles::All), the preference store, the
// action journal and the persisted terrain. Starting a new game deletes all of it; restoring puts
// one backup generation of every save file back at once.
#include <chrono>
#include <filesystem>
#include <vector>

namespace loam::terrain {
class VoxelTerrain;
}

namespace loam::game {

struct SavedGame {
    // One generation the saves can be restored to: 0 the newest backup.
    struct Generation {
        int generation = 0;
        std::filesystem::file_time_type writtenAt;  // the newest backup of that generation
        int files = 0;                              // how many save files have it
    };

    // Every save file's path in the persistent data directory.
    static std::vector<std::filesystem::path> SavePaths();

    // Deletes every save file with its backups, every preference but the sound settings, the
    // action journal (also what waits in memory) and, with a terrain, its persisted chunks. The
    // scene in play is not touched: the caller restarts it (Application::RequestRestart).
    static void DeleteAll(terrain::VoxelTerrain* terrain);

    // The backup generations that exist for at least one save file, newest first.
    static std::vector<Generation> Backups();
    // Puts back `generation` of every save file that has it (files without it stay as they are).
    // False when one of them could not be restored (the others are restored).
    [[nodiscard]] static bool Restore(int generation);
    // Whether a save was found damaged this run: the moment to offer Restore.
    static bool NewestSaveUnreadable();
};

}  // namespace loam::game
