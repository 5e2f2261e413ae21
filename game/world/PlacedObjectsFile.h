#pragma once
// Reading and writing one placed-object registry's file.
//
// Load: a missing file restores nothing, silently. A file that cannot be parsed or is not of the
// registry's shape follows SaveFile's rule (kept as "<name>.corrupt", the backup used if it
// parses). Then each record is checked, and a bad one is skipped with a log line naming the file,
// the record and the fault, without costing the others:
//  - a type outside the registry's enumeration, or one with no template: the whole entry is kept
//    as it was read and written back at every save (the object may come back with a later
//    version of the game);
//  - an id that is not a non-empty string of printable characters, a position or rotation that is
//    missing, not numbers or not finite, a rotation of no length: skipped;
//  - an id already read (in any entry of the file): skipped, the first one wins.
// When a record was skipped (not kept), the file as read is copied to "<name>.corrupt" before
// anything overwrites it, so nothing is lost for good.
//
// Save: the whole file, pretty-printed, through SaveFile (durable replace, backup).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/world/PlacedObjectRecords.h"

namespace loam::game {

class PlacedObjectsFile {
public:
    // Whether the registry can restore objects of a type value.
    using TypeCheck = std::function<bool(int type)>;
    // The name of a type value for the log ("Coal", "lamp").
    using TypeName = std::function<std::string(int type)>;

    struct Loaded {
        std::vector<PlacedRecord> records;  // good records, in file order
        std::vector<Json> carried;          // entries kept as read (two-level files)
        int skipped = 0;                    // records dropped (duplicates, malformed)
    };

    // lampsData.json: {"lamps": [LampData...]}.
    static Loaded LoadLamps(const std::filesystem::path& path);
    // The two-level files: {"itemTypes": [{"itemType": n, "lamps": [LampData...]}...]}.
    static Loaded LoadItemTypes(const std::filesystem::path& path, const TypeCheck& known,
                                const TypeName& name);

    static bool SaveLamps(const std::filesystem::path& path, const std::vector<LampData>& lamps);
    // `groups`: one (type, objects) per type with objects, in the registry's order; `carried`
    // entries follow them.
    static bool SaveItemTypes(const std::filesystem::path& path,
                              const std::vector<std::pair<int, std::vector<LampData>>>& groups,
                              const std::vector<Json>& carried);

    // Checks one LampData; `why` says what is wrong when it returns false.
    static bool ReadLampData(const Json& j, LampData& out, std::string& why);
};

}  // namespace loam::game
