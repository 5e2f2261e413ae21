/*
 * Keeps integer values in an in-memory map backed by a SQLite table. The first read or write
 * builds a Store, which opens the database, checks it and loads its rows into cache_; after that,
 * reads touch only the map, while writes change the map and then the table. How Open ends decides
 * between saving, reading without saving, and setting the file aside for an empty one. saving_
 * records that choice and guards the prepared statements, so a store that cannot save still
 * answers from memory.
 */
#include "engine/storage/Preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicAction.h"
#include "engine/storage/FaultInjection.h"
#include "engine/storage/Quarantine.h"
#include "engine/storage/SqliteSeam.h"
#include "engine/storage/StorageHealth.h"
#include "engine/storage/StorageSubsystem.h"

namespace loam {
namespace {
namespace fs = std::filesystem;

// Why an open failed.
enum class OpenResult { Ok, Damaged, Unavailable, Newer };

// SQLite's extended codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xFF is 11, SQLITE_CORRUPT. Without the mask such a store would count as unavailable, not
// damaged.
bool IsDamageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int ErrnoOf(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_FULL:
            return ENOSPC;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return EACCES;
        case SQLITE_CANTOPEN:
            return errno != 0 ? errno : EACCES;
        default:
            return EIO;
    }
}

class Store {
public:
    explicit Store(const fs::path& dir) {
        path_ = dir / "prefs.sqlite";
        std::error_code ec;
        fs::create_directories(dir, ec);
        StorageSubsystem::AttachToEngine();
        // Asked before Open, which may create the file. symlink_status does not follow links, so a
        // dangling link counts as existing.
        const bool existed = fs::exists(fs::symlink_status(path_, ec));
        switch (Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
            case OpenResult::Ok:
                saving_ = true;
                return;
            case OpenResult::Newer:
                Log::Error(
                    "Preference store {0} was written by a newer version of the game (schema {1}); it is "
                    "read but not written",
                    path_.string(), foundSchema_);
                return;
            case OpenResult::Unavailable:
                KeepAndRunWithoutSaving(existed);
                return;
            case OpenResult::Damaged:
                SetAsideAndStartEmpty();
                return;
        }
    }
    ~Store() { CloseDb(); }

    int Get(std::string_view key, int def) const {
        auto it = cache_.find(key);
        return it == cache_.end() ? def : it->second;
    }
    bool Has(std::string_view key) const { return cache_.find(key) != cache_.end(); }
    bool saving() const { return saving_; }

    // Returns true when the value is committed or handed to the capturing action, false when it
    // lives only in the cache. The cache changes first, so Get sees the new value in each case.
    bool Set(std::string_view key, int value) {
        cache_[std::string(key)] = value;
        if (AtomicAction* action = AtomicAction::Capturing()) {
            action->CapturePreference(key, value);  // written when the action commits
            return true;
        }
        ActionJournal::NoteDirectPreference(key, value);
        if (!saving_) return false;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, value);
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        return Committed(rc, "Preference " + std::string(key) + " not saved");
    }
    void Delete(std::string_view key) {
        cache_.erase(std::string(key));
        if (!saving_) return;
        sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(delete_);
        sqlite3_reset(delete_);
        (void)Committed(rc, "Preference " + std::string(key) + " not deleted");
    }
    void DeleteAll() {
        cache_.clear();
        if (saving_) (void)Committed(ExecRc("DELETE FROM prefs"), "Preferences not deleted");
    }

private:
    // Takes the code of either a step (SQLITE_DONE) or an exec (SQLITE_OK). Call it before
    // anything else uses db_, since the logged message is that of the latest call on the
    // connection.
    bool Committed(int rc, const std::string& what) {
        if (rc == SQLITE_DONE || rc == SQLITE_OK) {
            StorageHealth::ReportRecovered();
            return true;
        }
        Log::Error("{0}: {1}", what, sqlite3_errmsg(db_));
        StorageHealth::Report({path_, "write", ErrnoOf(rc)});
        return false;
    }

