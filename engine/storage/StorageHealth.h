#pragma once
// The one error path of the durable stores: every failure to write, sync, back up or open a
// store is reported here, from whatever thread met it. The first failure is kept (with the file
// and the operation) until the engine is torn down; each failure is logged once per run of
// failures (a full disk does not fill the log); the game hears of them on the main thread
// through `failed` and can poll `FirstFailure` / `Healthy` for a "Could not save" banner.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace loam {

struct StorageFailure {
    std::filesystem::path path;  // the file (or folder) the call was about
    std::string operation;       // "write", "sync", "back up", "open", "rename"...
    int error = 0;               // errno
    bool spaceOrIo() const;      // a full disk, a quota or an I/O error (not a bad file)
    // "Cannot write /data/orders.json: No space left on device"
    std::string Describe() const;
    // What a player is shown: "Could not save: disk full", "Could not save: storage error"...
    std::string PlayerMessage() const;
};

class StorageHealth {
public:
    // Any thread. Records `failure` if it is the first, logs it (an error line) unless a failure
    // is already being reported, and queues it for `failed`.
    static void Report(StorageFailure failure);
    // Any thread: a store was written and synced again after failures; logs once that saving
    // works again.
    static void ReportRecovered();
    // The same for a write that began when FailureCount() was `failuresAtStart`: it counts only if
    // no failure was reported since it began (a sync finishing late of a file written before the
    // disk filled up does not mean that saving works again).
    static void ReportRecoveredSince(std::optional<uint64_t> failuresAtStart);
    // Failures reported since the engine started.
    static uint64_t FailureCount();
    // The first failure since the engine started, if any.
    static std::optional<StorageFailure> FirstFailure();
    // False from a failure until the next successful write.
    static bool Healthy();
    // Raised on the main thread (after the frame's Update) for each reported failure.
    static Event<const StorageFailure&>& failed();
    // Main thread: raises `failed` for the failures reported since the last call. The engine
    // calls it every frame once a store has been used.
    static void Poll();
    // Forgets everything (engine teardown; tests).
    static void Reset();
};

}  // namespace loam
