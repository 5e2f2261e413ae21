#pragma once
// The preference store: integer values under string keys, kept in "prefs.sqlite" in the
// persistent data directory (SQLite, write-ahead log, synchronous=NORMAL). Every SetInt is one
// committed transaction when it returns: a kill loses nothing of it; a power cut may lose the
// last moments but the store stays consistent. Reads come from memory.
// The store opens at first use in the running engine's data directory and closes with it.
//
// Opening:
// - a damaged store (not a database, a failed integrity check, a file cut short) is logged,
//   kept aside as "prefs.sqlite.corrupt" (earlier ones numbered, see Quarantine) and replaced
//   by an empty one; what could still be read from it is kept;
// - a store that cannot be opened for writing for any other reason (a full disk, no room for
//   its write-ahead log, an unwritable folder, an I/O error) is kept as it is: its values are
//   read if they can be, the game runs without saving preferences, and the failure goes to
//   StorageHealth (the game tells the player);
// - a store written by a newer game (a schema version above kSchemaVersion) is read if its
//   table can be, and never written.
// Rows that do not fit (a NULL key, a value that is not an integer) are skipped with a warning.
#include <string>
#include <string_view>

namespace loam {

class Preferences {
public:
    // The store's layout (SQLite user_version; a store without one is version 1).
    static constexpr int kSchemaVersion = 1;

    // A key never written reads as `defaultValue`.
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Sets the value; a failure to store it is reported to StorageHealth (the value is still
    // read back as set until the game ends).
    static void SetInt(std::string_view key, int value);
    // The same, saying whether the value is committed to the store.
    [[nodiscard]] static bool TrySetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Whether values are being saved (false when the store could not be opened for writing).
    static bool IsSaving();
    // Closes the store (the next call opens it again).
    static void Close();
};

}  // namespace loam
