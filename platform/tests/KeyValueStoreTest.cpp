/*
 * Checks the key-value store contract on the memory and SQLite stores, then puts the SQLite one
 * through damaged and foreign files, missing permissions, a full disk, kills and a second process.
 * A test prepares files in a temporary folder, opens a store on them and judges by the values read
 * back, the captured log and listings of the folder. Kills, lowered limits and changes of user
 * happen in forked children, so the test process keeps its own state. Stores commit when
 * destroyed, so the inner blocks mark where a file is complete and free to reopen.
 */
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/ScopedEnv.h"
#include <sqlite3.h>

#include "platform/core/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps parallel test runs apart, and the counter keeps apart the folders
        // within one run.
        static int counter = 0;
        path = fs::temp_directory_path() /
               ("ruvor-store-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by a killed run could carry the same name.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        // The overload with an error code does not report failure by throwing, which would end the
        // program if it left a destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The files a damaged "store.db" was moved aside to (not their companions), by name.
std::vector<fs::path> MovedAside(const fs::path& folder) {
    // The whole name has to match: store.db.corrupt-12 and store.db.corrupt-12-1 count,
    // store.db.corrupt-12-wal does not.
    const std::regex pattern(R"(store\.db\.corrupt-\d+(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (std::regex_match(entry.path().filename().string(), pattern)) found.push_back(entry.path());
    }
    // Directory order is unspecified. Sorted, a name without the second number comes before the
    // same name with one, so the files line up with the order in which they were moved aside.
    std::sort(found.begin(), found.end());
    return found;
}

// Everything under a folder with its kind and, for files, size and a hash of the bytes: equal listings
// mean nothing there was added, removed, renamed or written.
std::map<std::string, std::string> Listing(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = fs::relative(entry.path(), folder).string();
        // Does not follow links, so a link is listed as a link even when it leads nowhere.
        fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            std::string bytes = ReadFile(entry.path());
            entries[name] = "file of " + std::to_string(bytes.size()) + " bytes, hash " +
                            std::to_string(std::hash<std::string>{}(bytes));
        } else {
            // A special file is named but not opened: reading a FIFO without a writer would block.
            entries[name] = fs::is_directory(status) ? "folder" : "special file";
        }
    }
    return entries;
}

// The map keeps its keys sorted, so expected lists have to be written in sorted order.
std::vector<std::string> Names(const std::map<std::string, std::string>& listing) {
    std::vector<std::string> names;
    for (const auto& [name, kind] : listing) names.push_back(name);
    return names;
}

