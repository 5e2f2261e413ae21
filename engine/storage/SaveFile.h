#pragma once
// Save files: one record per file, JSON pretty-printed with 4-space indentation, keys in the
// record's declaration order (LOAM_RECORD). Writes replace the whole file (TextFile::WriteAll),
// keeping the last few good versions as backups (kBackups).
//
// Versions. Each record type has a save version (SaveRecordTraits<T>::version, 1 unless the
// record says otherwise with named per-feature constants) and one migration step per change
// (SaveRecordTraits<T>::Migrate(json, from) turns a file of version `from` into `from + 1`).
// A file of version 1 carries no version key; later versions write `"saveVersion": N` as the
// last key. Loading migrates an older file step by step to the current version.
//
// Loading (Load):
// - no such file: Missing (the backup is used if there is one);
// - a file that cannot be read (permission, a symlink, not a regular file, larger than the game
//   ever writes), cannot be parsed, or does not fit the record (a wrong type, a number out of
//   range, an object that is not this record): logged as an error, kept aside as
//   "<name>.corrupt" (earlier ones numbered, see Quarantine), and the newest backup that loads
//   is used and put back in place (RecoveredFromBackup); with none, Corrupt (initial state);
// - a file written by a newer game (a version above the current one): logged, kept untouched
//   and protected: later saves of that path are refused (NewerVersion), so an older game never
//   overwrites a newer game's progress.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/DurableWriter.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/TextFile.h"

namespace loam {

enum class LoadStatus {
    Loaded,               // the file was read
    Missing,              // nothing saved yet
    RecoveredFromBackup,  // the file was damaged, unreadable or missing; a backup was used
    Corrupt,              // damaged with no usable backup: initial state
    NewerVersion,         // written by a newer game: untouched, not loaded, never overwritten
};

// The save version of a record type and its migrations; specialise for a record whose format
// changed (see SaveFile.h).
template <typename T>
struct SaveRecordTraits {
    static constexpr int version = 1;
    static void Migrate(Json& /*record*/, int /*fromVersion*/) {}
};

class SaveFile {
public:
    // Backups kept of each save file.
    static constexpr int kBackups = 3;
    // How backups of saves rotate (tests shorten the age).
    static BackupPolicy& backupPolicy();
    // The largest save file read (a bigger one is refused as damaged).
    static constexpr size_t kMaxBytes = size_t{4} << 20;
    static constexpr const char* kVersionKey = "saveVersion";

    static std::filesystem::path CorruptPath(const std::filesystem::path& path);

    // False when nothing was written: the write failed (reported to StorageHealth) or the path
    // holds a newer game's file.
    [[nodiscard]] static bool SaveJson(const std::filesystem::path& path, const Json& json);
    // Removes the file and its backups (a deliberate reset, not a damaged file).
    static void Delete(const std::filesystem::path& path);
    // The parsed JSON, or nothing (status says why). No version handling.
    static std::optional<Json> LoadJson(const std::filesystem::path& path, LoadStatus& status);

    template <typename T>
    [[nodiscard]] static bool Save(const std::filesystem::path& path, const T& record) {
        Json j = record;
        if (SaveRecordTraits<T>::version > 1 && j.is_object()) j[kVersionKey] = SaveRecordTraits<T>::version;
        return SaveJson(path, j);
    }
    // Fills `record` when the status is Loaded or RecoveredFromBackup; leaves it untouched
    // otherwise.
    template <typename T>
    static LoadStatus Load(const std::filesystem::path& path, T& record) {
        return LoadInto(path, SaveRecordTraits<T>::version, &SaveRecordTraits<T>::Migrate,
                        [&record](const Json& j) { record = j.template get<T>(); });
    }

    // Decodes the bytes of a save file into `record` as Load does (version, migrations, exact
    // fit), without any file: Loaded, Corrupt (`error` says why; `record` untouched) or
    // NewerVersion. The entry point for tests and fuzzing of every record type.
    template <typename T>
    static LoadStatus Decode(std::string_view bytes, T& record, std::string* error = nullptr) {
        return DecodeInto(
            bytes, SaveRecordTraits<T>::version, &SaveRecordTraits<T>::Migrate,
            [&record](const Json& j) { record = j.template get<T>(); }, error);
    }

    // Backups of a save, newest first: what "restore the game as it was at ..." offers.
    static std::vector<BackupInfo> ListBackups(const std::filesystem::path& path);
    // Puts backup `generation` back as the file (written durably like any save). False when it
    // cannot be read, does not parse, or cannot be written. The owner loads the file again (the
    // game restarts its scene) to use it.
    [[nodiscard]] static bool RestoreBackup(const std::filesystem::path& path, int generation);

    // Whether saves of `path` are refused (a newer game's file was found there this run).
    static bool IsProtected(const std::filesystem::path& path);
    // The saves found damaged or unreadable by a load this run (set aside; a backup or the initial
    // state used instead): the game then offers to restore an older generation.
    static std::vector<std::filesystem::path> DamagedThisRun();
    // Forgets the protected and the damaged paths (engine teardown).
    static void ResetProtection();

private:
    using Migration = void (*)(Json&, int);
    static LoadStatus LoadInto(const std::filesystem::path& path, int currentVersion, Migration migrate,
                               const std::function<void(const Json&)>& convert);
    static LoadStatus DecodeInto(std::string_view bytes, int currentVersion, Migration migrate,
                                 const std::function<void(const Json&)>& convert, std::string* error);
};

}  // namespace loam
