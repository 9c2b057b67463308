/*
 * Tests asset loading against real files in a scratch folder, then the JSON field reader against
 * documents parsed in memory. Resources is static, so its fixture points the root at a new folder,
 * clears the cache, and undoes both at the end; registered loaders and templates are not removed.
 * Both fixtures capture the log, and the tests check it as closely as the results: an ordinary
 * miss stays silent, while refused paths, malformed data and bad fields are reported by name.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/resources/JsonReader.h"
#include "platform/resources/Resources.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// This type and the next have the same content, so only the type can tell their cached assets
// apart.
struct Note {
    std::string text;
};
struct OtherNote {
    std::string text;
};

// An assets folder of its own under a scratch folder (so that files beside it exist to be refused).
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        static int counter = 0;
        // The process id keeps parallel test processes apart, and the static counter does the same
        // for fixtures within one process.
        scratch = fs::temp_directory_path() /
                  ("ruvor-resources-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A folder of this name may be left from an earlier process that had the same id.
        fs::remove_all(scratch);
        root = scratch / "assets";
        fs::create_directories(root);
        // Must be read before SetRoot replaces it, or the destructor would have nothing to
        // restore.
        previousRoot = Resources::Root();
        Resources::SetRoot(root);
        // The cache goes by type and path, and several tests use "Notes/a" for different content,
        // so an entry from one must not answer the next.
        Resources::ClearCache();
        // Lies beside the assets folder, so "../secret" would name a file that really exists if it
        // were followed.
        Write(scratch / "secret.txt", "outside");
    }
    ~ResourcesTest() override {
        Resources::SetRoot(previousRoot);
        Resources::ClearCache();
        // With the error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    static void Write(const fs::path& file, const std::string& content) {
        // Opening an output stream does not create folders, so they are made first.
        fs::create_directories(file.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete when Write returns. Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary) << content;
    }
    void Asset(const std::string& relative, const std::string& content) { Write(root / relative, content); }

    // Registers a Note loader that reads text assets and counts its calls; "skip" files hold no Note.
    void RegisterNoteLoader() {
        // Calls are counted in this fixture's own field, so a test registers the loader itself
        // before it relies on the count.
        Resources::RegisterLoader<Note>([this](std::string_view path) -> std::shared_ptr<Note> {
            // Counted before the text is read, so a lookup that finds nothing counts as well.
            ++loaderCalls;
            std::optional<std::string> text = Resources::LoadText(path);
            // Null means there is no Note here. Load passes it on and LoadAll leaves the file out,
            // neither with an error.
            if (!text || *text == "skip") return nullptr;
            return std::make_shared<Note>(Note{*text});
        });
    }

    fs::path scratch, root, previousRoot;
    int loaderCalls = 0;
    LogCapture logs;
};

TEST_F(ResourcesTest, TextTriesItsExtensionsInOrder) {
    Asset("Texts/a.txt", "from txt");
    Asset("Texts/a.json", "from json");
    Asset("Texts/b.json", "{\"b\": 1}");
    // The length is given because a string built from the literal alone would end at the zero
    // byte, after "bin". All 7 bytes must come back.
    Asset("Texts/c.bytes", std::string("bin\0ary", 7));
    Asset("Texts/d", "bare");
    // Both a.txt and a.json exist, so the result shows which extension is tried first.
    EXPECT_EQ(Resources::LoadText("Texts/a"), "from txt");
    EXPECT_EQ(Resources::LoadText("Texts/b"), "{\"b\": 1}");
    EXPECT_EQ(Resources::LoadText("Texts/c"), std::string("bin\0ary", 7));
    EXPECT_EQ(Resources::LoadText("Texts/d"), "bare");
    EXPECT_EQ(Resources::LoadText("Texts/missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Texts"), std::nullopt);  // a folder is not a text
    EXPECT_TRUE(Resources::Exists("Texts/c"));
    EXPECT_FALSE(Resources::Exists("Texts/missing"));
    EXPECT_TRUE(logs.Entries().empty());  // missing assets are the caller's to report
}

TEST_F(ResourcesTest, JsonIsParsedAndMalformedJsonIsReported) {
    Asset("Settings/Good.json", R"({"speed": 4.5, "names": ["a", "b"]})");
    // The comma before the closing brace makes this invalid JSON.
    Asset("Settings/Bad.json", R"({"speed": 4.5,})");
    Asset("Settings/TextOnly.txt", R"({"speed": 1})");
    std::optional<nlohmann::json> good = Resources::LoadJson("Settings/Good");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ((*good)["speed"].get<double>(), 4.5);
    // The content would parse, but the file ends in .txt, which LoadJson does not look for. That
    // counts as a missing asset and so leaves the log empty.
    EXPECT_EQ(Resources::LoadJson("Settings/TextOnly"), std::nullopt);
    EXPECT_TRUE(logs.Entries().empty());

    EXPECT_EQ(Resources::LoadJson("Settings/Bad"), std::nullopt);
    ASSERT_EQ(logs.Count(LogLevel::Error), 1u);
    const std::string& message = logs.Entries().front().message;
    // rfind with position 0 tests whether the message starts with this text. What follows comes
    // from the parser, so only a fragment of it is checked.
    EXPECT_EQ(message.rfind("Resources: 'Settings/Bad' is not valid JSON: ", 0), 0u) << message;
    EXPECT_NE(message.find("parse error"), std::string::npos) << message;
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheFolderAreRefused) {
    RegisterNoteLoader();
    // An absolute path to the existing file, without its extension, just as a text would be asked
    // for.
    std::string outside = (scratch / "secret").string();
    // Refusal is decided by the form of the path: parent steps, absolute paths, a backslash, an
    // empty name, a doubled slash and a trailing slash.
    const std::string refused[] = {"../secret", "Texts/../../secret", "..", outside, "/etc/passwd",
                                   "Texts\\a",  "",                   "Texts//a", "Texts/"};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        // Makes the count below belong to this path alone.
        logs.Clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_EQ(Resources::LoadJson(path), std::nullopt);
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_EQ(Resources::Load<Note>(path), nullptr);
        EXPECT_EQ(Resources::Load<Template>(path), nullptr);
        // One error for each of the five calls above: a path is reported once per call, whichever
        // function receives it.
        ASSERT_EQ(logs.Count(LogLevel::Error), 5u);
        for (const LogEntry& entry : logs.Entries()) {
            EXPECT_EQ(entry.message.rfind("Resources: refused path '" + path + "' (", 0), 0u) << entry.message;
        }
    }
    // The refusal comes before the loader is called.
    EXPECT_EQ(loaderCalls, 0);
    // Folder arguments are checked a little differently: the empty string and a trailing slash,
    // refused above for single assets, are accepted by LoadAll in a later test.
    for (const char* folder : {"..", "../", "/tmp", "a\\b"}) {
        logs.Clear();
        EXPECT_TRUE(Resources::LoadAll<Note>(folder).empty());
        EXPECT_TRUE(Resources::LoadAll<Template>(folder).empty());
        EXPECT_EQ(logs.Count(LogLevel::Error), 2u) << folder;
    }
}

TEST_F(ResourcesTest, TypedLoadsAreCachedPerTypeAndPath) {
    Asset("Notes/a.txt", "alpha");
    RegisterNoteLoader();
    // Builds its text from the path without reading a file, so the text itself shows which loader
    // ran.
    Resources::RegisterLoader<OtherNote>([](std::string_view path) {
        return std::make_shared<OtherNote>(OtherNote{"other " + std::string(path)});
    });

    std::shared_ptr<Note> first = Resources::Load<Note>("Notes/a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "alpha");
    // The same pointer comes back, and the count below confirms that the loader was not called
    // again.
    EXPECT_EQ(Resources::Load<Note>("Notes/a"), first);
    EXPECT_EQ(loaderCalls, 1);
    EXPECT_EQ(Resources::Load<OtherNote>("Notes/a")->text, "other Notes/a");

    // Nothing found is not remembered: the asset can appear later.
    EXPECT_EQ(Resources::Load<Note>("Notes/b"), nullptr);
    Asset("Notes/b.txt", "beta");
    EXPECT_EQ(Resources::Load<Note>("Notes/b")->text, "beta");

    Resources::ClearCache();
    std::shared_ptr<Note> reloaded = Resources::Load<Note>("Notes/a");
    // The test still holds first, so the old object is alive and the new one cannot have the same
    // address by chance.
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(reloaded->text, "alpha");
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(ResourcesTest, LoadsWithoutALoaderOrWithAFailingOneAreReported) {
    // A type local to this test, so no other code can have registered a loader for it.
    struct Unregistered {};
    EXPECT_EQ(Resources::Load<Unregistered>("Notes/a"), nullptr);
    ASSERT_EQ(logs.Count(LogLevel::Error), 1u);
    EXPECT_NE(logs.Entries().back().message.find("no loader is registered for the type of 'Notes/a'"),
              std::string::npos);

    Resources::RegisterLoader<Note>([](std::string_view) -> std::shared_ptr<Note> {
        // Parsing succeeds, but element 0 is a number, and asking for a string throws. Load must
        // turn the exception into null and an error that names the path.
        return std::make_shared<Note>(Note{nlohmann::json::parse("[1]").at(0).get<std::string>()});
    });
    EXPECT_EQ(Resources::Load<Note>("Notes/a"), nullptr);
    ASSERT_EQ(logs.Count(LogLevel::Error), 2u);
    EXPECT_EQ(logs.Entries().back().message.rfind("Resources: loading 'Notes/a' failed: ", 0), 0u);
}

TEST_F(ResourcesTest, LoadAllFindsEveryAssetOfTheTypeUnderAFolder) {
    Asset("Notes/b.txt", "b");
    Asset("Notes/a.txt", "a");
    Asset("Notes/Deeper/c.json", "c");
    Asset("Notes/skipped.txt", "skip");
    // Shares its first letters with the Notes folder but is not inside it, so a plain comparison
    // of prefixes would wrongly include it.
    Asset("NotesExtra/d.txt", "d");
    Asset("e.txt", "e");
    RegisterNoteLoader();
    auto texts = [](const std::vector<std::shared_ptr<Note>>& notes) {
        std::vector<std::string> result;
        for (const auto& note : notes) result.push_back(note->text);
        return result;
    };
    // The order is that of the full paths by character code, and capitals come before small
    // letters: "Notes/Deeper/c" precedes "Notes/a". The skipped file is absent.
    EXPECT_EQ(texts(Resources::LoadAll<Note>("Notes")), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(texts(Resources::LoadAll<Note>("Notes/")), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(texts(Resources::LoadAll<Note>("Notes/Deeper")), (std::vector<std::string>{"c"}));
    // The empty folder stands for the whole root: a, b, c, d and e, without the skipped file.
    EXPECT_EQ(texts(Resources::LoadAll<Note>("")).size(), 5u);
    EXPECT_TRUE(Resources::LoadAll<Note>("Nowhere").empty());
    // The assets come from the same cache as single loads.
    EXPECT_EQ(Resources::LoadAll<Note>("Notes/Deeper").front(), Resources::Load<Note>("Notes/Deeper/c"));
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(ResourcesTest, RegisteredTemplatesAreFoundByPathAndFolder) {
    // The builder function does nothing, as these tests compare templates by pointer and never
    // create an object from them.
    auto make = [](const char* name) { return std::make_shared<Template>(name, [](GameObject&) {}); };
    auto car = make("Car"), bus = make("Bus"), tank = make("Tank"), other = make("Other");
    Resources::RegisterTemplate("TestVehicles/Car", car);
    Resources::RegisterTemplate("TestVehicles/Bus", bus);
    Resources::RegisterTemplate("TestVehicles/Special/Tank", tank);
    Resources::RegisterTemplate("TestVehiclesExtra/Other", other);

    EXPECT_EQ(Resources::Load<Template>("TestVehicles/Car"), car);
    EXPECT_EQ(Resources::Load<Template>("TestVehicles/Plane"), nullptr);
    EXPECT_TRUE(Resources::Exists("TestVehicles/Bus"));
    // Sorted by path, not by registration: Bus, Car, then Special/Tank. The similarly named
    // TestVehiclesExtra is left out.
    EXPECT_EQ(Resources::LoadAll<Template>("TestVehicles"),
              (std::vector<std::shared_ptr<Template>>{bus, car, tank}));
    // A template has no file to be read from again, so clearing the cache must not lose it.
    Resources::ClearCache();
    EXPECT_EQ(Resources::Load<Template>("TestVehicles/Car"), car);

    auto replacement = make("Car2");
    // The old template was loaded just before, so this also shows that no earlier result hides the
    // new one.
    Resources::RegisterTemplate("TestVehicles/Car", replacement);
    EXPECT_EQ(Resources::Load<Template>("TestVehicles/Car"), replacement);
    EXPECT_TRUE(logs.Entries().empty());
    // Comes after the check for an empty log, so the single error counted belongs to this call.
    Resources::RegisterTemplate("TestVehicles/Null", nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
}

TEST_F(ResourcesTest, DefaultRootComesFromTheEnvironment) {
    const char* old = std::getenv("RUVOR_ASSETS");
    // Copied into a string before setenv runs, since changing the variable can invalidate the
    // pointer that getenv returned.
    std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("RUVOR_ASSETS", root.c_str(), 1);
    // An empty root makes Resources take the folder from the environment variable set above.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), root);
    // The variable belongs to the whole process, so it is set back, or removed if it was not set
    // before. The root itself is restored by the fixture.
    if (previous) setenv("RUVOR_ASSETS", previous->c_str(), 1);
    else unsetenv("RUVOR_ASSETS");
}

class JsonReaderTest : public ::testing::Test {
protected:
    LogCapture logs;
};

// Each default differs from the value in the first test's JSON, so a field that Read left
// untouched would fail there.
struct Settings {
    bool enabled = false;
    int count = 1;
    float speed = 2.0f;
    double ratio = 0.5;
    std::string name = "default";
    glm::vec3 spawn{1, 2, 3};
    std::vector<int> levels{7};
};

TEST_F(JsonReaderTest, ReadsFieldsOfEachType) {
    auto json = nlohmann::json::parse(R"({"enabled": true, "count": -3, "speed": 4, "ratio": 0.25,
        "name": "city", "spawn": {"x": 1.5, "y": 0, "z": -2}, "levels": [1, 2, 3]})");
    Settings s;
    JsonReader reader("Settings/Test", json);
    EXPECT_TRUE(reader.Read("enabled", s.enabled));
    EXPECT_TRUE(reader.Read("count", s.count));
    // The JSON holds the integer 4, which is accepted for a float; the next test shows that 2.5 is
    // not accepted for an int.
    EXPECT_TRUE(reader.Read("speed", s.speed));
    EXPECT_TRUE(reader.Read("ratio", s.ratio));
    EXPECT_TRUE(reader.Read("name", s.name));
    EXPECT_TRUE(reader.Read("spawn", s.spawn));
    EXPECT_TRUE(reader.Read("levels", s.levels));
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.count, -3);
    EXPECT_EQ(s.speed, 4.0f);
    EXPECT_EQ(s.ratio, 0.25);
    EXPECT_EQ(s.name, "city");
    EXPECT_EQ(s.spawn, glm::vec3(1.5f, 0, -2));
    EXPECT_EQ(s.levels, (std::vector<int>{1, 2, 3}));
    // A vector may be written as an object with x, y and z, as above, or as an array of three
    // numbers.
    glm::vec3 fromArray(0.0f);
    auto arrayJson = nlohmann::json::parse(R"({"v": [4, 5, 6]})");
    EXPECT_TRUE(JsonReader("Settings/Test", arrayJson).Read("v", fromArray));
    EXPECT_EQ(fromArray, glm::vec3(4, 5, 6));
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(JsonReaderTest, BadFieldsAreReportedByPathAndFieldAndKeepTheirDefaults) {
    // Near misses as well as plain wrong types: 1 is not taken as true, 2.5 is not rounded, two
    // numbers do not fill a vector, and 3000000000 is an integer but exceeds the 2147483647 that a
    // 32-bit int can hold.
    auto json = nlohmann::json::parse(R"({"enabled": 1, "count": 2.5, "speed": "fast", "name": 5,
        "spawn": [1, 2], "levels": [1, "two"], "big": 3000000000, "ratio": null})");
    Settings s;
    JsonReader reader("Settings/Test", json);
    int big = 9;
    EXPECT_FALSE(reader.Read("enabled", s.enabled));
    EXPECT_FALSE(reader.Read("count", s.count));
    EXPECT_FALSE(reader.Read("speed", s.speed));
    EXPECT_FALSE(reader.Read("name", s.name));
    EXPECT_FALSE(reader.Read("spawn", s.spawn));
    // The first element is valid, but the list must not be filled halfway: it keeps its default of
    // a single 7.
    EXPECT_FALSE(reader.Read("levels", s.levels));
    EXPECT_FALSE(reader.Read("big", big));
    EXPECT_FALSE(reader.Read("ratio", s.ratio));
    // A null field and an absent one both leave the value alone but are reported with different
    // messages.
    EXPECT_FALSE(reader.Read("absent", s.ratio));
    Settings defaults;
    EXPECT_EQ(s.enabled, defaults.enabled);
    EXPECT_EQ(s.count, defaults.count);
    EXPECT_EQ(s.speed, defaults.speed);
    EXPECT_EQ(s.name, defaults.name);
    EXPECT_EQ(s.spawn, defaults.spawn);
    EXPECT_EQ(s.levels, defaults.levels);
    EXPECT_EQ(s.ratio, defaults.ratio);
    EXPECT_EQ(big, 9);
    // The messages are in the order of the Read calls above, so moving a call means moving its
    // line here.
    const char* expected[] = {
        "'Settings/Test': field 'enabled' should be a boolean but is number; keeping the default",
        "'Settings/Test': field 'count' should be an integer but is number; keeping the default",
        "'Settings/Test': field 'speed' should be a number but is string; keeping the default",
        "'Settings/Test': field 'name' should be a string but is number; keeping the default",
        "'Settings/Test': field 'spawn' should be an array of 3 numbers but is array; keeping the default",
        "'Settings/Test': field 'levels[1]' should be an integer but is string; keeping the default",
        "'Settings/Test': field 'big' is out of range for an integer; keeping the default",
        "'Settings/Test': field 'ratio' should be a number but is null; keeping the default",
        "'Settings/Test': field 'absent' is missing; keeping the default",
    };
    // Ends the test if the counts differ, so the loop below cannot index past the captured
    // entries.
    ASSERT_EQ(logs.Entries().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(logs.Entries()[i].message, expected[i]);
}

TEST_F(JsonReaderTest, NestedObjectsAndListsNameTheirFields) {
    auto json = nlohmann::json::parse(R"({"traffic": {"density": "high"}, "shops": [{"price": 10}, 3, {"price": "x"}],
        "notObject": 4})");
    JsonReader reader("Settings/Test", json);
    std::optional<JsonReader> traffic = reader.Child("traffic");
    ASSERT_TRUE(traffic.has_value());
    float density = 1.0f;
    // The child reader carries the name of its parent field, so the report says "traffic.density"
    // and not just "density".
    EXPECT_FALSE(traffic->Read("density", density));
    std::vector<int> prices;
    // The middle element, 3, is no object: it is reported and passed over, so the body runs twice.
    // The last shop still counts as index 2, its place in the JSON.
    for (const JsonReader& shop : reader.Children("shops")) {
        int price = -1;
        // The result is ignored on purpose: for the last shop the read fails and price keeps its
        // -1, which the comparison below expects.
        shop.Read("price", price);
        prices.push_back(price);
    }
    EXPECT_EQ(prices, (std::vector<int>{10, -1}));
    EXPECT_FALSE(reader.Child("notObject").has_value());
    // Has asks only whether the field is there, so it is true even for one that Child refuses.
    EXPECT_TRUE(reader.Has("notObject"));
    EXPECT_FALSE(reader.Has("absent"));
    const char* expected[] = {
        "'Settings/Test': field 'traffic.density' should be a number but is string; keeping the default",
        "'Settings/Test': field 'shops[1]' should be an object but is number; keeping the default",
        "'Settings/Test': field 'shops[2].price' should be an integer but is string; keeping the default",
        "'Settings/Test': field 'notObject' should be an object but is number; keeping the default",
    };
    ASSERT_EQ(logs.Entries().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(logs.Entries()[i].message, expected[i]);

    logs.Clear();
    auto array = nlohmann::json::parse("[1, 2]");
    JsonReader top("Settings/List", array);
    int value = 0;
    // The document itself is an array and has no fields. The single report is about the document
    // and names no field, and there is no second one about a missing "x".
    EXPECT_FALSE(top.Read("x", value));
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].message, "'Settings/List': should be an object but is array");
}

}  // namespace
}  // namespace Engine
