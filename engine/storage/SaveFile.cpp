/*
 * Loads and stores JSON saves so that a damaged file costs as little as possible. A load goes
 * through TryLoad and TryDecode, which read, check the save version, migrate and convert, and sum
 * up the result as an Attempt; LoadInto then sets a damaged file aside and tries the backups in
 * turn. A save from a newer version puts its path in a shared set, which SaveJson and
 * RestoreBackup consult before writing, until ResetProtection empties it at engine teardown.
 */
#include "engine/storage/SaveFile.h"

#include <cstring>
#include <mutex>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicAction.h"
#include "engine/storage/Quarantine.h"

namespace loam {
namespace fs = std::filesystem;
namespace {

// The mutex guards the other three members. Paths are stored lexically normalised, so
// saves/./a.json and saves/a.json are one entry; lookups must normalise the same way.
struct Protection {
    std::mutex mutex;
    std::set<fs::path> paths;    // newer games' saves: never written
    std::set<fs::path> damaged;  // saves found damaged or unreadable this run
    Engine* registered = nullptr;
};
Protection& Protected() {
    static Protection p;
    return p;
}

// Under the lock: forget the sets when the engine goes.
void ForgetAtTeardown(Protection& p) {
    // Registers one callback per engine, however many paths are added.
    if (Engine* e = Engine::CurrentOrNull(); e && e != p.registered) {
        p.registered = e;
        e->OnTeardown([] { SaveFile::ResetProtection(); });
    }
}

void Protect(const fs::path& path) {
    Protection& p = Protected();
    std::lock_guard lock(p.mutex);
    p.paths.insert(path.lexically_normal());
    ForgetAtTeardown(p);
}

void NoteDamaged(const fs::path& path) {
    Protection& p = Protected();
    std::lock_guard lock(p.mutex);
    p.damaged.insert(path.lexically_normal());
    ForgetAtTeardown(p);
}

enum class Outcome { Ok, Missing, Damaged, Newer };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;  // why it is damaged
    int version = 1;     // the file's save version
};

// Parses, checks the version, migrates and converts the bytes of one file.
Attempt TryDecode(std::string_view bytes, int currentVersion, void (*migrate)(Json&, int),
                  const std::function<void(const Json&)>& convert) {
    // Whatever parsing, migrate or convert throws as a std::exception becomes Damaged, so a
    // convert that refuses a value sends LoadInto on to the backups.
    try {
        Json j = Json::parse(bytes);
        int version = 1;
        if (j.is_object()) {
            if (auto it = j.find(SaveFile::kVersionKey); it != j.end()) {
                // The range is checked at 64 bits, before the value is narrowed to int.
                if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > 1'000'000)
                    return {Outcome::Damaged, "cannot be parsed: its save version is not a version"};
                version = it->get<int>();
                j.erase(it);
            }
        }
        if (version > currentVersion) return {Outcome::Newer, {}, version};
        // One step per version: a file at 1 read by a game at 3 gets migrate(j, 1), then
        // migrate(j, 2).
        for (int v = version; v < currentVersion; ++v)
            migrate(j, v);
        convert(j);
        return {Outcome::Ok, {}, version};
    } catch (const std::exception& e) {
        return {Outcome::Damaged, std::string("cannot be parsed (") + e.what() + ")"};
    }
}

// Reads one file and decodes it.
Attempt TryLoad(const fs::path& path, int currentVersion, void (*migrate)(Json&, int),
                const std::function<void(const Json&)>& convert) {
    fileops::ReadOptions options;
    options.maxBytes = SaveFile::kMaxBytes;
    fileops::ReadResult read = fileops::ReadFile(path, options);
    if (read.status == fileops::ReadStatus::Missing) return {Outcome::Missing};
    if (!read.ok()) return {Outcome::Damaged, "cannot be read: " + read.Reason()};
    return TryDecode(read.bytes, currentVersion, migrate, convert);
}

}  // namespace

// Returned by reference, so a change made by a caller applies to later saves.
BackupPolicy& SaveFile::backupPolicy() {
    static BackupPolicy policy{kBackups, std::chrono::minutes(10)};
    return policy;
}

fs::path SaveFile::CorruptPath(const fs::path& path) {
    return Quarantine::PathOf(path);
}

// Refuses a protected path before anything else. True means written, or taken by the capturing
// action, which writes it only on commit.
bool SaveFile::SaveJson(const fs::path& path, const Json& json) {
    if (IsProtected(path)) {
        Log::Error("Save file {0} is not written: it holds a newer game's save, which is kept",
                   path.string());
        return false;
    }
    std::string text = json.dump(4);
    if (AtomicAction* action = AtomicAction::Capturing()) {
        action->CaptureFile(path, std::move(text), backupPolicy());  // written when the action commits
        return true;
    }
    ActionJournal::NoteDirectFile(path, text);
    return TextFile::WriteAll(path, text, backupPolicy());
}

void SaveFile::Delete(const fs::path& path) {
    TextFile::Flush();  // a pending backup refresh must not bring the file back
    std::error_code ec;
    fs::remove(path, ec);
    // Backups left behind would let the next LoadInto bring the deleted save back.
    for (const BackupInfo& b : DurableWriter::ListBackups(path))
        fs::remove(b.path, ec);
}

