/*
 * Keeps the values in a table in memory and carries changes to a SQLite file at each commit. Open
 * inspects the path without writing, takes a lock file, loads the table and only then creates the
 * writing connection; when a step fails, the store goes on from the table alone. Setters and
 * deletes change the table and note the key in changedKeys, or set clearPending, and Commit turns
 * these notes into one transaction. SQLite failures travel as SqliteError, whose code decides
 * between moving the file aside, retrying and giving up.
 */
#include "platform/store/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <sqlite3.h>

#include "platform/core/Debug.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// A failed SQLite call with its result code: the opener tells a damaged file from a passing failure by it.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    // The file itself is not a sound database; nothing else justifies moving it aside.
    bool IsDamage() const { return Primary() == SQLITE_NOTADB || Primary() == SQLITE_CORRUPT; }
    // Writing cannot work this run, so retrying it at each commit is pointless.
    bool IsReadOnly() const {
        return Primary() == SQLITE_READONLY || Primary() == SQLITE_CANTOPEN || Primary() == SQLITE_PERM;
    }

private:
    // Extended codes carry the primary code in their low byte: SQLITE_READONLY_DBMOVED is 1032,
    // and 1032 & 0xff gives 8, SQLITE_READONLY. Without the mask the comparisons above would miss
    // such variants.
    int Primary() const { return code & 0xff; }

    int code;
};

