#pragma once
// The preference store: integer values under string keys, kept in "prefs.sqlite" in the
// persistent data directory (SQLite, write-ahead log, synchronous=NORMAL). Every SetInt is one
// committed transaction when it returns: a kill loses nothing of it; a power cut may lose the
// last moments but the store stays consistent. Reads come from memory.
// The store opens at first use in the running engine's data directory and closes with it.
#include <string>
#include <string_view>

namespace loam {

class Preferences {
public:
    // A key never written reads as `defaultValue`.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Closes the store (the next call opens it again).
    static void Close();
};

}  // namespace loam
