#pragma once
// The data directory of a run, checked before the engine opens anything in it.
//   A directory named with --data-dir is made if it is missing, but only the directory itself: a
//   missing parent is refused (a typing error must not build a tree of folders somewhere, least of
//   all at the filesystem root when run as root). The platform's default (~/.local/share/loam) is
//   made with its parents, as desktops expect.
//   Then a probe file is written and removed: a directory the run cannot write to cannot keep the
//   player's progress, and the run says so at start instead of playing on as if it could.
#include <filesystem>
#include <string>

namespace loam::app {

enum class DataDirectoryState {
    Ready,        // exists and takes writes
    Refused,      // a path that must not be used (missing parent, not a directory)
    NotWritable,  // exists (or cannot be made) but takes no writes: nothing would be saved
};

struct DataDirectoryCheck {
    DataDirectoryState state = DataDirectoryState::Ready;
    std::string message;  // what is wrong, naming the path; empty when Ready
};

// userGiven: the path came from --data-dir (else it is the platform's default).
DataDirectoryCheck PrepareDataDirectory(const std::filesystem::path& dir, bool userGiven);

}  // namespace loam::app
