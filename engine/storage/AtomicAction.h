#pragma once
// One player action that changes several stores, made one change on disk: after a kill at any
// moment the stores hold the state before the action or the state after it, never a mix and
// never the action twice.
//
// Use: open an AtomicAction on the main thread, make the action's changes the usual way, commit.
//
//     AtomicAction action("collect order");
//     currency->AddMoney(reward);            // Preferences::SetInt: captured
//     orders->SaveOrders();                   // SaveFile::Save: captured
//     if (!action.Commit()) { ... }           // the failure is also reported to StorageHealth
//
// While an action is open, Preferences::SetInt / TrySetInt and SaveFile::Save / SaveJson on
// this thread are captured: readers see the new values at once (the preference cache is
// updated), nothing is written yet. Commit then
// 1. writes a journal record of the action (every preference's and every file's final value)
//    to "journal/<id>.json" in the data directory, durably (DurableWriter);
// 2. writes each store;
// 3. removes the record.
// A kill before 1 completes leaves the state before; after it, the next start finds the record
// and writes its values again (ActionJournal::Recover, run before any store is read), giving the
// state after. Writing final values makes that replay harmless when some stores already had
// them. A store write that fails (a full disk) keeps the record: it is retried at the next
// commit, at shutdown and at the next start, and later direct writes of the same preference or
// file update the record so that a replay never brings back an older value.
// Limit: the stores' own durability holds against a power cut (each store is consistent), but
// atomicity across stores is guaranteed against a kill, not against a power cut within the
// seconds before the stores' background syncs.
//
// The destructor commits an action that was not committed. Actions do not nest (an action
// opened inside another joins it).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/storage/DurableWriter.h"

namespace loam {

class AtomicAction {
public:
    explicit AtomicAction(std::string_view name);
    ~AtomicAction();
    AtomicAction(const AtomicAction&) = delete;
    AtomicAction& operator=(const AtomicAction&) = delete;

    // True when every store holds the action's values (or it changed nothing). False when the
    // journal could not be written (nothing was written: the stores keep the state before; the
    // action waits in memory and is tried again, journal first, at the next commit and at
    // shutdown) or a store write failed (the record stays and is replayed, see above).
    [[nodiscard]] bool Commit();

    // The action open on this thread that captures writes, or null.
    static AtomicAction* Capturing();
    // Called by Preferences and SaveFile for a write made while an action captures.
    void CapturePreference(std::string_view key, int value);
    void CaptureFile(const std::filesystem::path& path, std::string text, const BackupPolicy& backups);

private:
    struct File {
        std::string text;
        BackupPolicy backups;
    };
    std::string name_;
    std::map<std::string, int, std::less<>> preferences_;
    std::map<std::filesystem::path, File> files_;
    AtomicAction* outer_ = nullptr;  // the action this one joined
    bool done_ = false;
    friend class ActionJournal;
};

// The journal of actions not yet written to every store.
class ActionJournal {
public:
    // "journal" in the persistent data directory.
    static std::filesystem::path Folder();
    // Writes again the values of every record left by an earlier run, then removes the records
    // (a record that cannot be read was never committed: it is set aside). Runs once per engine,
    // before the first store is read; calling it again does nothing.
    static void RecoverOnce();
    // Records still waiting for a store (after a failed write).
    static int PendingCount();
    // Tries the waiting records again (every commit and shutdown do).
    static void RetryPending();
    // Forgets every action not yet written (in memory and on the disk): the player chose to start
    // over, so nothing of the old game may be written again. Main thread, no action open.
    static void DiscardAll();
    // Called by the stores for a direct write: a waiting record that holds the same preference
    // or file takes the newer value.
    static void NoteDirectPreference(std::string_view key, int value);
    static void NoteDirectFile(const std::filesystem::path& path, std::string_view text);
};

}  // namespace loam
