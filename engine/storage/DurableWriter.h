#pragma once
// The one durable file writer of the game's stores (save files, terrain chunk files, the action
// journal).
//
// Replace(path, bytes):
// - on the calling thread: the bytes go to "<name>.tmp", which is renamed over the file. When it
//   returns true, a kill of the process at any later moment loses nothing of it; a kill during
//   the call leaves the old or the new content, never a mix. On a failure the old file stays,
//   the temporary file is removed, and the failure goes to StorageHealth.
// - on one background thread, in order: the file and its folder are synced to the disk, then the
//   backup is refreshed with the same bytes (written, synced, renamed, folder synced). So at any
//   moment "<name>.bak" holds a version known to be on the disk: a power cut that damages the
//   newest file leaves the previous good version there.
// Backups: `keep` good versions of each file, "<name>.bak" the newest, then "<name>.bak.1" ...
// "<name>.bak.<keep-1>"; the older ones move down when the newest backup is older than
// `generationAge` (so they are versions minutes apart, not the last few writes of one minute).
// ListBackups and the caller's restore step (SaveFile::RestoreBackup) use them.
//
// Threads: Replace and Flush from any thread (the game calls them on the main thread); the
// background thread never calls back into the caller. Background failures are reported to
// StorageHealth.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace loam {

struct BackupPolicy {
    int keep = 1;                                                  // good versions kept; 0: no backup
    std::chrono::seconds generationAge{std::chrono::minutes(10)};  // see above
};

// The result of a store write; false when nothing was written (the old content stays).
struct [[nodiscard]] WriteResult {
    int error = 0;          // errno of the failed call
    std::string operation;  // which call failed
    explicit operator bool() const { return error == 0; }
};

struct BackupInfo {
    std::filesystem::path path;  // "<name>.bak", "<name>.bak.1"...
    int generation = 0;          // 0 the newest
    std::filesystem::file_time_type writtenAt;
};

class DurableWriter {
public:
    static WriteResult Replace(const std::filesystem::path& path, std::string_view bytes,
                               const BackupPolicy& backups = {});
    // Blocks until every background sync and backup queued so far is done.
    static void Flush();

    // "<name>.bak" for generation 0, "<name>.bak.<n>" after.
    static std::filesystem::path BackupPath(const std::filesystem::path& path, int generation = 0);
    // The backups of `path` that exist, newest first.
    static std::vector<BackupInfo> ListBackups(const std::filesystem::path& path);
};

}  // namespace loam