// The handle's message describes its latest failure, so call this before any unrelated call on the
// same handle. Without a handle the general text for the code has to do.
[[noreturn]] void Fail(sqlite3* handle, int code, std::string_view what) {
    std::string message = std::string(what) + ": " + (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
    throw SqliteError(code, message);
}

// The store names its file by URI so that no character of a path can be taken for a URI part, and so that
// a read can ask SQLite to leave the folder alone.
std::string FileUri(const fs::path& file, std::string_view query) {
    std::string uri = "file://";
    // Bytes are read as unsigned so that those above 0x7F give two hex digits, as 0xC3 gives %C3;
    // a negative char would widen to more digits than the buffer holds.
    for (unsigned char c : fs::absolute(file).string()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + std::string(query);
}

class Connection {
public:
    Connection(const fs::path& file, std::string_view query, int flags) {
        // SQLITE_OPEN_URI is what makes SQLite read the query part; without it the whole text
        // could be taken as a plain file name.
        int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &handle, flags | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
            // SQLite can hand back a handle even when opening fails, and the destructor does not
            // run for an object whose constructor throws. The message is copied first because it
            // belongs to the handle.
            sqlite3_close_v2(handle);
            throw SqliteError(rc, "open: " + message);
        }
        sqlite3_extended_result_codes(handle, 1);
        // A call that meets another connection's lock waits up to about 500 ms before it fails
        // with SQLITE_BUSY.
        sqlite3_busy_timeout(handle, 500);
    }
    ~Connection() { sqlite3_close_v2(handle); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Handle() const { return handle; }

private:
    sqlite3* handle = nullptr;
};

// One prepared statement; every SQL text of the store is a constant and values are bound.
class Statement {
public:
    // When preparing fails, SQLite leaves the statement null, so throwing from here leaves nothing
    // to finalize.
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
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not live until
        // the statement runs. Parameter indices start at 1, unlike column indices, which start at
        // 0.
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
        // The reset ends the failed run so that a later commit can use the statement again; the
        // error text is still there for Fail.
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
        // A reset alone keeps the old bindings, so they are cleared to stop one key's values from
        // reaching the next run.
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
    // The text is fetched before its length, since the fetch may convert the value and change its
    // size. The explicit length keeps embedded zero bytes, and SQL NULL becomes an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Expects a row of key, type and value in that order. The type word and SQLite's storage class
// must agree, otherwise the result is empty and the caller leaves the entry out.
std::optional<KeyValueTable::Value> ReadValue(sqlite3_stmt* row) {
    std::string type = ColumnText(row, 1);
    int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        std::int64_t value = sqlite3_column_int64(row, 2);
        // SQLite integers have 64 bits, so a stored 3000000000 is turned down here instead of
        // wrapping to a negative int.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        return KeyValueTable::Value(static_cast<int>(value));
    }
    if (type == "float" && storage == SQLITE_INTEGER) {
        std::int64_t bits = sqlite3_column_int64(row, 2);
        if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        // Floats are stored as their bit pattern, which brings back exactly the same value:
        // 1065353216 is 0x3F800000, or 1.0f.
        return KeyValueTable::Value(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    if (type == "string" && storage == SQLITE_TEXT) return KeyValueTable::Value(ColumnText(row, 2));
    return std::nullopt;
}

// SQLite finds these files by the database's name, so they have to move together with it; a log
// left behind could be matched with a new database at the old path.
constexpr const char* Companions[] = {"-wal", "-shm", "-journal"};

bool Occupied(const fs::path& file) {
    std::error_code error;
    // A name that cannot even be looked at counts as taken.
    return fs::symlink_status(file, error).type() != fs::file_type::not_found;
}

// What stands at the path when it is neither missing nor a regular file (links followed), for the message;
// empty otherwise.
std::string DescribeIfNotRegular(const fs::path& file) {
    std::error_code error;
    fs::file_status link = fs::symlink_status(file, error);
    // Tested before the error, because a missing path may set the error code too, and a missing
    // file is an ordinary first run.
    if (link.type() == fs::file_type::not_found) return "";
    if (error) return "out of reach (" + error.message() + ")";
    switch (fs::status(file, error).type()) {
        case fs::file_type::regular: return "";
        case fs::file_type::directory: return "a directory";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::character:
        case fs::file_type::block: return "a device";
        case fs::file_type::socket: return "a socket";
        // The link itself was found above, so a missing file at this point can only be its target.
        case fs::file_type::not_found: return "a symbolic link to nothing";
        default: return "not a regular file";
    }
}

// Renames a damaged file and its companions to "<name>.corrupt-<unix time>", or "...-2", "...-3" when that
// name is taken, never over an existing file; throws filesystem_error.
fs::path MoveAside(const fs::path& file) {
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    const std::string stem = file.string() + ".corrupt-" + std::to_string(now.count());
    auto renameNoReplace = [](const fs::path& from, const fs::path& to) {
        // RENAME_NOREPLACE makes the kernel refuse an existing target with EEXIST, which covers a
        // file that appears between the Occupied checks and the rename.
        return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    };
    for (int attempt = 1;; ++attempt) {
        fs::path aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        bool taken = Occupied(aside);
        // The companion names must be free as well, or the database would move and its log would
        // then find its place taken.
        for (const char* suffix : Companions) taken = taken || Occupied(aside.string() + suffix);
        if (taken) continue;
        if (int error = renameNoReplace(file, aside); error == EEXIST) {
            continue;
        } else if (error != 0) {
            throw fs::filesystem_error("move aside", file, aside, std::error_code(error, std::generic_category()));
        }
        for (const char* suffix : Companions) {
            fs::path companion = file.string() + suffix;
            if (!Occupied(companion)) continue;
            // The suffix stays at the end, as in "store.db.corrupt-1234-wal", so SQLite still
            // pairs the log with the moved database.
            if (int error = renameNoReplace(companion, aside.string() + suffix); error != 0) {
                throw fs::filesystem_error("move aside", companion, aside.string() + suffix,
                                           std::error_code(error, std::generic_category()));
            }
        }
        return aside;
    }
}

// What a look at a store file found.
struct Inspection {
    // Damaged is the one verdict after which Open tries to move the file; Foreign and Unreadable
    // leave it where it is.
    enum class Verdict { Ours, Damaged, Foreign, Unreadable };
    Verdict verdict;
    std::string detail;
};

// Reads a file without writing anything to it or beside it: when no -wal is there the main file is all
// there is, so it is read as immutable (no -shm made, no lock taken); otherwise through a read-only
// connection. The schema must be the store's or nothing at all (a new file). With `into`, the integrity
// is checked too and every entry is read into the table.
class StoreFileReader {
public:
    // Open calls this twice: before the lock with a null table, to learn whose file it is, and
    // under the lock with the real table. If it fails midway the table may hold some entries,
    // which the caller has to clear.
    static Inspection Inspect(const fs::path& file, KeyValueTable* into) {
        try {
            // A -wal file can hold commits that have not reached the main file, and an immutable
            // read would miss them.
            Connection connection(file, Occupied(file.string() + "-wal") ? "mode=ro" : "immutable=1",
                                  SQLITE_OPEN_READONLY);
            // Ownership is settled before the integrity check, so a readable database of another
            // program is not called damaged over faults in its pages.
            if (!HasStoreSchema(connection.Handle())) {
                return {Inspection::Verdict::Foreign, "a database of another program (its tables are not the store's)"};
            }
            if (into) {
                CheckIntegrity(connection.Handle());
                Load(connection.Handle(), file, *into);
            }
            return {Inspection::Verdict::Ours, ""};
        } catch (const SqliteError& error) {
            return {error.IsDamage() ? Inspection::Verdict::Damaged : Inspection::Verdict::Unreadable, error.what()};
        }
    }

private:
    static bool HasStoreSchema(sqlite3* handle) {
        std::vector<std::string> objects;
        // An underscore is a wildcard in LIKE, so it is escaped to leave out just the names that
        // begin with "sqlite_", which SQLite reserves for itself.
        Statement schema(handle, "SELECT type || ' ' || name FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' "
                                 "ESCAPE '!'");
        while (schema.Step()) objects.push_back(ColumnText(schema.Raw(), 0));
        if (objects.empty()) return true;
        // The list must match exactly: a single added index, view or trigger makes the file
        // foreign.
        if (objects != std::vector<std::string>{"table entries"}) return false;
        std::vector<std::string> columns;
        Statement info(handle, "SELECT name FROM pragma_table_info('entries') ORDER BY cid");
        while (info.Step()) columns.push_back(ColumnText(info.Raw(), 0));
        // Names and order must match the CREATE TABLE in Database. A column added there but not
        // here would make the store refuse its own files.
        return columns == std::vector<std::string>{"key", "type", "value"};
    }

    static void CheckIntegrity(sqlite3* handle) {
        Statement check(handle, "PRAGMA integrity_check");
        // A sound file answers with the single row "ok"; otherwise the first problem row is enough
        // for the message.
        std::string first = check.Step() ? ColumnText(check.Raw(), 0) : std::string("no result");
        // Thrown as SQLITE_CORRUPT so that IsDamage holds and the verdict becomes Damaged.
        if (first != "ok") throw SqliteError(SQLITE_CORRUPT, "integrity check: " + first);
    }

    static void Load(sqlite3* handle, const fs::path& file, KeyValueTable& into) {
        Statement select(handle, "SELECT key, type, value FROM entries");
        while (select.Step()) {
            std::string key = ColumnText(select.Raw(), 0);
            std::optional<KeyValueTable::Value> value = ReadValue(select.Raw());
            if (value) {
                into.Set(key, std::move(*value));
            } else {
                // One bad entry does not fail the load. Its row stays in the file, as the key is
                // not marked as changed, until it is set again or everything is deleted.
                Debug::LogError("Key-value store '{0}': entry '{1}' has an unreadable value of type '{2}'; it is "
                                "left out",
                                file.string(), key, ColumnText(select.Raw(), 1));
            }
        }
    }
};

}  // namespace

// The connection that writes: opened only on a file already found to be the store's (or on none).
class SqliteKeyValueStore::Database {
public:
    // Throws SqliteError.
    explicit Database(const fs::path& file)
        : connection(file, "mode=rwc", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
        sqlite3* handle = connection.Handle();
        // SQLite may open a write-protected file for reading only and still report success, so the
        // mode is asked for here and not left to the first write.
        if (sqlite3_db_readonly(handle, "main") == 1) throw SqliteError(SQLITE_READONLY, "the file is read-only");
        // WAL before the table, so that even a new file never has a rollback journal: a read that must not
        // write could not roll a hot one back.
        Statement journal(handle, "PRAGMA journal_mode=WAL");
        std::string mode = journal.Step() ? ColumnText(journal.Raw(), 0) : std::string();
        // SQLITE_BUSY does not count as read-only, so Open leaves retrying on after this failure.
        if (mode != "wal") throw SqliteError(SQLITE_BUSY, "journal mode stays '" + mode + "'");
        // With WAL, NORMAL syncs at checkpoints and not at each commit, which keeps frequent small
        // commits cheap.
        Statement(handle, "PRAGMA synchronous=NORMAL").Run();
        // The value column has no declared type, so SQLite stores what is bound without converting
        // it: the string "12" stays text, as ReadValue requires.
        Statement(handle,
                  "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                  "value NOT NULL) WITHOUT ROWID")
            .Run();
        // Prepared after the table is made, since preparing a statement on a missing table fails.
        // The update sets the type as well, because a key may change from one type to another.
        upsert = std::make_unique<Statement>(
            handle,
            "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
        erase = std::make_unique<Statement>(handle, "DELETE FROM entries WHERE key = ?1");
        eraseAll = std::make_unique<Statement>(handle, "DELETE FROM entries");
        begin = std::make_unique<Statement>(handle, "BEGIN IMMEDIATE");
        commit = std::make_unique<Statement>(handle, "COMMIT");
        rollback = std::make_unique<Statement>(handle, "ROLLBACK");
    }

    // Writes the changed keys (and a clear before them) in one transaction; throws SqliteError after
    // rolling back.
    void Write(const KeyValueTable& table, const std::set<std::string, std::less<>>& changed, bool clearAll) {
        // Stands outside the try block: if it fails there is no transaction to undo. IMMEDIATE
        // claims the write lock now, so a busy database shows up before any row is touched.
        begin->Run();
        try {
            // The clear has to come first. After DeleteAll and then a set of "b", changed holds
            // just "b"; clearing last would wipe the new value.
            if (clearAll) eraseAll->Run();
            for (const std::string& key : changed) {
                const KeyValueTable::Value* value = table.FindValue(key);
                // A changed key that is missing from the table was deleted. If it was also set
                // since the last commit, the file may have no such row, and the DELETE then does
                // nothing.
                if (!value) {
                    erase->Bind(1, key).Run();
                    continue;
                }
                upsert->Bind(1, key);
                if (const int* i = std::get_if<int>(value)) {
                    upsert->Bind(2, "int").Bind(3, std::int64_t{*i});
                } else if (const float* f = std::get_if<float>(value)) {
                    // Going through the unsigned type keeps the number non-negative: -1.0f is
                    // stored as 3212836864, inside the range ReadValue accepts.
                    upsert->Bind(2, "float").Bind(3, std::int64_t{std::bit_cast<std::uint32_t>(*f)});
                } else {
                    upsert->Bind(2, "string").Bind(3, std::get<std::string>(*value));
                }
                upsert->Run();
            }
            commit->Run();
        } catch (...) {
            // A failure between binding and running would leave old bindings in these two, so both
            // are reset for the next commit.
            upsert->Reset();
            erase->Reset();
            // Some errors make SQLite roll back by itself. Autocommit is then on again, and a
            // further ROLLBACK would fail.
            if (!sqlite3_get_autocommit(connection.Handle())) {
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
    // Declared first so that the statements are finalized before it closes.
    Connection connection;
    std::unique_ptr<Statement> upsert, erase, eraseAll, begin, commit, rollback;
};

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file) : path(std::move(file)) { Open(); }

// Writes what changed since the last commit; a SQLite failure is logged by Commit and does not
// leave the destructor.
SqliteKeyValueStore::~SqliteKeyValueStore() { Commit(); }

std::filesystem::path SqliteKeyValueStore::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, so the store does
    // not depend on the working directory.
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "ruvor" / "store.db";
    }
    const char* home = std::getenv("HOME");
    std::filesystem::path homePath = home && *home ? home : "";
    if (homePath.empty()) {
        // The user database stands in when HOME is unset or empty. If that gives nothing either,
        // the path below is relative.
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) homePath = user->pw_dir;
    }
    return homePath / ".local" / "share" / "ruvor" / "store.db";
}

// The order matters: path type, ownership, lock, contents, writer. An early return leaves database
// unset, and the getters and setters keep working on the table.
void SqliteKeyValueStore::Open() {
    std::error_code folderError;
    // A bare file name has no parent, and creating an empty path would be reported as an error.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), folderError);
    if (folderError) {
        Debug::LogError("Key-value store '{0}': cannot make its folder ({1}); values are kept in memory only",
                        path.string(), folderError.message());
        return;
    }
    if (std::string other = DescribeIfNotRegular(path); !other.empty()) return Refuse(other);
    bool exists = Occupied(path);
    // Before the lock: a file of another program must not even get a lock file beside it.
    if (exists) {
        // Only a foreign verdict counts here; damage or a failed read is judged again under the
        // lock, where the file can be acted on.
        Inspection first = StoreFileReader::Inspect(path, nullptr);
        if (first.verdict == Inspection::Verdict::Foreign) return Refuse(first.detail);
    }

    lock = StoreFileLock::Acquire(path);
    switch (lock->Result()) {
        case StoreFileLock::Outcome::Held:
        // Without a lock file the values can still be read, so loading goes on; the IsHeld test
        // further down stops before the writer.
        case StoreFileLock::Outcome::CannotCreate: break;
        case StoreFileLock::Outcome::HeldElsewhere:
            Debug::LogWarning("Key-value store '{0}' is in use by another game process; this run starts from "
                              "empty values and its progress is not saved",
                              path.string());
            return;
        case StoreFileLock::Outcome::NotAFile:
        case StoreFileLock::Outcome::Failed:
            Debug::LogError("Key-value store '{0}': cannot take its lock file '{1}' ({2}); it is left as it is and "
                            "values are kept in memory only",
                            path.string(), lock->File().string(), lock->Reason());
            return;
    }

    if (exists) {
        // Inspected again because another process may have changed the file before the lock was
        // taken.
        Inspection inspection = StoreFileReader::Inspect(path, &table);
        // Loading adds entries as it goes, so an error halfway would otherwise leave part of the
        // file's values in the table.
        if (inspection.verdict != Inspection::Verdict::Ours) table.Clear();
        switch (inspection.verdict) {
            case Inspection::Verdict::Ours: break;
            case Inspection::Verdict::Foreign: return Refuse(inspection.detail);
            case Inspection::Verdict::Unreadable:
                Debug::LogError("Key-value store '{0}' cannot be read ({1}); it is left as it is and values are kept "
                                "in memory only",
                                path.string(), inspection.detail);
                return;
            case Inspection::Verdict::Damaged:
                if (!MoveDamagedAside(inspection.detail)) return;
                // The path is free again, so the writer below creates a new file there.
                exists = false;
                break;
        }
    }
    // From here on the file may be written, which needs the lock in hand and not merely the
    // absence of another holder.
    if (!lock->IsHeld()) {
        Debug::LogWarning(exists ? "Key-value store '{0}': its folder is read-only ({1}); its values are loaded but "
                                   "progress of this run is not saved"
                                 : "Key-value store '{0}' cannot be made: its folder is read-only ({1}); progress "
                                   "of this run is not saved",
                          path.string(), lock->Reason());
        return;
    }
    try {
        database = std::make_unique<Database>(path);
    } catch (const SqliteError& error) {
        // A busy database may become free, so Commit tries again; a read-only result ends the
        // attempts for this run.
        retryWriting = !error.IsReadOnly();
        ReportNotSaved(error.what(), retryWriting);
    }
}

void SqliteKeyValueStore::Refuse(const std::string& what) {
    Debug::LogError("Key-value store '{0}' is {1}, not a store file; it is left as it is and values are kept in "
                    "memory only",
                    path.string(), what);
}

bool SqliteKeyValueStore::MoveDamagedAside(const std::string& damage) {
    // Moving needs the lock, as another process could otherwise be using the file under its
    // present name.
    if (!lock->IsHeld()) {
        Debug::LogError("Key-value store '{0}' is damaged ({1}) and its folder is read-only; it is left as it is "
                        "and values are kept in memory only",
                        path.string(), damage);
        return false;
    }
    try {
        fs::path aside = MoveAside(path);
        Debug::LogError("Key-value store '{0}' is damaged ({1}); moved it aside to '{2}' and started a fresh store",
                        path.string(), damage, aside.string());
        return true;
    } catch (const fs::filesystem_error& moveError) {
        Debug::LogError("Key-value store '{0}' is damaged ({1}) and cannot be moved aside ({2}); values are kept "
                        "in memory only",
                        path.string(), damage, moveError.code().message());
        return false;
    }
}

void SqliteKeyValueStore::ReportNotSaved(std::string_view reason, bool willRetry) {
    // One report per run of failures, not one per frame.
    if (savingFails) return;
    // Stays set until a commit succeeds, so a later, separate failure is reported anew.
    savingFails = true;
    const char* consequence = willRetry ? "progress is not being saved and is tried again at each commit"
                                        : "progress of this run is not saved";
    Debug::LogWarning("Key-value store '{0}' cannot be written ({1}); {2}", path.string(), reason, consequence);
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
    // The lookup by view avoids building a string for a key already marked, as when a value is set
    // many times between commits.
    if (changedKeys.find(key) == changedKeys.end()) changedKeys.emplace(key);
}

void SqliteKeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool SqliteKeyValueStore::HasKey(std::string_view key) const { return table.Contains(key); }

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    // A key the table does not hold leaves no change to write.
    if (!table.Erase(key)) return;
    if (changedKeys.find(key) == changedKeys.end()) changedKeys.emplace(key);
}

void SqliteKeyValueStore::DeleteAll() {
    table.Clear();
    // Earlier changes are covered by the clear, so they are dropped; keys set from now on are
    // collected again and written after it.
    changedKeys.clear();
    clearPending = true;
}

void SqliteKeyValueStore::Commit() {
    // Commit runs every frame, so an idle one returns before it starts a transaction.
    if (changedKeys.empty() && !clearPending) return;
    // With no writer and no retry the changes stay in the table for the rest of the run.
    if (!database && !retryWriting) return;
    try {
        // Open may have failed for a passing reason, so the connection is tried again here before
        // the pending changes are written.
        if (!database) database = std::make_unique<Database>(path);
        database->Write(table, changedKeys, clearPending);
    } catch (const SqliteError& error) {
        // The changes stay pending and are tried again at the next commit.
        ReportNotSaved(error.what(), true);
        return;
    }
    if (savingFails) Debug::Log("Key-value store '{0}': progress is saved again", path.string());
    // Cleared only once Write has returned: after an exception the same keys must still be here,
    // and their newest values come from the table.
    changedKeys.clear();
    clearPending = false;
    savingFails = false;
}

}  // namespace Engine
