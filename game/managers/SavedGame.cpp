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

std::vector<SavedGame::Generation> SavedGame::Backups() {
    std::vector<Generation> out;
    for (const auto& path : SavePaths()) {
        for (const BackupInfo& b : SaveFile::ListBackups(path)) {
            auto it = std::find_if(out.begin(), out.end(),
                                   [&](const Generation& g) { return g.generation == b.generation; });
            if (it == out.end()) {
                out.push_back({b.generation, b.writtenAt, 1});
            } else {
                it->writtenAt = std::max(it->writtenAt, b.writtenAt);
                ++it->files;
            }
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Generation& a, const Generation& b) { return a.generation < b.generation; });
    return out;
}

bool SavedGame::Restore(int generation) {
    bool all = true;
    int restored = 0;
    for (const auto& path : SavePaths()) {
        const auto backups = SaveFile::ListBackups(path);
        const bool has = std::any_of(backups.begin(), backups.end(),
                                     [&](const BackupInfo& b) { return b.generation == generation; });
        if (!has) continue;
        if (SaveFile::RestoreBackup(path, generation))
            ++restored;
        else
            all = false;
    }
    Log::Info("Restored {0} save files to backup generation {1}", restored, generation);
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
