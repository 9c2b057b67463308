#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>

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
        static int counter = 0;
        path = fs::temp_directory_path() /
               ("ruvor-store-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::optional<fs::path> FindMovedAside(const fs::path& folder, const std::string& name) {
    const std::regex pattern(name + R"(\.corrupt-\d+)");
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (std::regex_match(entry.path().filename().string(), pattern)) return entry.path();
    }
    return std::nullopt;
}

const float FloatSamples[] = {0.0001f,
                              -0.0f,
                              1.0f / 3.0f,
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::max(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
const int IntSamples[] = {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
const std::string StringSamples[] = {"", "plain", "with 'quotes'; DROP TABLE entries; --", "caf\xc3\xa9 \xe2\x9c\x93",
                                     std::string("nul\0inside", 10), std::string(100000, 'x')};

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

void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    TempFolder folder;
    LogCapture logs;
    std::unique_ptr<KeyValueStore> store = GetParam().make(folder.path);
};

TEST_P(KeyValueStoreContract, RoundTripsEveryTypeAndReadsWritesAtOnce) {
    WriteSamples(*store);
    ExpectSamples(*store);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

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

TEST_F(SqliteKeyValueStoreTest, DeleteAllThenWritesCommitTogether) {
    {
        SqliteKeyValueStore store(File());
        store.SetInt("old", 1);
        store.Commit();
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
        SqliteKeyValueStore store(File());
        store.SetInt("at exit", 5);
    }
    EXPECT_EQ(SqliteKeyValueStore(File()).GetInt("at exit"), 5);
}

// Runs body in a child process and kills it with SIGKILL once the body has called ready (and `extra` has
// passed); a body that returns waits for the kill.
void RunAndKill(const std::function<void(const std::function<void()>& ready)>& body,
                std::chrono::milliseconds extra = {}) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        body([&] {
            char byte = 1;
            if (write(fds[1], &byte, 1) != 1) _exit(2);
        });
        for (;;) pause();
    }
    close(fds[1]);
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
    close(fds[0]);
    std::this_thread::sleep_for(extra);
    kill(child, SIGKILL);
    int status = 0;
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
        store->SetInt("int0", 12345);
        store->SetInt("uncommitted", 1);
        ready();
    });
    SqliteKeyValueStore reopened(file);
    ExpectSamples(reopened);
    EXPECT_FALSE(reopened.HasKey("uncommitted"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(SqliteKeyValueStoreTest, KillDuringCommitsLeavesOneWholeFrame) {
    fs::path file = File();
    constexpr int Keys = 200;
    RunAndKill(
        [file](const std::function<void()>& ready) {
            // Commits frame after frame until the parent's kill lands somewhere inside.
            SqliteKeyValueStore store(file);
            for (int frame = 1;; ++frame) {
                for (int k = 0; k < Keys; ++k) store.SetInt("k" + std::to_string(k), frame);
                store.SetInt("frame", frame);
                store.Commit();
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
    for (std::size_t i = 4096 * 2; i < bytes.size() && i < 4096 * 6; i += 7) bytes[i] = '\x5a';
    return bytes;
}

// A store of ours (WAL mode) with enough rows to span several pages, damaged.
std::string DamagedStore(const fs::path& file) {
    {
        SqliteKeyValueStore store(file);
        for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(50, 'v'));
    }
    return Damaged(ReadFile(file));
}

// A database in rollback-journal mode, as another tool would leave it, damaged: opening it must not even
// switch its journal mode before it is moved aside.
std::string DamagedRollbackDatabase(const fs::path& file) {
    sqlite3* handle = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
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
    EXPECT_EQ(sqlite3_exec(handle, "CREATE TABLE entries (a, b); INSERT INTO entries VALUES (1, 2);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
    return ReadFile(file);
}

TEST_F(SqliteKeyValueStoreTest, UnusableFilesAreMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path&)> makeBytes;
    };
    const Case cases[] = {
        {"not a database", [](const fs::path&) { return std::string(8192, 'g'); }},
        {"damaged pages", DamagedStore},
        {"damaged pages, rollback journal", DamagedRollbackDatabase},
        {"table of another shape", ForeignTable},
        {"truncated header", [](const fs::path&) { return std::string("SQLite format 3\0garbage", 23); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        fs::path file = caseFolder.path / "store.db";
        std::string bytes = c.makeBytes(file);
        WriteFile(file, bytes);
        logs.Clear();
        {
            SqliteKeyValueStore store(file);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 1);
        }
        ASSERT_EQ(logs.Count(LogLevel::Error), 1u);
        const std::string& message = logs.Entries().front().message;
        EXPECT_NE(message.find("'" + file.string() + "'"), std::string::npos) << message;
        EXPECT_NE(message.find("moved it aside"), std::string::npos) << message;
        std::optional<fs::path> aside = FindMovedAside(caseFolder.path, "store.db");
        ASSERT_TRUE(aside.has_value());
        EXPECT_TRUE(ReadFile(*aside) == bytes);  // the damaged data is kept as it was
        EXPECT_EQ(SqliteKeyValueStore(file).GetInt("fresh"), 1);
    }
}

TEST_F(SqliteKeyValueStoreTest, AFolderThatCannotBeMadeKeepsValuesInMemory) {
    WriteFile(folder.path / "blocker", "a file where a folder should be");
    SqliteKeyValueStore store(folder.path / "blocker" / "ruvor" / "store.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
    store.SetInt("still works", 4);
    store.Commit();
    EXPECT_EQ(store.GetInt("still works"), 4);
}

TEST_F(SqliteKeyValueStoreTest, AFailedCommitIsReportedOnceAndRetried) {
    SqliteKeyValueStore store(File());
    store.SetInt("kept", 1);
    store.Commit();

    // Another connection holds the write lock, so the next commits cannot write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("pending", 2);
    store.Commit();
    store.Commit();
    EXPECT_EQ(store.GetInt("pending"), 2);  // still readable while pending
    ASSERT_EQ(logs.Count(LogLevel::Error), 1u);
    EXPECT_NE(logs.Entries()[0].message.find("commit failed"), std::string::npos) << logs.Entries()[0].message;

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.Commit();
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
    SqliteKeyValueStore reader(File());
    EXPECT_EQ(reader.GetInt("pending"), 2);
    EXPECT_EQ(reader.GetInt("kept"), 1);
}


TEST_F(SqliteKeyValueStoreTest, DefaultPathFollowsTheDataHome) {
    {
        ScopedEnv data("XDG_DATA_HOME", (folder.path / "data").c_str());
        EXPECT_EQ(SqliteKeyValueStore::DefaultPath(), folder.path / "data" / "ruvor" / "store.db");
        SqliteKeyValueStore store;
        EXPECT_TRUE(fs::exists(folder.path / "data" / "ruvor" / "store.db"));
    }
    ScopedEnv home("HOME", folder.path.c_str());
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv data("XDG_DATA_HOME", unusable);
        EXPECT_EQ(SqliteKeyValueStore::DefaultPath(), folder.path / ".local" / "share" / "ruvor" / "store.db");
    }
}

}  // namespace
}  // namespace Engine
