/*
 * Reads the registry files into checked records and writes them back. SaveFile parses the top
 * level, then entries pass one by one through ReadLampData and a check for repeated ids; a bad one
 * is logged and counted while the rest load. If the count is above zero, the file is copied aside
 * before the caller can save over it. Item groups of an unknown type are returned as raw JSON,
 * which the caller must pass to SaveItemTypes to keep them.
 */
#include "game/world/PlacedObjectsFile.h"

#include <cmath>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/SaveFile.h"

namespace loam::game {

namespace {

// Measured in bytes, not characters.
constexpr size_t kMaxIdLength = 128;

bool ReadFloat(const Json& obj, const char* key, float& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return false;
    out = it->get<float>();
    // A number too large for a float, such as 1e39, is refused here. The output has been written
    // by then, so callers must not use it after false.
    return std::isfinite(out);
}

bool ValidId(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    if (out.empty() || out.size() > kMaxIdLength) return false;
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, are not taken for negative
    // values below 0x20.
    for (unsigned char c : out)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string FileName(const std::filesystem::path& path) {
    return path.filename().string();
}

// Keeps the file as it was read beside it, before a save can replace it.
void KeepAsCorrupt(const std::filesystem::path& path) {
    // With an error code the copy reports failure without throwing, so loading goes on with the
    // good records. An earlier copy is overwritten.
    std::error_code ec;
    std::filesystem::copy_file(path, SaveFile::CorruptPath(path),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        Log::Error("{0}: could not keep a copy of the file with skipped records: {1}", FileName(path),
                   ec.message());
    else
        Log::Warning("{0}: kept as read in {1}", FileName(path), FileName(SaveFile::CorruptPath(path)));
}

// Reads the LampData entries of one array into `out`; returns how many were skipped.
int ReadObjects(const std::filesystem::path& path, const std::vector<Json>& objects, int type,
                const std::string& typeName, std::set<std::string>& seenIds, std::vector<PlacedRecord>& out) {
    int skipped = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        LampData lamp;
        std::string why;
        if (!PlacedObjectsFile::ReadLampData(objects[i], lamp, why)) {
            Log::Error("{0}: record {1} of {2} skipped: {3}", FileName(path), i, typeName, why);
            ++skipped;
            continue;
        }
        // The first record with an id wins. Ids are noted after the record passed its checks, so a
        // broken record does not block a good one with the same id further on.
        if (!seenIds.insert(lamp.id).second) {
            Log::Error("{0}: record {1} of {2} skipped: the id {3} is already used", FileName(path), i,
                       typeName, lamp.id);
            ++skipped;
            continue;
        }
        out.push_back({type, std::move(lamp)});
    }
    return skipped;
}

}  // namespace

// On failure `why` holds the reason and `out` may be partly filled, so it is to be discarded.
bool PlacedObjectsFile::ReadLampData(const Json& j, LampData& out, std::string& why) {
    if (!j.is_object()) {
        why = "not an object";
        return false;
    }
    auto id = j.find("id");
    if (id == j.end() || !ValidId(*id, out.id)) {
        why = "the id is missing or not a non-empty string of printable characters";
        return false;
    }
    auto pos = j.find("position");
    if (pos == j.end() || !pos->is_object() || !ReadFloat(*pos, "x", out.position.x) ||
        !ReadFloat(*pos, "y", out.position.y) || !ReadFloat(*pos, "z", out.position.z)) {
        why = "the position is missing or not three finite numbers";
        return false;
    }
    auto rot = j.find("rotation");
    Quaternion q;
    if (rot == j.end() || !rot->is_object() || !ReadFloat(*rot, "x", q.x) || !ReadFloat(*rot, "y", q.y) ||
        !ReadFloat(*rot, "z", q.z) || !ReadFloat(*rot, "w", q.w)) {
        why = "the rotation is missing or not four finite numbers";
        return false;
    }
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // The negated comparison also catches a length that is not a number. The second test catches
    // overflow: components of 1e20 are finite, but their squares are not.
    if (!(len > 1e-6f) || !std::isfinite(len)) {
        why = "the rotation has no length";
        return false;
    }
    // Scaled to unit length: (0, 0, 0, 2) becomes (0, 0, 0, 1).
    out.rotation = {q.x / len, q.y / len, q.z / len, q.w / len};
    return true;
}

PlacedObjectsFile::Loaded PlacedObjectsFile::LoadLamps(const std::filesystem::path& path) {
    Loaded result;
    RawLampsData raw;
    const LoadStatus status = SaveFile::Load(path, raw);
    // Any other status gives an empty result with nothing skipped, so no copy is made here.
    if (status != LoadStatus::Loaded && status != LoadStatus::RecoveredFromBackup) return result;
    std::set<std::string> seen;
    result.skipped = ReadObjects(path, raw.lamps, 0, "the lamps", seen, result.records);
    if (result.skipped > 0) KeepAsCorrupt(path);
    return result;
}

PlacedObjectsFile::Loaded PlacedObjectsFile::LoadItemTypes(const std::filesystem::path& path,
                                                           const TypeCheck& known, const TypeName& name) {
    Loaded result;
    RawAllItemsData raw;
    const LoadStatus status = SaveFile::Load(path, raw);
    if (status != LoadStatus::Loaded && status != LoadStatus::RecoveredFromBackup) return result;
    std::set<std::string> seen;
    for (size_t i = 0; i < raw.itemTypes.size(); ++i) {
        const Json& entry = raw.itemTypes[i];
        // A non-object entry yields end() for both lookups, so the one test below rejects it along
        // with missing keys.
        auto type = entry.is_object() ? entry.find("itemType") : entry.end();
        auto objects = entry.is_object() ? entry.find("lamps") : entry.end();
        if (type == entry.end() || !type->is_number_integer() || objects == entry.end() ||
            !objects->is_array()) {
            Log::Error(
                "{0}: entry {1} skipped: not an object with an integer \"itemType\" and a \"lamps\" array",
                FileName(path), i);
            ++result.skipped;
            continue;
        }
        const long long value = type->get<long long>();
        // Checked before the narrowing cast: 4294967297 would otherwise turn into 1 and could pass
        // as a known type.
        const bool inRange = value >= INT32_MIN && value <= INT32_MAX;
        if (!inRange || !known(static_cast<int>(value))) {
            Log::Error(
                "{0}: entry {1} with itemType {2} is not restored: no such type here; it is kept in the file",
                FileName(path), i, value);
            // Not counted as skipped, because the whole entry survives in `carried`.
            result.carried.push_back(entry);
            continue;
        }
        const int t = static_cast<int>(value);
        // `seen` spans all groups, so an id used under one type is refused under a later one.
        result.skipped +=
            ReadObjects(path, objects->get<std::vector<Json>>(), t, name(t), seen, result.records);
    }
    if (result.skipped > 0) KeepAsCorrupt(path);
    return result;
}

// Starts from an empty array, so no lamps still gives a well-formed file with "lamps": [].
bool PlacedObjectsFile::SaveLamps(const std::filesystem::path& path, const std::vector<LampData>& lamps) {
    Json j = Json::object();
    j["lamps"] = Json::array();
    for (const LampData& l : lamps)
        j["lamps"].push_back(ToJson(l));
    return SaveFile::SaveJson(path, j);
}

bool PlacedObjectsFile::SaveItemTypes(const std::filesystem::path& path,
                                      const std::vector<std::pair<int, std::vector<LampData>>>& groups,
                                      const std::vector<Json>& carried) {
    Json j = Json::object();
    j["itemTypes"] = Json::array();
    for (const auto& [type, lamps] : groups) {
        Json entry = Json::object();
        entry["itemType"] = type;
        entry["lamps"] = Json::array();
        for (const LampData& l : lamps)
            entry["lamps"].push_back(ToJson(l));
        j["itemTypes"].push_back(std::move(entry));
    }
    // Carried entries go in unchanged after the known groups, so their order relative to those
    // groups can differ from the file that was read.
    for (const Json& c : carried)
        j["itemTypes"].push_back(c);
    return SaveFile::SaveJson(path, j);
}

}  // namespace loam::game