    OpenResult Open(int flags) {
        const char* vfs = FaultInjection::active.load(std::memory_order_relaxed) ? SqliteSeamVfs() : nullptr;
        // ErrnoOf reads errno for SQLITE_CANTOPEN, so a value left by earlier work must not be
        // there.
        errno = 0;
        int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, vfs);
        if (rc != SQLITE_OK) return Fail(rc);
        sqlite3_extended_result_codes(db_, 1);
        // Reading first: a store that cannot take writes still gives its values.
        if ((rc = ExecRc("PRAGMA quick_check")) != SQLITE_OK) return Fail(rc);
        // quick_check reports what it finds as a row of text, not as an error code, so the exec
        // above catches only failures to run it and the text has to be read here.
        if (!QuickCheckOk()) return Fail(SQLITE_CORRUPT, true);
        if (CutShort()) {
            Log::Error("Preference store {0} is cut short (its size is not a whole number of pages)",
                       path_.string());
            LoadRows();  // what can still be read is kept
            return OpenResult::Damaged;
        }
        if ((rc = LoadRows()) != SQLITE_OK) return Fail(rc);
        foundSchema_ = std::max(1, IntPragma("PRAGMA user_version"));
        if (foundSchema_ > Preferences::kSchemaVersion) return OpenResult::Newer;
        if (!(flags & SQLITE_OPEN_READWRITE)) return OpenResult::Ok;
        for (const char* sql :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)"})
            if ((rc = ExecRc(sql)) != SQLITE_OK) return Fail(rc);
        // A new store has user_version 0, so it is stamped; one already at kSchemaVersion is not
        // written again at each start.
        if (IntPragma("PRAGMA user_version") != Preferences::kSchemaVersion &&
            (rc = ExecRc("PRAGMA user_version = 1")) != SQLITE_OK)
            return Fail(rc);
        if ((rc = sqlite3_prepare_v2(db_,
                                     "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                     -1, &upsert_, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr)) !=
                SQLITE_OK)
            return Fail(rc);
        return OpenResult::Ok;
    }
    OpenResult Fail(int rc, bool damaged = false) {
        lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        lastErrno_ = ErrnoOf(rc);
        return damaged || IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    bool QuickCheckOk() {
        sqlite3_stmt* q = nullptr;
        bool ok = false;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(q, 0);
            ok = text && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
            if (!ok) lastError_ = text ? reinterpret_cast<const char*>(text) : "integrity check failed";
        }
        sqlite3_finalize(q);
        return ok;
    }
    // A database file is a whole number of pages: at a page size of 4096, 12288 bytes pass, while
    // 10000 leave 1808 over and count as cut short. An empty file is a new store, and a page size
    // that cannot be read (-1) gives false.
    bool CutShort() {
        struct stat st {};
        if (::stat(path_.c_str(), &st) != 0 || st.st_size == 0) return false;
        const int pageSize = IntPragma("PRAGMA page_size");
        return pageSize > 0 && st.st_size % pageSize != 0;
    }
    int LoadRows() {
        sqlite3_stmt* q = nullptr;
        // A store from before the table existed (or a newer one without it) has no rows.
        int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &q, nullptr);
        // SQLITE_ERROR is what preparing gives for a table that does not exist, so it is taken as
        // no rows; other codes are returned as failures.
        if (rc != SQLITE_OK) return (rc & 0xFF) == SQLITE_ERROR ? SQLITE_OK : rc;
        int skipped = 0;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(q, 0);
            if (!key || sqlite3_column_type(q, 1) != SQLITE_INTEGER) {
                ++skipped;
                continue;
            }
            const sqlite3_int64 v = sqlite3_column_int64(q, 1);
            // Stored integers have up to 64 bits; 2147483648 would not fit the int in the cache,
            // so its row is skipped rather than narrowed.
            if (v < INT32_MIN || v > INT32_MAX) {
                ++skipped;
                continue;
            }
            cache_[reinterpret_cast<const char*>(key)] = static_cast<int>(v);
        }
        sqlite3_finalize(q);
        if (skipped > 0)
            Log::Warning("Preference store {0}: {1} rows without a key or an integer value are ignored",
                         path_.string(), skipped);
        // After a failed step the rows read so far stay in cache_, which SetAsideAndStartEmpty
        // relies on to rescue values.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    void KeepAndRunWithoutSaving(bool existed) {
        const std::string reason = lastError_;
        const int err = lastErrno_;
        CloseDb(true);
        if (existed) {
            // The values are still the player's: read them without writing.
            if (Open(SQLITE_OPEN_READONLY) != OpenResult::Ok) {
                // A store in WAL mode may need its side files even for reading. immutable=1 makes
                // SQLite read the main file alone, without locks or log, so changes still in the
                // log are not seen.
                CloseDb(true);
                const std::string uri = "file:" + path_.string() + "?immutable=1";
                if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                    SQLITE_OK)
                    LoadRows();
            }
            CloseDb(false);
            Log::Error(
                "Preference store {0} cannot be written ({1}); it is kept as it is and preferences are "
                "not saved this run",
                path_.string(), reason);
        } else {
            CloseDb(false);
            Log::Error("Preference store {0} cannot be created ({1}); preferences are not saved this run",
                       path_.string(), reason);
        }
        StorageHealth::Report({path_, existed ? "open" : "create", err});
    }
    // The order matters: close, keep the values, drop the side files, rename, open a new store,
    // write the values back. If the rename or the new open fails, the values return to the cache
    // and saving_ stays false.
    void SetAsideAndStartEmpty() {
        const std::string reason = lastError_;
        CloseDb(false);  // what was read stays in the cache
        auto saved = std::move(cache_);
        std::error_code ec;
        for (const char* side : {"-wal", "-shm"})
            fs::remove(path_.string() + side, ec);  // they belong to the damaged store
        auto kept = Quarantine::SetAside(path_);
        if (!kept) {
            Log::Error(
                "Preference store {0} is damaged ({1}) and cannot be set aside ({2}); preferences are not "
                "saved this run",
                path_.string(), reason, std::strerror(errno));
            cache_ = std::move(saved);
            StorageHealth::Report({path_, "set aside", errno});
            return;
        }
        Log::Error("Preference store {0} is damaged ({1}); it is kept as {2}", path_.string(), reason,
                   kept->filename().string());
        if (Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != OpenResult::Ok) {
            const std::string why = lastError_;
            CloseDb(false);
            cache_ = std::move(saved);
            Log::Error("Preference store {0} cannot be created ({1}); preferences are not saved this run",
                       path_.string(), why);
            StorageHealth::Report({path_, "create", lastErrno_});
            return;
        }
        // Set writes to the database only when saving_ is true, so it is raised before the rescued
        // values go back through Set, which also refills cache_.
        saving_ = true;
        for (const auto& [k, v] : saved)
            (void)Set(k, v);
    }
    // The statements go first: sqlite3_close refuses to close a connection that still has
    // unfinalized ones. With clearCache false the values stay readable after the database is gone.
    void CloseDb(bool clearCache = true) {
        if (upsert_) sqlite3_finalize(upsert_);
        if (delete_) sqlite3_finalize(delete_);
        upsert_ = delete_ = nullptr;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        if (clearCache) cache_.clear();
    }
    int ExecRc(const char* sql) {
        if (!db_) return SQLITE_MISUSE;
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK && err) lastError_ = err;
        sqlite3_free(err);
        return rc;
    }
    int IntPragma(const char* sql) {
        sqlite3_stmt* q = nullptr;
        int v = -1;
        if (sqlite3_prepare_v2(db_, sql, -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            v = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
        return v;
    }

    fs::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    // True only after a read-write Open returned Ok, which means both statements are prepared.
    bool saving_ = false;
    int foundSchema_ = 1;
    std::string lastError_;
    int lastErrno_ = EIO;
    std::map<std::string, int, std::less<>> cache_;
};

std::unique_ptr<Store>& Instance() {
    static std::unique_ptr<Store> store;
    return store;
}

// The store is in place before RecoverOnce runs, so a preference call made during recovery finds
// it instead of building another. After Close the next call starts over, with the data path asked
// again.
Store& Get() {
    auto& s = Instance();
    if (!s) {
        s = std::make_unique<Store>(Application::PersistentDataPath());
        if (Engine* e = Engine::CurrentOrNull()) e->OnTeardown([] { Preferences::Close(); });
        ActionJournal::RecoverOnce();  // before any value is read
    }
    return *s;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Get().Get(key, defaultValue);
}
void Preferences::SetInt(std::string_view key, int value) {
    (void)Get().Set(key, value);
}
bool Preferences::TrySetInt(std::string_view key, int value) {
    return Get().Set(key, value);
}
bool Preferences::HasKey(std::string_view key) {
    return Get().Has(key);
}
void Preferences::DeleteKey(std::string_view key) {
    Get().Delete(key);
}
void Preferences::DeleteAll() {
    Get().DeleteAll();
}
bool Preferences::IsSaving() {
    return Get().saving();
}
// Destroying the Store finalizes its statements and closes the database; values that were never
// saved are lost with the cache.
void Preferences::Close() {
    Instance().reset();
}

}  // namespace loam