// Values that a conversion through decimal text or a comparison with == could lose: the negative
// zero, the smallest denormal, infinity and NaN.
const float FloatSamples[] = {0.0001f,
                              -0.0f,
                              1.0f / 3.0f,
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::max(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
const int IntSamples[] = {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
// The quotes would break SQL put together from text. The explicit length of 10 keeps the part
// after the nul character, which would otherwise end the string, and the last sample is far longer
// than one 4096-byte page.
const std::string StringSamples[] = {"", "plain", "with 'quotes'; DROP TABLE entries; --", "caf\xc3\xa9 \xe2\x9c\x93",
                                     std::string("nul\0inside", 10), std::string(100000, 'x')};

// Keys are made from the position in the sample arrays, such as "float0", and ExpectSamples builds
// them the same way; the two have to change together.
void WriteSamples(KeyValueStore& store) {
    int i = 0;
    for (float f : FloatSamples) store.SetFloat("float" + std::to_string(i++), f);
    i = 0;
    for (int v : IntSamples) store.SetInt("int" + std::to_string(i++), v);
    i = 0;
    for (const std::string& s : StringSamples) store.SetString("string" + std::to_string(i++), s);
}

void ExpectSamples(const KeyValueStore& store) {
    int i = 0;
    for (float f : FloatSamples) {
        std::string key = "float" + std::to_string(i++);
        // Compares bits, because NaN differs from itself and -0.0 equals 0.0 under ==. The default
        // of 7 is not among the samples, so a missing key cannot pass for a stored one.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 7.0f)), std::bit_cast<std::uint32_t>(f)) << key;
    }
    i = 0;
    for (int v : IntSamples) {
        std::string key = "int" + std::to_string(i++);
        EXPECT_EQ(store.GetInt(key, 7), v) << key;
    }
    i = 0;
    for (const std::string& s : StringSamples) {
        std::string key = "string" + std::to_string(i++);
        EXPECT_EQ(store.GetString(key, "default"), s) << key;
    }
}

// Each store kind through the same interface.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const fs::path& folder)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // The order of the members matters: the log capture exists before the store opens, and the
    // store is destroyed, and so closed, before its folder is removed.
    TempFolder folder;
    LogCapture logs;
    std::unique_ptr<KeyValueStore> store = GetParam().make(folder.path);
};

// There is no commit between writing and reading, so pending values must be visible at once.
TEST_P(KeyValueStoreContract, RoundTripsEveryTypeAndReadsWritesAtOnce) {
    WriteSamples(*store);
    ExpectSamples(*store);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

// A getter of another type treats the key as missing: once 3 has replaced the text, GetString
// returns its own default, "other", and not "3".
TEST_P(KeyValueStoreContract, DefaultsForMissingKeysAndOtherTypes) {
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing", 5), 5);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "none"), "none");

    store->SetString("key", "text");
    store->SetInt("key", 3);  // another type replaces the value
    EXPECT_TRUE(store->HasKey("key"));
    EXPECT_EQ(store->GetInt("key", 0), 3);
    EXPECT_EQ(store->GetString("key", "other"), "other");
    EXPECT_EQ(store->GetFloat("key", 1.5f), 1.5f);
}

TEST_P(KeyValueStoreContract, DeletesKeysAndEverything) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    // Deleting a key that does not exist is allowed and does nothing.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("c", 3);  // usable after a clear
    store->Commit();
    EXPECT_EQ(store->GetInt("c"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    ::testing::Values(StoreKind{"Memory", [](const fs::path&) { return std::make_unique<MemoryKeyValueStore>(); }},
                      StoreKind{"Sqlite",
                                [](const fs::path& folder) {
                                    return std::make_unique<SqliteKeyValueStore>(folder / "store.db");
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return folder.path / "store.db"; }

    // Declared first and so destroyed last, after the log capture; stores local to a test body are
    // closed before either.
    TempFolder folder;
    LogCapture logs;
};

TEST_F(SqliteKeyValueStoreTest, CommittedValuesSurviveReopening) {
    {
        SqliteKeyValueStore store(File());
        EXPECT_TRUE(store.IsPersistent());
        WriteSamples(store);
        store.SetString("replaced", "text");
        store.SetString("deleted", "gone");
        // Puts the first values on disk, so the second commit has to change the type of a stored
        // row and delete another, not just merge pending writes.
        store.Commit();
        store.SetInt("replaced", 9);
        store.DeleteKey("deleted");
        store.Commit();
    }
    SqliteKeyValueStore reopened(File());
    ExpectSamples(reopened);
    EXPECT_EQ(reopened.GetInt("replaced"), 9);
    EXPECT_EQ(reopened.GetString("replaced", "none"), "none");
    EXPECT_FALSE(reopened.HasKey("deleted"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(SqliteKeyValueStoreTest, AnyFileNameNamesTheFileItself) {
    // Characters that mean something in a URI or to a shell.
    const std::string name = "my store?mode=ro#1 %41&immutable=1.db";
    {
        SqliteKeyValueStore store(folder.path / name);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("coins", 3);
    }
    // Put into a URI as it stands, this name would end at the question mark and %41 would turn
    // into A. The listing shows one database under the literal name, its lock file, and no journal
    // left over.
    EXPECT_EQ(Names(Listing(folder.path)), (std::vector<std::string>{name, name + ".lock"}));
    EXPECT_EQ(SqliteKeyValueStore(folder.path / name).GetInt("coins"), 3);
}

TEST_F(SqliteKeyValueStoreTest, DeleteAllThenWritesCommitTogether) {
    {
        SqliteKeyValueStore store(File());
        store.SetInt("old", 1);
        store.Commit();
        // The clear and the write after it are both pending, and their order must hold: clearing
        // last would lose "new", and leaving the clear out would keep "old".
        store.DeleteAll();
        store.SetInt("new", 2);
        store.Commit();
    }
    SqliteKeyValueStore reopened(File());
    EXPECT_FALSE(reopened.HasKey("old"));
    EXPECT_EQ(reopened.GetInt("new"), 2);
}

TEST_F(SqliteKeyValueStoreTest, ExitCommitsWhatIsPending) {
    {
        // No Commit here: the destructor at the end of the block does the saving.
        SqliteKeyValueStore store(File());
        store.SetInt("at exit", 5);
    }
    EXPECT_EQ(SqliteKeyValueStore(File()).GetInt("at exit"), 5);
}

// Runs body in a child process and kills it with SIGKILL once the body has called ready (and `extra` has
// passed); a body that returns waits for the kill.
void RunAndKill(const std::function<void(const std::function<void()>& ready)>& body,
                std::chrono::milliseconds extra = {}) {
    // The child reports through this pipe that it is ready, so the parent does not have to guess
    // how long the preparation takes.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        body([&] {
            char byte = 1;
            // _exit ends the child without running the exit handlers it inherited from the test
            // process.
            if (write(fds[1], &byte, 1) != 1) _exit(2);
        });
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 instead of waiting for ever.
    close(fds[1]);
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
    close(fds[0]);
    std::this_thread::sleep_for(extra);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so its locks are released before the caller opens the store
    // again.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(SqliteKeyValueStoreTest, KilledProcessKeepsItsLastCommitOnly) {
    fs::path file = File();
    RunAndKill([file](const std::function<void()>& ready) {
        auto* store = new SqliteKeyValueStore(file);  // never destroyed: the kill is the exit
        WriteSamples(*store);
        store->Commit();
        // Overwrites a committed sample without committing: if it reached the file, ExpectSamples
        // would find 12345 where it wants 0.
        store->SetInt("int0", 12345);
        store->SetInt("uncommitted", 1);
        ready();
    });
    SqliteKeyValueStore reopened(file);
    EXPECT_TRUE(reopened.IsPersistent()) << "the killed process still holds the store";
    ExpectSamples(reopened);
    EXPECT_FALSE(reopened.HasKey("uncommitted"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(SqliteKeyValueStoreTest, KillDuringCommitsLeavesOneWholeFrame) {
    fs::path file = File();
    constexpr int Keys = 200;
    // Every commit writes the same number under all keys, so keys with different numbers after the
    // kill would reveal a commit that was applied in part.
    RunAndKill(
        [file](const std::function<void()>& ready) {
            // Commits frame after frame until the parent's kill lands somewhere inside.
            SqliteKeyValueStore store(file);
            for (int frame = 1;; ++frame) {
                for (int k = 0; k < Keys; ++k) store.SetInt("k" + std::to_string(k), frame);
                store.SetInt("frame", frame);
                store.Commit();
                // The kill can come only after three commits have finished, hence the lower bound
                // of 3 below. The extra 150 ms let it fall at an arbitrary point of a later frame.
                if (frame == 3) ready();
            }
        },
        std::chrono::milliseconds(150));
    SqliteKeyValueStore reopened(file);
    int frame = reopened.GetInt("frame", -1);
    EXPECT_GE(frame, 3);
    for (int k = 0; k < Keys; ++k) ASSERT_EQ(reopened.GetInt("k" + std::to_string(k), -1), frame) << k;
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

// Scribbles over a few pages of a database file, leaving its header intact.
std::string Damaged(std::string bytes) {
    // Changes one byte in seven from byte 8192 up to 24576. Input shorter than that is changed up
    // to its end, and input of 8192 bytes or less comes back as it was.
    for (std::size_t i = 4096 * 2; i < bytes.size() && i < 4096 * 6; i += 7) bytes[i] = '\x5a';
    return bytes;
}

// A store of ours (WAL mode) with enough rows to span several pages, damaged.
std::string DamagedStore(const fs::path& file) {
    {
        // The block closes the store before its file is read. SQLite folds the write-ahead log
        // into the database when the last connection closes, so the bytes read are complete.
        SqliteKeyValueStore store(file);
        // The values alone take 100,000 bytes, well past the end of the damaged stretch.
        for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(50, 'v'));
    }
    return Damaged(ReadFile(file));
}

// A database in rollback-journal mode, as another tool would leave it, damaged: opening it must not even
// switch its journal mode before it is moved aside.
std::string DamagedRollbackDatabase(const fs::path& file) {
    sqlite3* handle = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
    // The recursive query counts from 0 to 1999 and gives the same keys and 50-character values as
    // DamagedStore, so the two cases differ in the journal mode and not in the content.
    const char* sql =
        "PRAGMA journal_mode=DELETE; CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
        "value NOT NULL) WITHOUT ROWID; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
        "1999) INSERT INTO entries SELECT 'key' || i, 'string', printf('%.50c', 'v') FROM n;";
    EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
    return Damaged(ReadFile(file));
}

// A healthy database whose table has another shape than the store's.
std::string ForeignTable(const fs::path& file) {
    sqlite3* handle = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
    // The table has the store's name but not its columns, so looking for the name alone would not
    // tell them apart.
    EXPECT_EQ(sqlite3_exec(handle, "CREATE TABLE entries (a, b); INSERT INTO entries VALUES (1, 2);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
    return ReadFile(file);
}

TEST_F(SqliteKeyValueStoreTest, DamagedFilesAreMovedAsideUnderNamesOfTheirOwn) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path& scratch)> makeBytes;
    };
    // The last case has the right signature, but its 23 bytes stop short of the 100-byte header of
    // an SQLite database. The explicit length keeps the text after the nul character.
    const Case cases[] = {
        {"not a database", [](const fs::path&) { return std::string(8192, 'g'); }},
        {"damaged pages", DamagedStore},
        {"damaged pages, rollback journal", DamagedRollbackDatabase},
        {"truncated header", [](const fs::path&) { return std::string("SQLite format 3\0garbage", 23); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The damaged bytes are made in a folder of their own, so files left over from making them
        // do not show up in the listing of the case folder.
        TempFolder caseFolder, scratch;
        fs::path file = caseFolder.path / "store.db";
        // Twice in a row, normally within one second: the second must not take the first's name.
        std::vector<std::string> damaged;
        for (int round = 1; round <= 2; ++round) {
            damaged.push_back(c.makeBytes(scratch.path / ("round" + std::to_string(round) + ".db")));
            // In the second round this overwrites the working store that the first round left
            // behind.
            WriteFile(file, damaged.back());
            logs.Clear();
            {
                SqliteKeyValueStore store(file);
                EXPECT_TRUE(store.IsPersistent());
                // The damaged stores did contain key1, so this shows that the replacement starts
                // empty. The check for "fresh" shows the same for what the first round wrote.
                EXPECT_FALSE(store.HasKey("key1"));
                EXPECT_FALSE(store.HasKey("fresh"));
                store.SetInt("fresh", round);
            }
            ASSERT_EQ(logs.Count(LogLevel::Error), 1u);
            const std::string& message = logs.Entries().front().message;
            EXPECT_NE(message.find("'" + file.string() + "'"), std::string::npos) << message;
            EXPECT_NE(message.find("moved it aside"), std::string::npos) << message;
        }
        std::vector<fs::path> asides = MovedAside(caseFolder.path);
        ASSERT_EQ(asides.size(), 2u);
        for (std::size_t i = 0; i < asides.size(); ++i) {
            // Compared inside EXPECT_TRUE, so that a mismatch prints the path and not the raw
            // bytes of both files.
            EXPECT_TRUE(ReadFile(asides[i]) == damaged[i]) << asides[i];  // kept as it was
        }
        // One database, two files moved aside and one lock file: no journal or other companion may
        // remain.
        EXPECT_EQ(Names(Listing(caseFolder.path)),
                  (std::vector<std::string>{"store.db", asides[0].filename().string(),
                                            asides[1].filename().string(), "store.db.lock"}));
        EXPECT_EQ(SqliteKeyValueStore(file).GetInt("fresh"), 2);
    }
}

// A healthy database of another program, in the journal mode given.
std::string OtherProgramsDatabase(const fs::path& file, const char* journalMode) {
    sqlite3* handle = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
    // A sound SQLite file without an entries table, so neither the signature nor an integrity
    // check can tell that it belongs to someone else.
    std::string sql = std::string("PRAGMA journal_mode=") + journalMode +
                      "; CREATE TABLE customers (name TEXT); INSERT INTO customers VALUES ('Ada');";
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
    return ReadFile(file);
}

TEST_F(SqliteKeyValueStoreTest, WhatIsNotItsOwnIsRefusedAndLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& target)> make;
    };
    // Several of these would be changed or would hang if simply opened: a link to nothing would be
    // created at its target, a FIFO would block, and a database could have its journal mode
    // switched.
    const Case cases[] = {
        {"a directory",
         [](const fs::path& target) {
             fs::create_directory(target);
             WriteFile(target / "notes.txt", "the user's own");
         }},
        {"a link to a directory",
         [](const fs::path& target) {
             fs::create_directory(target.parent_path() / "real");
             WriteFile(target.parent_path() / "real" / "notes.txt", "the user's own");
             fs::create_directory_symlink("real", target);
         }},
        {"a FIFO", [](const fs::path& target) { ASSERT_EQ(mkfifo(target.c_str(), 0644), 0); }},
        {"a link to nothing", [](const fs::path& target) { fs::create_symlink("missing", target); }},
        {"another program's database", [](const fs::path& target) { OtherProgramsDatabase(target, "DELETE"); }},
        {"another program's database in WAL mode",
         [](const fs::path& target) { OtherProgramsDatabase(target, "WAL"); }},
        {"a table of another shape", [](const fs::path& target) { ForeignTable(target); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        fs::path target = caseFolder.path / "store.db";
        c.make(target);
        // Taken before the store opens and compared after it is destroyed, so the commit at exit
        // is covered too. Equal listings also rule out a new lock file or journal.
        std::map<std::string, std::string> before = Listing(caseFolder.path);
        logs.Clear();
        {
            SqliteKeyValueStore store(target);
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("name"));
            store.SetInt("coins", 5);  // still works, in memory
            store.Commit();
            EXPECT_EQ(store.GetInt("coins"), 5);
        }
        EXPECT_EQ(Listing(caseFolder.path), before);
        ASSERT_EQ(logs.Count(LogLevel::Error), 1u);
        const std::string& message = logs.Entries().front().message;
        EXPECT_NE(message.find("'" + target.string() + "'"), std::string::npos) << message;
        EXPECT_NE(message.find("left as it is"), std::string::npos) << message;
    }
}

// Runs body in a child process, for at most 30 seconds, and gives its exit code: 0 when its expectations
// held.
int RunInChild(const std::function<void()>& body) {
    pid_t child = fork();
    if (child == 0) {
        // A stuck child is ended by SIGALRM, which the parent sees as 128 plus the signal number,
        // and not as a test that hangs.
        alarm(30);
        body();
        // Failures are recorded in the child's own copy of memory, so the exit code is all that
        // reaches the parent. Leaving through _exit also keeps the child from going on with the
        // remaining tests. A failure from before the fork is copied along and gives 1 as well.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Differs from the 0 and 1 that RunInChild gives for passed and failed, so the parent can skip the
// test instead of failing it.
constexpr int CannotDropRoot = 77;

// Permission bits do not stop root, so a child that runs as root becomes "nobody" before it opens the store.
void RunUnprivileged() {
    if (geteuid() != 0) return;
    constexpr uid_t nobody = 65534;
    // The groups have to go first: once the user id has changed, the process no longer has the
    // right to change them.
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(CannotDropRoot);
}

TEST_F(SqliteKeyValueStoreTest, AReadOnlyStoreIsLoadedAndLeftAsItIs) {
    struct Case {
        const char* name;
        fs::perms fileMode, folderMode;
    };
    // The child is either the owner of the files or, coming from root, one of the others, so the
    // modes deny writing to both. In the second case the owner may write the file itself, but the
    // folder takes no new files next to it.
    const Case cases[] = {
        {"read-only file", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, fs::perms::all},
        {"read-only folder", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read,
         fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        fs::path file = caseFolder.path / "store.db";
        {
            SqliteKeyValueStore store(file);
            store.SetInt("coins", 500);
        }
        // As a store copied from elsewhere: no lock file yet.
        fs::remove(file.string() + ".lock");
        fs::permissions(file, c.fileMode);
        // Comes after the lock file is removed and the file's mode is set, because a read-only
        // folder would not allow the removal.
        fs::permissions(caseFolder.path, c.folderMode);
        std::map<std::string, std::string> before = Listing(caseFolder.path);

        int code = RunInChild([&] {
            RunUnprivileged();
            logs.Clear();
            {
                SqliteKeyValueStore store(file);
                EXPECT_FALSE(store.IsPersistent());
                // Not being persistent does not mean being empty: the saved value is loaded, and
                // later changes stay in memory.
                EXPECT_EQ(store.GetInt("coins"), 500);
                store.SetInt("coins", 1000);
                // Two commits and the destructor may together produce just one warning.
                store.Commit();
                store.Commit();
            }
            EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
            ASSERT_EQ(logs.Count(LogLevel::Warning), 1u);
            EXPECT_NE(logs.Entries()[0].message.find("not saved"), std::string::npos) << logs.Entries()[0].message;
        });
        // Restored before the skip and the checks, because the temporary folder could not be
        // emptied while it is read-only.
        fs::permissions(caseFolder.path, fs::perms::owner_all);
        if (code == CannotDropRoot) GTEST_SKIP() << "running as root without the right to become another user, so "
                                                    "no file can be made unwritable";
        EXPECT_EQ(code, 0);
        std::map<std::string, std::string> after = Listing(caseFolder.path);
        after.erase("store.db.lock");  // the store's own, made when the folder allows it
        EXPECT_EQ(after, before);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        // Still 500: the 1000 set in the child did not reach the file.
        EXPECT_EQ(SqliteKeyValueStore(file).GetInt("coins"), 500);
    }
}

// The file-size limit stands in for a full disk: writes past it fail the way a full disk fails them.
void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Lowers the soft limit and leaves the hard one, so the process may raise it again without
    // special rights. Limits belong to the process, which is why this is called in a child.
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

TEST_F(SqliteKeyValueStoreTest, AFullDiskKeepsTheValuesAndSavesThemOnceThereIsRoom) {
    struct Case {
        const char* name;
        bool fullAtOpen;
    };
    const Case cases[] = {{"full when the store opens", true}, {"full at a commit", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        fs::path file = caseFolder.path / "store.db";
        {
            SqliteKeyValueStore store(file);
            store.SetInt("coins", 7);
            store.SetString("consent", "yes");
        }
        int code = RunInChild([&] {
            // Going over the limit sends SIGXFSZ, which ends the process by default. When it is
            // ignored, the write returns an error that the store can handle.
            signal(SIGXFSZ, SIG_IGN);
            rlimit original{};
            getrlimit(RLIMIT_FSIZE, &original);
            logs.Clear();
            // With a limit of 0 no file can grow from the moment of opening, yet the saved value
            // must still be readable.
            if (c.fullAtOpen) LimitFileSize(0);
            SqliteKeyValueStore store(file);
            EXPECT_EQ(store.GetInt("coins"), 7);
            // 64 KiB leaves room for small writes but not for the 200,000-byte value set below.
            if (!c.fullAtOpen) LimitFileSize(64 * 1024);
            store.SetInt("coins", 8);
            store.SetString("big", std::string(200000, 'b'));
            store.Commit();
            // The second failure must not add a second warning.
            store.Commit();
            ASSERT_EQ(logs.Count(LogLevel::Warning), 1u);
            EXPECT_NE(logs.Entries()[0].message.find("not being saved"), std::string::npos)
                << logs.Entries()[0].message;
            LimitFileSize(original.rlim_cur);
            // Nothing is set again after the limit is lifted, so this commit has to save the
            // values kept from the failed ones.
            store.Commit();
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(logs.Count(LogLevel::Warning), 1u);
            EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
        });
        EXPECT_EQ(code, 0);
        // The store is local to the child's body and closes before _exit, so no journal may be
        // left here.
        EXPECT_EQ(Names(Listing(caseFolder.path)), (std::vector<std::string>{"store.db", "store.db.lock"}));
        SqliteKeyValueStore reopened(file);
        EXPECT_EQ(reopened.GetInt("coins"), 8);
        EXPECT_EQ(reopened.GetString("consent"), "yes");
        EXPECT_EQ(reopened.GetString("big").size(), 200000u);
    }
}

TEST_F(SqliteKeyValueStoreTest, ASecondProcessNeverOverwritesTheOwnersProgress) {
    {
        SqliteKeyValueStore owner(File());
        owner.SetInt("coins", 1000);
        owner.Commit();
        // The parent waits in RunInChild while the owner stays open, so the two stores do overlap
        // in time.
        int code = RunInChild([&] {
            logs.Clear();
            {
                SqliteKeyValueStore second(File());
                EXPECT_FALSE(second.IsPersistent());
                // Reads the owner's committed 1000 and makes it 1500 in its own memory; the 1000
                // at the end shows that this was not written.
                second.SetInt("coins", second.GetInt("coins") + 500);
                second.Commit();
            }
            ASSERT_EQ(logs.Count(LogLevel::Warning), 1u);
            EXPECT_NE(logs.Entries()[0].message.find("in use by another game process"), std::string::npos)
                << logs.Entries()[0].message;
            EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
        });
        EXPECT_EQ(code, 0);
    }
    SqliteKeyValueStore reopened(File());
    EXPECT_TRUE(reopened.IsPersistent()) << "the owner's lock outlived it";
    EXPECT_EQ(reopened.GetInt("coins"), 1000);
}

TEST_F(SqliteKeyValueStoreTest, AFolderThatCannotBeMadeKeepsValuesInMemory) {
    WriteFile(folder.path / "blocker", "a file where a folder should be");
    // One part of the path is an ordinary file, so the folders below it cannot be created even by
    // root, unlike with folders protected by permissions.
    SqliteKeyValueStore store(folder.path / "blocker" / "ruvor" / "store.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
    store.SetInt("still works", 4);
    store.Commit();
    EXPECT_EQ(store.GetInt("still works"), 4);
}

TEST_F(SqliteKeyValueStoreTest, AFailedCommitIsReportedOnceAndRetried) {
    // Held by pointer so that the store can be closed at a chosen moment, before the reader opens
    // the same file.
    auto store = std::make_unique<SqliteKeyValueStore>(File());
    store->SetInt("kept", 1);
    store->Commit();

    // Another program holds the write lock, so the next commits cannot write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Keeps other connections from writing until the ROLLBACK below ends it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("pending", 2);
    store->Commit();
    store->Commit();
    EXPECT_EQ(store->GetInt("pending"), 2);  // still readable while pending
    ASSERT_EQ(logs.Count(LogLevel::Warning), 1u);
    EXPECT_NE(logs.Entries()[0].message.find("not being saved"), std::string::npos) << logs.Entries()[0].message;

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The pending value was not set again, so the store must have kept it through both failed
    // commits.
    store->Commit();
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
    // Closes the store and frees its lock; the values are then read from disk through a new one.
    store.reset();
    SqliteKeyValueStore reader(File());
    EXPECT_EQ(reader.GetInt("pending"), 2);
    EXPECT_EQ(reader.GetInt("kept"), 1);
}

TEST_F(SqliteKeyValueStoreTest, DefaultPathFollowsTheDataHome) {
    {
        ScopedEnv data("XDG_DATA_HOME", (folder.path / "data").c_str());
        EXPECT_EQ(SqliteKeyValueStore::DefaultPath(), folder.path / "data" / "ruvor" / "store.db");
        // The default constructor uses DefaultPath and creates the missing folders on the way.
        SqliteKeyValueStore store;
        EXPECT_TRUE(fs::exists(folder.path / "data" / "ruvor" / "store.db"));
    }
    ScopedEnv home("HOME", folder.path.c_str());
    // A null, empty or relative value must not be used as a base; each falls back to .local/share
    // under HOME. The cast gives the list one element type, which a bare nullptr would prevent.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv data("XDG_DATA_HOME", unusable);
        EXPECT_EQ(SqliteKeyValueStore::DefaultPath(), folder.path / ".local" / "share" / "ruvor" / "store.db");
    }
}

}  // namespace
}  // namespace Engine
