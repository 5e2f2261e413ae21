/*
 * Groups preference and file writes into an action that can be completed after an interruption
 * once its journal record is on the disk. The outermost AtomicAction of a thread collects values
 * through Capturing(); Commit writes them to a journal record, applies them to the stores and then
 * removes the record. If a step fails, the record waits in Pending() and is retried at a later
 * commit. RecoverOnce, called by the constructor, replays records left by an earlier run. That
 * replay depends on the order journal, stores, removal.
 */
#include "engine/storage/AtomicAction.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Quarantine.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/StorageHealth.h"
#include "engine/storage/TextFile.h"

namespace loam {
namespace fs = std::filesystem;
namespace {

thread_local AtomicAction* capturing = nullptr;

// Holds final values, not changes, so applying a record twice, as a retry or a replay may do,
// leaves the same result.
struct Record {
    fs::path journal;
    bool journaled = true;  // false: the record could not be written yet (nothing applied)
    std::string name;
    std::map<std::string, int, std::less<>> preferences;
    std::map<fs::path, std::pair<std::string, int>> files;  // text, backups kept
};

std::vector<Record>& Pending() {
    static std::vector<Record> pending;
    return pending;
}

// Paths under the data directory are kept relative to it (the record stays right if the
// directory moves); others as they are.
std::string Portable(const fs::path& path) {
    // With /d as the data directory, /d/saves/a becomes data:saves/a, while /e/b gives ../e/b and
    // keeps its full path.
    const fs::path rel = path.lexically_relative(Application::PersistentDataPath());
    if (!rel.empty() && *rel.begin() != "..") return "data:" + rel.generic_string();
    return path.string();
}
fs::path Resolve(const std::string& text) {
    if (text.rfind("data:", 0) == 0) return Application::PersistentDataPath() / text.substr(5);
    return text;
}

std::string Serialise(const Record& r) {
    Json j = Json::object();
    j["action"] = r.name;
    j["preferences"] = Json::object();
    for (const auto& [k, v] : r.preferences)
        j["preferences"][k] = v;
    j["files"] = Json::array();
    for (const auto& [path, file] : r.files)
        j["files"].push_back({{"path", Portable(path)}, {"text", file.first}, {"backups", file.second}});
    return j.dump();
}

Record Parse(const fs::path& journal, const std::string& bytes) {
    const Json j = Json::parse(bytes);
    Record r;
    r.journal = journal;
    r.name = j.at("action").get<std::string>();
    for (const auto& [k, v] : j.at("preferences").items()) {
        int value = 0;
        json_detail::StrictGet(v, value);
        r.preferences[k] = value;
    }
    for (const auto& f : j.at("files")) {
        int backups = 0;
        json_detail::StrictGet(f.at("backups"), backups);
        r.files[Resolve(f.at("path").get<std::string>())] = {f.at("text").get<std::string>(), backups};
    }
    return r;
}

WriteResult WriteJournal(const Record& r) {
    std::error_code ec;
    fs::create_directories(r.journal.parent_path(), ec);
    return DurableWriter::Replace(r.journal, Serialise(r), BackupPolicy{0, std::chrono::seconds(0)});
}

// Writes every store of the record; true when all hold its values.
bool Apply(const Record& r) {
    bool ok = true;
    // The call stands left of && so that every store is tried even after one has failed.
    for (const auto& [key, value] : r.preferences)
        ok = Preferences::TrySetInt(key, value) && ok;
    for (const auto& [path, file] : r.files) {
        if (SaveFile::IsProtected(path)) continue;  // a newer game's file: never written
        BackupPolicy backups = SaveFile::backupPolicy();
        backups.keep = file.second;
        ok = TextFile::WriteAll(path, file.first, backups) && ok;
    }
    return ok;
}

// Writes the record if it is not yet on the disk, applies it and removes it when every store took
// it; else keeps it waiting.
bool Finish(Record r) {
    if (!r.journaled) {
        if (!WriteJournal(r)) {
            Pending().push_back(std::move(r));
            return false;
        }
        r.journaled = true;
    }
    if (Apply(r)) {
        const int e = fileops::Unlink(r.journal);
        // A missing journal counts as removed. On another error the record goes back to Pending()
        // and its stores are written again at the next retry.
        if (e == 0 || e == -ENOENT) return true;
        StorageHealth::Report({r.journal, "remove", -e});
    }
    Log::Warning(
        "Action \"{0}\" is not yet written to every store; it is kept in {1} and written again later", r.name,
        r.journal.filename().string());
    Pending().push_back(std::move(r));
    return false;
}

std::string NewId() {
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Zero-padded hex makes name order follow time order, which RecoverOnce sorts by; the counter
    // separates ids of one microsecond. Time 255 with counter 1 gives 00000000000000ff-0001.
    return fmt::format("{0:016x}-{1:04x}", static_cast<uint64_t>(now), counter++ & 0xFFFF);
}

}  // namespace

AtomicAction::AtomicAction(std::string_view name) : name_(name) {
    ActionJournal::RecoverOnce();
    // A nested action finds capturing already set and leaves it, so values keep going to the outer
    // action.
    outer_ = capturing;
    if (!outer_) capturing = this;
}

AtomicAction::~AtomicAction() {
    // Leaving the scope commits, also when an exception unwinds it; there is no rollback.
    if (!done_) (void)Commit();
}

AtomicAction* AtomicAction::Capturing() {
    return capturing;
}

void AtomicAction::CapturePreference(std::string_view key, int value) {
    preferences_[std::string(key)] = value;
}

void AtomicAction::CaptureFile(const fs::path& path, std::string text, const BackupPolicy& backups) {
    files_[path] = {std::move(text), backups};
}

bool AtomicAction::Commit() {
    if (done_) return true;
    done_ = true;
    if (outer_) return true;  // joined: the outer action writes everything
    // Cleared before any store is written, so Capturing() returns null while Apply runs and its
    // writes are not collected again.
    capturing = nullptr;
    // Older actions go first, so this one's values land on top of theirs.
    ActionJournal::RetryPending();
    if (preferences_.empty() && files_.empty()) return true;
    Record r;
    r.journal = ActionJournal::Folder() / (NewId() + ".json");
    r.name = name_;
    r.preferences = std::move(preferences_);
    for (auto& [path, file] : files_)
        r.files[path] = {std::move(file.text), file.backups.keep};
    if (const WriteResult w = WriteJournal(r); !w) {
        // Nothing is written; the action waits (in memory) for room and is tried again.
        Log::Error("Action \"{0}\" is not saved yet: its journal cannot be written", name_);
        r.journaled = false;
        Pending().push_back(std::move(r));
        return false;
    }
    return Finish(std::move(r));
}

fs::path ActionJournal::Folder() {
    return Application::PersistentDataPath() / "journal";
}

void ActionJournal::RecoverOnce() {
    static Engine* recoveredFor = nullptr;
    static bool running = false;
    Engine* e = Engine::CurrentOrNull();
    // Runs once per engine, or at each call while there is none; running stops re-entry if a store
    // creates an AtomicAction during the replay.
    if (running || (e && e == recoveredFor)) return;
    if (e) {
        recoveredFor = e;
        e->OnTeardown([] {
            // Journaled records remain on the disk for the next recovery; those without a journal
            // exist in memory only and end here.
            Pending().clear();
            recoveredFor = nullptr;
        });
    }
    running = true;
    // Paths are collected first because Finish removes files from the folder being listed.
    std::vector<fs::path> records;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec))
        if (entry.path().extension() == ".json") records.push_back(entry.path());
    std::sort(records.begin(), records.end());  // oldest first: ids grow with time
    for (const fs::path& journal : records) {
        fileops::ReadResult read = fileops::ReadFile(journal);
        try {
            if (!read.ok()) throw std::runtime_error(read.Reason());
            Record r = Parse(journal, read.bytes);
            Log::Warning("Action \"{0}\" of the last run was cut short; its changes are written now", r.name);
            (void)Finish(std::move(r));
        } catch (const std::exception& ex) {
            // Written by tmp + rename: a damaged record was never committed, no store holds it.
            Log::Error("Action journal {0} cannot be read ({1}); it is set aside", journal.string(),
                       ex.what());
            (void)Quarantine::SetAside(journal);
        }
    }
    running = false;
}

