#pragma once

#include <filesystem>
#include <memory>
#include <set>

#include "platform/store/KeyValueStore.h"
#include "platform/store/KeyValueTable.h"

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
// A file that cannot be opened or is not a sound database (not a database, failed integrity check, a
// table of another shape) is reported with LogError and renamed to "<name>.corrupt-<unix time>" (with its
// -wal/-shm/-journal companions), and a fresh file is made in its place: the old data is never overwritten.
// If even a fresh file cannot be made, or another process holds the file locked, the error is reported and
// the store keeps its values in memory only (IsPersistent() is false).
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
    void Set(std::string_view key, KeyValueTable::Value value);

    std::filesystem::path path;
    std::unique_ptr<Database> database;
    KeyValueTable table;
    std::set<std::string, std::less<>> changedKeys;
    bool clearPending = false;
    bool lastCommitFailed = false;
};

}  // namespace Engine
