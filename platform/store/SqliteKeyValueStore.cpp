#include "platform/store/SqliteKeyValueStore.h"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <sqlite3.h>

#include "platform/core/Debug.h"

namespace Engine {

namespace {

// A failed SQLite call with its result code, so the opener can tell a damaged file from a busy one.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int Code() const { return code; }
    bool IsBusy() const { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

private:
    int code;
};

[[noreturn]] void Fail(sqlite3* handle, int code, std::string_view what) {
    std::string message = std::string(what) + ": " + (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
    throw SqliteError(code, message);
}

// One prepared statement; every SQL text of the store is a constant and values are bound.
class Statement {
public:
    Statement(sqlite3* handle, const char* sql) : handle(handle) {
        int rc = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
        if (rc != SQLITE_OK) Fail(handle, rc, sql);
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text) {
        // A null pointer would bind SQL NULL rather than an empty text.
        const char* data = text.data() ? text.data() : "";
        Check(sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(statement, index, value));
        return *this;
    }
    // Steps once; true while a row is there.
    bool Step() {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        sqlite3_reset(statement);
        Fail(handle, rc, sqlite3_sql(statement));
    }
    // Runs to the end and makes the statement ready to run again.
    void Run() {
        while (Step()) {
        }
        Reset();
    }
    void Reset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    sqlite3_stmt* Raw() const { return statement; }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail(handle, rc, "bind");
    }

    sqlite3* handle;
    sqlite3_stmt* statement = nullptr;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

std::optional<KeyValueTable::Value> ReadValue(sqlite3_stmt* row) {
    std::string type = ColumnText(row, 1);
    int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        std::int64_t value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        return KeyValueTable::Value(static_cast<int>(value));
    }
    if (type == "float" && storage == SQLITE_INTEGER) {
        std::int64_t bits = sqlite3_column_int64(row, 2);
        if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return KeyValueTable::Value(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    if (type == "string" && storage == SQLITE_TEXT) return KeyValueTable::Value(ColumnText(row, 2));
    return std::nullopt;
}

void MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::filesystem::rename(file, aside);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path companion = file.string() + suffix;
        std::error_code error;
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, aside.string() + suffix);
        }
    }
}

}  // namespace

class SqliteKeyValueStore::Database {
public:
    // Opens the file, checks it and reads every entry into the table; throws SqliteError.
    Database(const std::filesystem::path& file, KeyValueTable& into) {
        int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
            sqlite3_close_v2(handle);
            handle = nullptr;
            throw SqliteError(rc, "open: " + message);
        }
        try {
            sqlite3_extended_result_codes(handle, 1);
            sqlite3_busy_timeout(handle, 500);
            // Until the file has passed its checks (integrity, then the table's shape) nothing is written to
            // it: neither its journal mode nor the checkpoint that closing a WAL database does. A file that
            // fails them is thus moved aside exactly as it was.
            sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            CheckIntegrity();
            Statement(handle,
                      "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                      "value NOT NULL) WITHOUT ROWID")
                .Run();
            upsert = std::make_unique<Statement>(
                handle,
                "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
                "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
            erase = std::make_unique<Statement>(handle, "DELETE FROM entries WHERE key = ?1");
            eraseAll = std::make_unique<Statement>(handle, "DELETE FROM entries");
            begin = std::make_unique<Statement>(handle, "BEGIN IMMEDIATE");
            commit = std::make_unique<Statement>(handle, "COMMIT");
            rollback = std::make_unique<Statement>(handle, "ROLLBACK");
            Load(file, into);
            Statement(handle, "PRAGMA journal_mode=WAL").Run();
            Statement(handle, "PRAGMA synchronous=NORMAL").Run();
            sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        } catch (...) {
            Close();
            throw;
        }
    }
    ~Database() { Close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Writes the changed keys (and a clear before them) in one transaction; throws SqliteError after
    // rolling back.
    void Write(const KeyValueTable& table, const std::set<std::string, std::less<>>& changed, bool clearAll) {
        begin->Run();
        try {
            if (clearAll) eraseAll->Run();
            for (const std::string& key : changed) {
                const KeyValueTable::Value* value = table.FindValue(key);
                if (!value) {
                    erase->Bind(1, key).Run();
                    continue;
                }
                upsert->Bind(1, key);
                if (const int* i = std::get_if<int>(value)) {
                    upsert->Bind(2, "int").Bind(3, std::int64_t{*i});
                } else if (const float* f = std::get_if<float>(value)) {
                    upsert->Bind(2, "float").Bind(3, std::int64_t{std::bit_cast<std::uint32_t>(*f)});
                } else {
                    upsert->Bind(2, "string").Bind(3, std::get<std::string>(*value));
                }
                upsert->Run();
            }
            commit->Run();
        } catch (...) {
            upsert->Reset();
            erase->Reset();
            if (!sqlite3_get_autocommit(handle)) {
                try {
                    rollback->Run();
                } catch (const SqliteError&) {
                    // The first failure is the one worth reporting.
                }
            }
            throw;
        }
    }

private:
    void CheckIntegrity() {
        Statement check(handle, "PRAGMA integrity_check");
        std::string first = check.Step() ? ColumnText(check.Raw(), 0) : std::string("no result");
        if (first != "ok") throw SqliteError(SQLITE_CORRUPT, "integrity check: " + first);
    }

    void Load(const std::filesystem::path& file, KeyValueTable& into) {
        Statement select(handle, "SELECT key, type, value FROM entries");
        while (select.Step()) {
            std::string key = ColumnText(select.Raw(), 0);
            std::optional<KeyValueTable::Value> value = ReadValue(select.Raw());
            if (value) {
                into.Set(key, std::move(*value));
            } else {
                Debug::LogError("Key-value store '{0}': entry '{1}' has an unreadable value of type '{2}'; it is "
                                "left out",
                                file.string(), key, ColumnText(select.Raw(), 1));
            }
        }
    }

    void Close() {
        upsert.reset();
        erase.reset();
        eraseAll.reset();
        begin.reset();
        commit.reset();
        rollback.reset();
        if (handle) sqlite3_close_v2(handle);
        handle = nullptr;
    }

    sqlite3* handle = nullptr;
    std::unique_ptr<Statement> upsert, erase, eraseAll, begin, commit, rollback;
};

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file) : path(std::move(file)) { Open(); }

