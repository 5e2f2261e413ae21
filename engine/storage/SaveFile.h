#pragma once
// Save files: one record per file, JSON pretty-printed with 4-space indentation, keys in the
// record's declaration order (LOAM_RECORD). Writes replace the whole file (TextFile::WriteAll).
//
// Loading a file that exists but cannot be parsed: the error is logged, the damaged file is
// kept beside the original as "<name>.corrupt", and the last copy known to be on the disk
// ("<name>.bak") is used if it parses (and put back in place); otherwise the owner keeps its
// initial state.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/TextFile.h"

namespace loam {

enum class LoadStatus {
    Loaded,               // the file was read
    Missing,              // nothing saved yet
    RecoveredFromBackup,  // the file was damaged or missing; the backup was used
    Corrupt,              // damaged with no usable backup: initial state
};

class SaveFile {
public:
    static std::filesystem::path CorruptPath(const std::filesystem::path& path);

    static bool SaveJson(const std::filesystem::path& path, const Json& json);
    // Removes the file and its backup (a deliberate reset, not a damaged file).
    static void Delete(const std::filesystem::path& path);
    // The parsed JSON, or nothing (status says why).
    static std::optional<Json> LoadJson(const std::filesystem::path& path, LoadStatus& status);

    template <typename T>
    static bool Save(const std::filesystem::path& path, const T& record) {
        Json j = record;
        return SaveJson(path, j);
    }
    // Fills `record` when the status is Loaded or RecoveredFromBackup; leaves it untouched
    // otherwise. A file whose JSON does not fit the record counts as damaged.
    template <typename T>
    static LoadStatus Load(const std::filesystem::path& path, T& record) {
        return LoadInto(path, [&record](const Json& j) { record = j.template get<T>(); });
    }

private:
    template <typename F>
    static LoadStatus LoadInto(const std::filesystem::path& path, F&& convert);
    static std::optional<Json> ParseFile(const std::filesystem::path& path, std::string& error, bool& exists);
    static void QuarantineDamaged(const std::filesystem::path& path, const std::string& error);
    static void RestoreFromBackup(const std::filesystem::path& path);
};

template <typename F>
LoadStatus SaveFile::LoadInto(const std::filesystem::path& path, F&& convert) {
    std::string error;
    bool exists = false;
    if (auto j = ParseFile(path, error, exists)) {
        try {
            convert(*j);
            return LoadStatus::Loaded;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (exists) QuarantineDamaged(path, error);
    bool backupExists = false;
    std::string backupError;
    if (auto b = ParseFile(TextFile::BackupPath(path), backupError, backupExists)) {
        try {
            convert(*b);
            RestoreFromBackup(path);
            return LoadStatus::RecoveredFromBackup;
        } catch (const std::exception&) {
        }
    }
    return exists ? LoadStatus::Corrupt : LoadStatus::Missing;
}

}  // namespace loam
