#include "game/managers/SavedGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/AtomicAction.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/managers/SoundSettings.h"
#include "game/utils/SaveFiles.h"

namespace loam::game {

std::vector<std::filesystem::path> SavedGame::SavePaths() {
    std::vector<std::filesystem::path> paths;
    for (std::string_view name : SaveFiles::All) {
        // The slot layouts' names begin with "/": they are appended to the directory's text.
        if (!name.empty() && name.front() == '/')
            paths.emplace_back(SaveFiles::ConcatenatedPathIn(Application::PersistentDataPath(), name));
        else
            paths.push_back(SaveFiles::PathOf(name));
    }
    return paths;
}

void SavedGame::DeleteAll(terrain::VoxelTerrain* terrain) {
    // The journal first: nothing of the old game may be replayed or retried later.
    ActionJournal::DiscardAll();
    TextFile::Flush();  // a queued backup refresh must not bring a file back after its deletion
    for (const auto& path : SavePaths())
        SaveFile::Delete(path);
    const SoundSettings sound = SoundSettings::Load();
    Preferences::DeleteAll();
    sound.Save();  // how the player likes the sound is not part of a game
    if (terrain) terrain->DeleteAllPersistedData();
    Log::Info("A new game: the saves, the preferences and the dug ground were deleted");
}

std::vector<SavedGame::Moment> SavedGame::Backups() {
    std::vector<std::filesystem::file_time_type> times;
    for (const auto& path : SavePaths())
        for (const BackupInfo& b : SaveFile::ListBackups(path))
            times.push_back(b.writtenAt);
    std::sort(times.begin(), times.end(), std::greater<>());
    std::vector<Moment> out;
    for (const auto& t : times) {
        if (!out.empty() && out.back().writtenAt - t <= kSameMoment) {
            ++out.back().files;  // the clusters start at their latest time, so `t` is no later
            continue;
        }
        if (static_cast<int>(out.size()) == SaveFile::kBackups) break;
        out.push_back({t, 1});
    }
    return out;
}

bool SavedGame::Restore(std::filesystem::file_time_type at) {
    bool all = true;
    int restored = 0;
    for (const auto& path : SavePaths()) {
        // ListBackups is newest first: the first one no later than `at`.
        for (const BackupInfo& b : SaveFile::ListBackups(path)) {
            if (b.writtenAt > at) continue;
            if (SaveFile::RestoreBackup(path, b.generation))
                ++restored;
            else
                all = false;
            break;
        }
    }
    Log::Info("Restored {0} save files from their backups", restored);
    return all && restored > 0;
}

bool SavedGame::NewestSaveUnreadable() {
    const auto damaged = SaveFile::DamagedThisRun();
    if (damaged.empty()) return false;
    const auto saves = SavePaths();
    return std::any_of(damaged.begin(), damaged.end(), [&](const std::filesystem::path& d) {
        return std::any_of(saves.begin(), saves.end(),
                           [&](const std::filesystem::path& s) { return s.lexically_normal() == d; });
    });
}

}  // namespace loam::game