SqliteKeyValueStore::~SqliteKeyValueStore() { Commit(); }

std::filesystem::path SqliteKeyValueStore::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "ruvor" / "store.db";
    }
    const char* home = std::getenv("HOME");
    std::filesystem::path homePath = home && *home ? home : "";
    if (homePath.empty()) {
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) homePath = user->pw_dir;
    }
    return homePath / ".local" / "share" / "ruvor" / "store.db";
}

void SqliteKeyValueStore::Open() {
    std::error_code folderError;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), folderError);
    if (folderError) {
        Debug::LogError("Key-value store '{0}': cannot make its folder ({1}); values are kept in memory only",
                        path.string(), folderError.message());
        return;
    }
    try {
        database = std::make_unique<Database>(path, table);
        return;
    } catch (const SqliteError& error) {
        table.Clear();
        if (error.IsBusy()) {
            Debug::LogError("Key-value store '{0}' is locked by another process ({1}); values are kept in memory "
                            "only",
                            path.string(), error.what());
            return;
        }
        std::error_code existsError;
        if (!std::filesystem::exists(path, existsError)) {
            Debug::LogError("Key-value store '{0}' cannot be created ({1}); values are kept in memory only",
                            path.string(), error.what());
            return;
        }
        auto now = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::filesystem::path aside = path.string() + ".corrupt-" + std::to_string(now.count());
        try {
            MoveAside(path, aside);
        } catch (const std::filesystem::filesystem_error& moveError) {
            Debug::LogError("Key-value store '{0}' cannot be used ({1}) nor moved aside ({2}); values are kept in "
                            "memory only",
                            path.string(), error.what(), moveError.code().message());
            return;
        }
        Debug::LogError("Key-value store '{0}' cannot be used ({1}); moved it aside to '{2}' and started a fresh "
                        "store",
                        path.string(), error.what(), aside.string());
    }
    try {
        database = std::make_unique<Database>(path, table);
    } catch (const SqliteError& error) {
        table.Clear();
        Debug::LogError("Key-value store '{0}': a fresh store cannot be made either ({1}); values are kept in "
                        "memory only",
                        path.string(), error.what());
    }
}

int SqliteKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return table.GetInt(key, defaultValue);
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return table.GetFloat(key, defaultValue);
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return table.GetString(key, defaultValue);
}

void SqliteKeyValueStore::Set(std::string_view key, KeyValueTable::Value value) {
    table.Set(key, std::move(value));
    if (changedKeys.find(key) == changedKeys.end()) changedKeys.emplace(key);
}

void SqliteKeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool SqliteKeyValueStore::HasKey(std::string_view key) const { return table.Contains(key); }

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    if (!table.Erase(key)) return;
    if (changedKeys.find(key) == changedKeys.end()) changedKeys.emplace(key);
}

void SqliteKeyValueStore::DeleteAll() {
    table.Clear();
    changedKeys.clear();
    clearPending = true;
}

void SqliteKeyValueStore::Commit() {
    if (!database || (changedKeys.empty() && !clearPending)) return;
    try {
        database->Write(table, changedKeys, clearPending);
    } catch (const SqliteError& error) {
        // The changes stay pending and are tried again at the next commit; one report per run of failures.
        if (!lastCommitFailed) {
            Debug::LogError("Key-value store '{0}': commit failed ({1}); will retry", path.string(), error.what());
        }
        lastCommitFailed = true;
        return;
    }
    changedKeys.clear();
    clearPending = false;
    lastCommitFailed = false;
}

}  // namespace Engine
