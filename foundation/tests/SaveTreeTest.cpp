/*
 * Checks how save entities turn typed parameters into key-value store entries and back. A probe
 * entity writes through the typed calls of its base class; the tests then read the raw store under
 * keys such as SaveRoot>probe|Param:count, or load a second probe with the same key. String lists
 * pass through a codec that puts a Base64 header with the item lengths before a | and the joined
 * text, so the codec and Base64 are also tested alone. Refused or corrupt data shows up in the
 * log.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/save/AbstractSaveEntity.h"
#include "foundation/save/StringArrayCodec.h"
#include "platform/store/KeyValueStore.h"
#include "platform/testing/EngineTest.h"
#include "platform/text/Base64.h"

namespace App::SaveSystem {
namespace {

// An entity with one parameter of every kind, to drive the typed access.
class ProbeEntity : public AbstractSaveEntity {
public:
    ProbeEntity() { GenerateEntityKey("SaveRoot", "probe"); }
    std::string name;
    int count = 0;
    float volume = 0.5f;
    bool flag = true;
    std::set<std::string> items;
    std::vector<std::string> list;

    void Delete() override {}
    void Dump() override {}
    void WriteList() { SaveParam("list", list); }
    std::vector<std::string> ReadList() const { return GetStringArray("list"); }

protected:
    void LoadData() override {
        name = GetString("name");
        count = GetInt("count");
        volume = GetFloat("volume", 0.5f);
        flag = GetBool("flag", true);
        items = GetStringHashSet("items");
    }
    void SaveData(bool) override {
        SaveParam("name", name);
        SaveParam("count", count);
        SaveParam("volume", volume);
        SaveParam("flag", flag);
        SaveParam("items", items);
    }
};

using SaveTreeTest = Engine::EngineTest;

TEST_F(SaveTreeTest, StringArraysUseTheStoredEncoding) {
    struct Case {
        std::vector<std::string> items;
        std::string stored;
    };
    // For "ab" and "c" the header bytes are 3, 2, 1: a leading 3, then one length per item. An
    // empty list keeps just the 3, giving Aw==. A | inside an item does no harm because Base64
    // never contains that character.
    const Case cases[] = {
        {{"ab", "c"}, "AwIB|abc"},
        {{}, "Aw==|"},
        {{"a|b", ""}, "AwMA|a|b"},  // items may hold the separator; empty items have length 0
        {{"\xC3\xA9", "\xF0\x9F\x98\x80"}, "AwEC|\xC3\xA9\xF0\x9F\x98\x80"},  // lengths in 16-bit units
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringArrayCodec::Encode(c.items, "k"), c.stored);
        EXPECT_EQ(StringArrayCodec::Decode(c.stored, "k"), c.items) << c.stored;
    }
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(SaveTreeTest, CorruptOrForeignEntriesReadAsEmptyWithTheirErrors) {
    struct Case {
        std::string stored;
        std::string error;
    };
    // In AwIC|abc the lengths 2 and 2 need four units and only three are there. AgIB is well
    // formed, but decodes to 2, 2, 1, and the leading 2 instead of 3 gives the other error.
    const Case cases[] = {
        {"AwI|ab", "Corrupt preference file for k"},    // "|" at index 3
        {"abc", "Corrupt preference file for k"},       // no "|"
        {"AwIC|abc", "Corrupt preference file for k"},  // the header promises more than the string holds
        {"A!!B|abc", "Corrupt preference file for k"},  // not Base64
        {"AgIB|abc", "k is not a string array"},
    };
    for (const auto& c : cases) {
        // Four cases expect the same text, so an entry left from the case before would hide a
        // missing error.
        logs.Clear();
        EXPECT_TRUE(StringArrayCodec::Decode(c.stored, "k").empty()) << c.stored;
        EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, c.error)) << c.stored;
    }
}

TEST_F(SaveTreeTest, ItemsUpTo255UnitsAreSavedAndLongerOnesRefusedKeepingTheOldValue) {
    ProbeEntity probe;
    probe.list = {std::string(255, 'x')};
    probe.WriteList();
    EXPECT_EQ(probe.ReadList(), probe.list);
    auto kept = probe.list;
    // One item that is too long refuses the whole list, so "short" is not written either.
    probe.list = {"short", std::string(256, 'y')};
    probe.WriteList();
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "Strings cannot be longer than 255 characters when setting SaveRoot>probe|Param:list"));
    EXPECT_EQ(probe.ReadList(), kept);
}

TEST_F(SaveTreeTest, ParametersRoundTripUnderTheirKeysAndDefaultOnAFreshStore) {
    ProbeEntity fresh;
    fresh.Load();
    EXPECT_EQ(fresh.name, "");
    EXPECT_EQ(fresh.count, 0);
    EXPECT_EQ(fresh.volume, 0.5f);
    EXPECT_TRUE(fresh.flag);
    EXPECT_TRUE(fresh.items.empty());
    EXPECT_FALSE(Engine::Store().HasKey("SaveRoot>probe|Param:count")) << "loading writes nothing";

    int saves = 0;
    // The comparison adds 1 only when the event carries this very object.
    fresh.OnSave.Add([&](AbstractSaveEntity& e) { saves += &e == &fresh; });
    fresh.name = "Ann";
    fresh.count = 7;
    fresh.volume = 0.0001f;
    fresh.flag = false;
    // The set drops the second b and sorts the rest, so the stored form is a, b with lengths 1 and
    // 1.
    fresh.items = {"b", "a", "b"};
    fresh.Save(true);
    EXPECT_EQ(saves, 1);
    // The flag is stored as an integer; the fallback 9 tells a stored 0 from a missing key.
    EXPECT_EQ(Engine::Store().GetInt("SaveRoot>probe|Param:flag", 9), 0);
    EXPECT_EQ(Engine::Store().GetString("SaveRoot>probe|Param:items"), "AwEB|ab");

    ProbeEntity again;
    again.Load();
    EXPECT_EQ(again.name, "Ann");
    EXPECT_EQ(again.count, 7);
    EXPECT_EQ(again.volume, 0.0001f);
    EXPECT_FALSE(again.flag);
    EXPECT_EQ(again.items, (std::set<std::string>{"a", "b"}));
}

TEST(Base64Test, EncodesAndRejectsMalformedText) {
    EXPECT_EQ(Engine::Base64::Encode({3, 2, 1}), "AwIB");
    EXPECT_EQ(Engine::Base64::Encode({3}), "Aw==");
    EXPECT_EQ(Engine::Base64::Encode({3, 1}), "AwE=");
    EXPECT_EQ(Engine::Base64::Decode("AwE="), (std::vector<std::uint8_t>{3, 1}));
    // In turn: a length that is no multiple of four, padding before a data character, data after
    // the padding, and a character outside the alphabet.
    for (const char* bad : {"Aw=", "A=w=", "Aw==AwIB", "A*IB"}) EXPECT_FALSE(Engine::Base64::Decode(bad)) << bad;
}

}  // namespace
}  // namespace App::SaveSystem
