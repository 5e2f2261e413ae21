#pragma once
// Whole-file text I/O with the save durability rules of DurableWriter:
// - When WriteAll returns true, the new content is in place under its name: a kill of the
//   process at any later moment loses nothing of it; a kill during the call leaves the old or
//   the new content, never a mix.
// - A power cut may lose the last seconds but never leaves only a damaged file: the background
//   sync refreshes "<name>.bak" (and keeps older good versions, see BackupPolicy), which the
//   readers fall back to (SaveFile).
// The main thread pays one small write and a rename; fsyncs happen on the background thread.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/DurableWriter.h"
#include "engine/storage/FileOps.h"

namespace loam {

class TextFile {
public:
    // False (the failure reported to StorageHealth and logged) when the file cannot be written;
    // the old content stays.
    [[nodiscard]] static bool WriteAll(const std::filesystem::path& path, std::string_view content,
                                       const BackupPolicy& backups = {});
    // The whole file, or nothing when it does not exist or cannot be read. Follows symlinks
    // (files the user names); never reads what is not a regular file.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);
    // The whole file with why it could not be read (see fileops::ReadFile).
    static fileops::ReadResult Read(const std::filesystem::path& path,
                                    const fileops::ReadOptions& options = {});
    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    // Blocks until every background flush queued so far is done.
    static void Flush();
};

}  // namespace loam
