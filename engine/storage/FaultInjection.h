#pragma once
// Tests only: makes the n-th file operation of a kind fail, and records the operations a save
// makes. Nothing here is used by the game; when nothing is armed or recording each file call
// pays one relaxed atomic load.
//
// Covers the calls of fileops (the JSON saves, the chunk files, the action journal) and the
// preference store's SQLite file calls (through a shim over SQLite's default file layer).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace loam {

enum class FileOp { Open, Write, Fsync, Rename, Unlink, Close, Truncate, Link };

// One recorded operation. Paths are as the caller gave them.
struct RecordedOp {
    FileOp op;
    std::filesystem::path path;    // the file (Open, Write, Fsync, Unlink, Truncate), the source (Rename)
    std::filesystem::path target;  // Rename's and Link's destination
    std::string bytes;             // Write: the bytes; Open with O_TRUNC: marked by truncate = true
    int64_t offset = -1;           // Write: where (-1: at the end of what was written since open)
    bool truncate = false;         // Open: the file was emptied
    bool folder = false;           // Fsync: of a folder
};

class FaultInjection {
public:
    // The `n`-th operation of kind `op` from now (1 = the next one) fails with `error`
    // (ENOSPC, EIO...); so do all later ones of that kind while `sticky` (a full disk stays full).
    static void FailNth(FileOp op, int n, int error, bool sticky = false);
    // No more failures (the disk has room again).
    static void Clear();
    // Operations of kind `op` seen since the last Clear (armed or not).
    static int Count(FileOp op);
    // How many failures were injected since the last Clear.
    static int Injected();

    // Called before every file operation (with its kind) from the thread making it; a test's
    // way to kill the process at any point of a save. Empty: none.
    static void SetHook(std::function<void(FileOp)> hook);

    static void StartRecording();
    static std::vector<RecordedOp> StopRecording();

    // Called by the file layers: -error when this operation must fail, 0 otherwise.
    static int Check(FileOp op);
    static void Record(RecordedOp op);
    static bool Recording();

    static inline std::atomic<bool> active{false};
};

}  // namespace loam