int ActionJournal::PendingCount() {
    return static_cast<int>(Pending().size());
}

void ActionJournal::RetryPending() {
    if (Pending().empty()) return;
    std::vector<Record> waiting;
    // Finish pushes records that fail again onto Pending(), so the loop needs its own list;
    // growing the vector it walks would invalidate r.
    waiting.swap(Pending());
    for (Record& r : waiting)
        (void)Finish(std::move(r));
}

void ActionJournal::DiscardAll() {
    // Both copies must go: a record left in memory would be written to the stores by the next
    // retry.
    Pending().clear();
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    if (ec) Log::Error("Cannot remove the action journal {0}: {1}", Folder().string(), ec.message());
}

// Brings waiting records up to date with a value written outside them. If a record holds 5 and 8
// is set directly, it becomes 8, and a later retry does not bring 5 back.
void ActionJournal::NoteDirectPreference(std::string_view key, int value) {
    for (Record& r : Pending())
        if (auto it = r.preferences.find(key); it != r.preferences.end() && it->second != value) {
            it->second = value;
            // The journal on the disk must follow, or a replay after a restart would use the old
            // value.
            if (r.journaled) (void)WriteJournal(r);
        }
}

// The same rule for files: the waiting text is replaced and its backup count kept.
void ActionJournal::NoteDirectFile(const fs::path& path, std::string_view text) {
    for (Record& r : Pending())
        if (auto it = r.files.find(path); it != r.files.end() && it->second.first != text) {
            it->second.first = std::string(text);
            if (r.journaled) (void)WriteJournal(r);
        }
}

}  // namespace loam