std::optional<Json> SaveFile::LoadJson(const fs::path& path, LoadStatus& status) {
    std::optional<Json> out;
    // 1'000'000 is the highest version TryDecode accepts, so no file counts as newer here, and the
    // migration does nothing. The result lacks the version key, which TryDecode removes.
    status = LoadInto(
        path, 1'000'000, [](Json&, int) {}, [&out](const Json& j) { out = j; });
    return out;
}

// Missing and damaged files both go on to the backups, and the first one that decodes wins.
// convert can run several times, and may have thrown halfway on an earlier file, so it must not
// depend on an untouched target.
LoadStatus SaveFile::LoadInto(const fs::path& path, int currentVersion, Migration migrate,
                              const std::function<void(const Json&)>& convert) {
    ActionJournal::RecoverOnce();  // an action cut short is completed before anything is read
    const Attempt first = TryLoad(path, currentVersion, migrate, convert);
    switch (first.outcome) {
        case Outcome::Ok:
            if (first.version < currentVersion)
                Log::Info("Save file {0} of save version {1} updated to version {2}", path.string(),
                          first.version, currentVersion);
            return LoadStatus::Loaded;
        case Outcome::Newer:
            Log::Error(
                "Save file {0} was written by a newer version of the game (save version {1}; this game "
                "reads up to {2}); it is kept untouched and not overwritten",
                path.string(), first.version, currentVersion);
            Protect(path);
            return LoadStatus::NewerVersion;
        case Outcome::Damaged:
            NoteDamaged(path);
            // Set aside before the backups are tried, as a restore writes to this same path.
            if (auto kept = Quarantine::SetAside(path))
                Log::Error("Save file {0} {1}; it is kept as {2}", path.string(), first.reason,
                           kept->filename().string());
            else
                Log::Error("Save file {0} {1}; it cannot be set aside ({2})", path.string(), first.reason,
                           std::strerror(errno));
            break;
        case Outcome::Missing:
            break;
    }
    for (const BackupInfo& backup : DurableWriter::ListBackups(path)) {
        const Attempt b = TryLoad(backup.path, currentVersion, migrate, convert);
        if (b.outcome != Outcome::Ok) {
            if (b.outcome == Outcome::Damaged)
                Log::Warning("Backup {0} of save file {1} {2}", backup.path.filename().string(),
                             path.string(), b.reason);
            continue;
        }
        // The values are already converted, so the load counts as recovered even if writing the
        // copy back fails.
        if (auto text = TextFile::ReadAll(backup.path);
            text && TextFile::WriteAll(path, *text, backupPolicy()))
            Log::Warning("Save file {0} restored from its last good copy", path.string());
        return LoadStatus::RecoveredFromBackup;
    }
    return first.outcome == Outcome::Missing ? LoadStatus::Missing : LoadStatus::Corrupt;
}

// Decodes bytes without touching a save file: no quarantine, backups or protection. `error` may be
// null and is set only for Corrupt.
LoadStatus SaveFile::DecodeInto(std::string_view bytes, int currentVersion, Migration migrate,
                                const std::function<void(const Json&)>& convert, std::string* error) {
    const Attempt a = TryDecode(bytes, currentVersion, migrate, convert);
    switch (a.outcome) {
        case Outcome::Ok:
            return LoadStatus::Loaded;
        case Outcome::Newer:
            return LoadStatus::NewerVersion;
        default:
            if (error) *error = a.reason;
            return LoadStatus::Corrupt;
    }
}

std::vector<BackupInfo> SaveFile::ListBackups(const fs::path& path) {
    return DurableWriter::ListBackups(path);
}

// The backup is read whole and checked before the save is written, so a bad one leaves the save as
// it was. accept tests only that it is valid JSON, not its version or fields.
bool SaveFile::RestoreBackup(const fs::path& path, int generation) {
    TextFile::Flush();  // a queued refresh of the backups must not overtake the restore
    const fs::path backup = DurableWriter::BackupPath(path, generation);
    fileops::ReadOptions options;
    options.maxBytes = kMaxBytes;
    fileops::ReadResult read = fileops::ReadFile(backup, options);
    if (!read.ok()) {
        Log::Error("Backup {0} cannot be restored: {1}", backup.string(), read.Reason());
        return false;
    }
    if (!Json::accept(read.bytes)) {
        Log::Error("Backup {0} cannot be restored: it cannot be parsed", backup.string());
        return false;
    }
    if (IsProtected(path)) {
        Log::Error("Save file {0} is not restored: it holds a newer game's save, which is kept",
                   path.string());
        return false;
    }
    if (!TextFile::WriteAll(path, read.bytes, backupPolicy())) return false;
    Log::Warning("Save file {0} restored from {1}", path.string(), backup.filename().string());
    return true;
}

bool SaveFile::IsProtected(const fs::path& path) {
    Protection& p = Protected();
    std::lock_guard lock(p.mutex);
    return !p.paths.empty() && p.paths.count(path.lexically_normal()) > 0;
}

std::vector<fs::path> SaveFile::DamagedThisRun() {
    Protection& p = Protected();
    std::lock_guard lock(p.mutex);
    return {p.damaged.begin(), p.damaged.end()};
}

// registered goes back to null so that the next protected or damaged path hooks the next engine,
// even one at the same address.
void SaveFile::ResetProtection() {
    Protection& p = Protected();
    std::lock_guard lock(p.mutex);
    p.paths.clear();
    p.damaged.clear();
    p.registered = nullptr;
}

}  // namespace loam
