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
    // A moment the saves can be restored to: the backups written within kSameMoment of each
    // other (the files of one save) count as one moment, at the time of the latest of them.
    struct Moment {
        std::filesystem::file_time_type writtenAt;
        int files = 0;  // backups in it
    };
    static constexpr std::chrono::seconds kSameMoment{60};

    // Every save file's path in the persistent data directory.
    static std::vector<std::filesystem::path> SavePaths();

    // Deletes every save file with its backups, every preference but the sound settings, the
    // action journal (also what waits in memory) and, with a terrain, its persisted chunks. The
    // scene in play is not touched: the caller restarts it (Application::RequestRestart).
    static void DeleteAll(terrain::VoxelTerrain* terrain);

    // The moments of the saves' backups, newest first (at most SaveFile::kBackups). Generations
    // are matched by time, not by number: a file whose backups rotated on their own (a damaged
    // file put back from its backup) still goes back to the same moment as the others.
    static std::vector<Moment> Backups();
    // Puts back, for every save file, its newest backup written no later than `at` (a file with
    // none stays as it is). False when nothing was restored or one could not be (the others are).
    [[nodiscard]] static bool Restore(std::filesystem::file_time_type at);
    // Whether a save was found damaged this run: the moment to offer Restore.
    static bool NewestSaveUnreadable();
};

}  // namespace loam::game
