#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"
#include "platform/store/KeyValueTable.h"
#include "platform/store/StoreFileLock.h"

namespace Engine {

// The default store: one SQLite file with a table of (key, type, value).
//
// Every value is read into memory when the store opens and every read is served from there, so reads see
// each write at once. Commit writes the changes since the last commit in one transaction; the engine calls
// it at the end of each frame and at exit (and the destructor commits too). The file runs in WAL mode with
// synchronous=NORMAL: a transaction is atomic, a process killed at any point leaves the file at its last
// commit, and a power cut can lose the last commits but never corrupts the file.
//
// A key holds one value of one type: setting another type under it replaces the old value (an int set
// over a string is an int from then on), and reading it as another type gives the caller's default.
// Values: int as a 64-bit integer, float as its 32-bit pattern (so it reads back bit-identical, NaNs
// included), string as text. The type column says which.
//
// The store only ever writes, moves or replaces a regular file that is its own. When the path is anything
// else (a directory, a device, a FIFO, a database of another program) it is refused with LogError and left
// as it is; the store then keeps its values in memory only (IsPersistent() is false).
//
// One process owns a store at a time (StoreFileLock, "<name>.lock" beside it). A second one gets a warning,
// starts from empty values and writes nothing, so it can never overwrite the owner's progress.
//
// A file is moved aside only when SQLite finds the file itself damaged (not a database, corrupt, a failed
// integrity check): it is reported with LogError and renamed to "<name>.corrupt-<unix time>" (or "...-2",
// "...-3" when taken; with its -wal/-shm/-journal companions) and a fresh file is made in its place, so the
// old data is never overwritten. Any other failure leaves the file as it is, with one warning that progress
// is not being saved: a read-only file or folder has its values loaded and is not written this run; a
// passing failure (a full disk, an I/O error, a lock held by another program) keeps the values in memory
// and is tried again at each commit until one succeeds.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    explicit SqliteKeyValueStore(std::filesystem::path file = DefaultPath());
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // $XDG_DATA_HOME/ruvor/store.db when XDG_DATA_HOME is an absolute path, else
    // ~/.local/share/ruvor/store.db. The folders are made when the store opens.
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& Path() const { return path; }
    // True while commits reach the file.
    bool IsPersistent() const { return database != nullptr; }

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Commit() override;

private:
    class Database;

    void Open();
    void Refuse(const std::string& what);
    // False when the file had to stay where it is.
    bool MoveDamagedAside(const std::string& damage);
    void ReportNotSaved(std::string_view reason, bool willRetry);
    void Set(std::string_view key, KeyValueTable::Value value);

    std::filesystem::path path;
    // Declared before the database so that the file is closed before the lock is let go.
    std::optional<StoreFileLock> lock;
    std::unique_ptr<Database> database;
    KeyValueTable table;
    std::set<std::string, std::less<>> changedKeys;
    bool clearPending = false;
    // The file is the store's but could not be opened for writing for a passing reason.
    bool retryWriting = false;
    bool savingFails = false;
};

}  // namespace Engine
