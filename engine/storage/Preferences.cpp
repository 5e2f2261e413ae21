#include "engine/storage/Preferences.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace loam {
namespace {

class Store {
public:
    explicit Store(const std::filesystem::path& dir) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        path_ = dir / "prefs.sqlite";
        if (!Open()) {
            // A file that is not a database: keep it for inspection and start empty.
            Log::Error("Preference store {0} cannot be opened; it is kept as prefs.sqlite.corrupt",
                       path_.string());
            CloseDb();
            std::filesystem::rename(path_, path_.string() + ".corrupt", ec);
            if (!Open())
                Log::Error("Preference store {0} cannot be created; preferences are not saved",
                           path_.string());
        }
    }
    ~Store() { CloseDb(); }

    int Get(std::string_view key, int def) const {
        auto it = cache_.find(std::string(key));
        return it == cache_.end() ? def : it->second;
    }
    bool Has(std::string_view key) const { return cache_.count(std::string(key)) > 0; }

    void Set(std::string_view key, int value) {
        cache_[std::string(key)] = value;
        if (!upsert_) return;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, value);
        if (sqlite3_step(upsert_) != SQLITE_DONE)
            Log::Error("Preference {0} not saved: {1}", key, sqlite3_errmsg(db_));
        sqlite3_reset(upsert_);
    }
    void Delete(std::string_view key) {
        cache_.erase(std::string(key));
        Exec(("DELETE FROM prefs WHERE key = " + Quote(key)).c_str());
    }
    void DeleteAll() {
        cache_.clear();
        Exec("DELETE FROM prefs");
    }

private:
    bool Open() {
        if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) return false;
        if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") ||
            !Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)"))
            return false;
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &q, nullptr) != SQLITE_OK)
            return false;
        while (sqlite3_step(q) == SQLITE_ROW)
            cache_[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = sqlite3_column_int(q, 1);
        sqlite3_finalize(q);
        return sqlite3_prepare_v2(db_,
                                  "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                  -1, &upsert_, nullptr) == SQLITE_OK;
    }
    void CloseDb() {
        if (upsert_) sqlite3_finalize(upsert_);
        upsert_ = nullptr;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        cache_.clear();
    }
    bool Exec(const char* sql) {
        if (!db_) return false;
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            sqlite3_free(err);
            return false;
        }
        return true;
    }
    static std::string Quote(std::string_view s) {
        char* q = sqlite3_mprintf("%Q", std::string(s).c_str());
        std::string out = q;
        sqlite3_free(q);
        return out;
    }

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, int, std::less<>> cache_;
};

std::unique_ptr<Store>& Instance() {
    static std::unique_ptr<Store> store;
    return store;
}

Store& Get() {
    auto& s = Instance();
    if (!s) {
        s = std::make_unique<Store>(Application::PersistentDataPath());
        if (Engine* e = Engine::CurrentOrNull()) e->OnTeardown([] { Preferences::Close(); });
    }
    return *s;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Get().Get(key, defaultValue);
}
void Preferences::SetInt(std::string_view key, int value) {
    Get().Set(key, value);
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
void Preferences::Close() {
    Instance().reset();
}

}  // namespace loam
