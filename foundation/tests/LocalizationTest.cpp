/*
 * Checks the text tables, from reading their lines to showing the result in a label. The first
 * fixture points the resources at a temporary folder, so its tests write the tables they need and
 * then build a manager, which reads English on construction. The formatter is tested on plain
 * strings. The shipped tables and the label components are tested against the game's own
 * resources, so they depend on the first fixture putting the shared root back. Labels are built
 * inactive, given their values and then activated, which is when their text is worked out.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/LocalizedText.h"
#include "foundation/localization/LocalizedTextFormatter.h"
#include "foundation/localization/LocalizedTextPelion.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/system/SystemInfo.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Label.h"
#include "platform/ui/kit/KitLabel.h"

namespace App {
namespace {

using Engine::SystemLanguage;

// Text tables written to a folder of their own, which the resources read instead of the game's assets.
class LocalizationTest : public Engine::EngineTest {
protected:
    // The process id and the counter give each test its own folder, so tests running side by side
    // do not overwrite each other's tables. The root must be set and the English table written
    // before a test creates its manager, because the constructor already reads that table.
    LocalizationTest() {
        static std::atomic<int> counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("ruvor-texts-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "Texts");
        Engine::Resources::SetRoot(root);
        WriteTable("en", "1 One\n2 Two\n3 Three\n12 English twelve\n13 English thirteen\n15 English fifteen\n"
                         "16 English sixteen\n");
    }
    // The root and the system language are shared by the whole process. Left as they are, they
    // would make later tests look for tables in a deleted folder or start in another language.
    ~LocalizationTest() override {
        Engine::Resources::SetRoot({});
        Engine::SystemInfo::ResetToDefaults();
        std::filesystem::remove_all(root);
    }

    void WriteTable(const std::string& code, const std::string& content) {
        // Opening the file this way replaces an earlier table of the same code. The temporary
        // stream closes at the end of the statement, so the content can be read straight
        // afterwards. Binary mode keeps the line ends as given, which the test of mixed line ends
        // relies on.
        std::ofstream(root / "Texts" / (code + ".txt"), std::ios::binary) << content;
    }

    std::filesystem::path root;
};

TEST_F(LocalizationTest, EnglishSystemAnswersFromTheEnglishTableUntilReloaded) {
    Engine::SystemInfo::SetSystemLanguage(SystemLanguage::English);
    LocalizationManager texts;
    EXPECT_EQ(texts.CurrentLanguage(), "en");
    texts.LoadSystemLanguage();
    EXPECT_EQ(texts.GetText(1), "One");

    // The English table is read once; only a reload brings a changed resource into the current table.
    WriteTable("en", "1 Changed\n");
    texts.LoadSystemLanguage();
    EXPECT_EQ(texts.GetText(1), "One");
    texts.ReloadLanguage();
    EXPECT_EQ(texts.GetText(1), "Changed");
    // The rewritten file has no id 2, yet the text is still there: a reload does not take away the
    // English text loaded earlier.
    EXPECT_EQ(texts.GetText(2), "Two");
}

TEST_F(LocalizationTest, CurrentLanguageFallsBackToEnglishForMissingAndEmptyTexts) {
    WriteTable("de", "1 Eins\n2 \n");
    Engine::SystemInfo::SetSystemLanguage(SystemLanguage::German);
    LocalizationManager texts;
    texts.LoadSystemLanguage();
    EXPECT_EQ(texts.CurrentLanguage(), "de");

    // Id 2 has a line with nothing after the space and id 3 has no line, and both take the English
    // text. Ids 4 and 0 are in neither table, so the result is an empty string, not an error.
    const std::pair<int, std::string> cases[] = {
        {1, "Eins"}, {2, "Two"}, {3, "Three"}, {4, ""}, {0, ""},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(texts.GetText(id), expected) << "id " << id;
}

TEST_F(LocalizationTest, SystemLanguagePicksTheTableByItsCode) {
    // The codes are the table file names and do not all follow the usual two-letter language
    // codes, as "esp", "jp" and "kr" show. Only plain Chinese leads to "cn"; the simplified and
    // traditional variants use English, as do languages without a table.
    const std::pair<SystemLanguage, std::string> cases[] = {
        {SystemLanguage::Chinese, "cn"},    {SystemLanguage::Czech, "cs"},
        {SystemLanguage::French, "fr"},     {SystemLanguage::German, "de"},
        {SystemLanguage::Italian, "it"},    {SystemLanguage::Japanese, "jp"},
        {SystemLanguage::Korean, "kr"},     {SystemLanguage::Portuguese, "pt"},
        {SystemLanguage::Russian, "ru"},    {SystemLanguage::Spanish, "esp"},
        {SystemLanguage::ChineseSimplified, "en"}, {SystemLanguage::ChineseTraditional, "en"},
        {SystemLanguage::Polish, "en"},     {SystemLanguage::Unknown, "en"},
        {SystemLanguage::English, "en"},
    };
    for (const auto& [language, code] : cases) {
        // Writing a table for "en" here would replace the one from the constructor, and with it
        // the "One" that the English rows expect.
        if (code != "en") WriteTable(code, "1 table " + code + "\n");
        Engine::SystemInfo::SetSystemLanguage(language);
        LocalizationManager texts;
        texts.LoadSystemLanguage();
        EXPECT_EQ(texts.CurrentLanguage(), code) << Engine::SystemInfo::LanguageName(language);
        EXPECT_EQ(texts.GetText(1), code == "en" ? "One" : "table " + code)
            << Engine::SystemInfo::LanguageName(language);
    }
}

TEST_F(LocalizationTest, TableLinesAreIdOneSpaceAndTheRestKeptExactly) {
    // The lines mix all three line ends: CR LF, a lone CR and a lone LF. The number must start the
    // line and be followed by exactly one space, so in "3  Drei" the second space belongs to the
    // text. A sign is accepted, while a number too large for an int drops its line. Placeholders
    // and the two characters \n are kept raw, since turning them into text is the formatter's
    // work.
    WriteTable("de",
               "# heading\r\n"
               "\r\n"
               "1 Eins\r\n"
               "2 zwei  mit   Abstand\r"
               "3  Drei\n"
               "12 \n"
               "13\n"
               " 15 leading space\n"
               "16\ttab\n"
               "+17 plus\n"
               "-18 minus\n"
               "99999999999 too big\n"
               "19 {0} and \\n kept raw\n"
               "\n\n"
               "20 last without line end");
    LocalizationManager texts;
    texts.Load("de");

    // Ids 12, 13, 15 and 16 also exist in the English table. A line that is empty or not accepted
    // therefore shows up as the English text and not merely as an empty string.
    const std::pair<int, std::string> cases[] = {
        {1, "Eins"},
        {2, "zwei  mit   Abstand"},
        {3, " Drei"},
        {12, "English twelve"},
        {13, "English thirteen"},
        {15, "English fifteen"},
        {16, "English sixteen"},
        {17, "plus"},
        {-18, "minus"},
        {19, "{0} and \\n kept raw"},
        {20, "last without line end"},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(texts.GetText(id), expected) << "id " << id;
    // Lines that do not fit the format are passed over without an error being logged.
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(LocalizationTest, MissingTableLeavesEverythingAsItWas) {
    WriteTable("de", "1 Eins\n");
    LocalizationManager texts;
    texts.Load("de");
    // No "fr" table was written. The manager may switch language only once it has a table;
    // switching first would report "fr" and lose "Eins".
    texts.Load("fr");
    EXPECT_EQ(texts.CurrentLanguage(), "de");
    EXPECT_EQ(texts.GetText(1), "Eins");
    EXPECT_EQ(texts.GetText(2), "Two");
}

TEST_F(LocalizationTest, RepeatedIdsKeepTheirFirstLineAndTheRestOfTheTableLoads) {
    // Ids 1 and 2 both come twice, but a single warning names them together. Id 16 stands after
    // the last repeat, so its text proves that reading went on to the end.
    WriteTable("de", "1 Eins\n2 Zwei\n1 Nochmal\n3 Drei\n2 Wieder\n16 Sechzehn\n");
    LocalizationManager texts;
    texts.Load("de");
    EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning,
                              "Text ids 1, 2 occur more than once in 'Texts/de'; the first line of each is kept."));
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(texts.GetText(1), "Eins");
    EXPECT_EQ(texts.GetText(2), "Zwei");
    EXPECT_EQ(texts.GetText(3), "Drei");
    EXPECT_EQ(texts.GetText(16), "Sechzehn");
    EXPECT_EQ(texts.CurrentLanguage(), "de");
}

TEST_F(LocalizationTest, MissingEnglishTableIsReportedAndEveryTextIsEmpty) {
    // The table has to go before the manager is created, because the constructor is what reads it
    // and logs the error; no Load call is needed.
    std::filesystem::remove(root / "Texts" / "en.txt");
    LocalizationManager texts;
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "The English text table 'Texts/en' is missing: every text is empty."));
    EXPECT_EQ(texts.GetText(1), "");
}

TEST(LocalizedTextFormatterTest, LineBreaksAreWrittenLineFeedThenCarriageReturn) {
    // The input holds a backslash and the letter n as two characters, which become one line feed
    // and one carriage return. A backslash before another letter, or at the very end, stays as it
    // is.
    EXPECT_EQ(LocalizedTextFormatter::BreakLines("one\\ntwo\\n"), "one\n\rtwo\n\r");
    EXPECT_EQ(LocalizedTextFormatter::BreakLines("back\\slash \\"), "back\\slash \\");
}

TEST(LocalizedTextFormatterTest, UpperCaseFollowsCultureIndependentRules) {
    // Letters are mapped one to one, so ß stays instead of growing to SS, and the final sigma ς
    // becomes the ordinary Σ. Scripts without case pass through. The byte \xFF is not valid UTF-8;
    // it is copied unchanged and the words on both sides of it are still converted.
    const std::pair<std::string, std::string> cases[] = {
        {"mission 5: go!", "MISSION 5: GO!"},
        {"éteins à l'hôpital ÿ", "ÉTEINS À L'HÔPITAL Ÿ"},
        {"Müll straße", "MÜLL STRAßE"},
        {"hořící žluťoučký ů", "HOŘÍCÍ ŽLUŤOUČKÝ Ů"},
        {"łódź ńś", "ŁÓDŹ ŃŚ"},
        {"миссия ёж", "МИССИЯ ЁЖ"},
        {"αβγ ς", "ΑΒΓ Σ"},
        {"任务 ミッション 임무", "任务 ミッション 임무"},
        {std::string("bad \xFF byte"), std::string("BAD \xFF BYTE")},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(LocalizedTextFormatter::ToUpperInvariant(text), expected);
}

// Every table the game ships reads cleanly and keeps the placeholders of the English texts.
TEST(ShippedTextTablesTest, EveryLanguageLoadsAndKeepsTheEnglishPlaceholders) {
    // These tests have no fixture to capture the log, so it is done here, before the first manager
    // is built, to include errors from its constructor.
    Engine::LogCapture logs;
    const int gameTextIds[] = {5006, 5007, 5009, 5010, 5011, 5012, 5013, 5014, 5015, 5018};
    LocalizationManager english;
    ASSERT_EQ(english.CurrentLanguage(), "en");
    for (const char* code : {"cn", "cs", "fr", "de", "it", "jp", "kr", "pt", "ru", "esp"}) {
        LocalizationManager texts;
        texts.Load(code);
        // A failed load leaves the language at "en", so this is the check that notices a missing
        // table.
        EXPECT_EQ(texts.CurrentLanguage(), code);
        for (int id : gameTextIds) {
            const std::string text = texts.GetText(id);
            EXPECT_FALSE(text.empty()) << code << " " << id;
            // Compares presence on both sides, so a translation fails whether it drops the
            // placeholder or adds one that English does not have.
            EXPECT_EQ(text.find("{0}") != std::string::npos, english.GetText(id).find("{0}") != std::string::npos)
                << code << " " << id;
        }
    }
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

// The label components read the game's own English table through the shared instance.
class LocalizedLabelTest : public Engine::EngineTest {
protected:
    // As a scene sets it up: the label and the component's values are in place before creation.
    template <class Setup>
    Engine::Label& MakeLocalizedText(const std::string& authored, Setup setup) {
        Engine::GameObject* object = Engine::GameObject::Create("Text");
        // While the object is inactive the component cannot show its text yet. Activating it last
        // lets it start with the authored text and the values from setup already in place.
        object->SetActive(false);
        auto* label = object->AddComponent<Engine::Label>();
        label->SetText(authored);
        setup(*object->AddComponent<LocalizedText>());
        object->SetActive(true);
        return *label;
    }

    Engine::KitLabel& MakeKitLabel(const std::string& authored, int textId) {
        Engine::GameObject* object = Engine::GameObject::Create("KitText");
        object->SetActive(false);
        auto* label = object->AddComponent<Engine::KitLabel>();
        label->SetText(authored);
        pelion = object->AddComponent<LocalizedTextPelion>();
        pelion->SetTextID(textId);
        object->SetActive(true);
        return *label;
    }

    // The component of the most recent MakeKitLabel call; each further call replaces it.
    LocalizedTextPelion* pelion = nullptr;
};

TEST_F(LocalizedLabelTest, TextByIdReplacesTheAuthoredText) {
    Engine::Label& label = MakeLocalizedText("authored", [](LocalizedText& t) { t.SetTextID(5006); });
    EXPECT_EQ(label.Text(), LocalizationManager::Instance().GetText(5006));
    EXPECT_FALSE(label.Text().empty());
}

TEST_F(LocalizedLabelTest, AuthoredTextTakesTheValueAndTheCase) {
    struct Case {
        bool upperCase;
        std::string expected;
    };
    for (const Case& c : {Case{false, "Left: 5\n\rgo"}, Case{true, "LEFT: 5\n\rGO"}}) {
        // With the value 5, "{0}" becomes 5 and the written \n becomes a line break. The order
        // matters for the second case: upper-casing the raw text first would turn \n into \N.
        Engine::Label& label = MakeLocalizedText("Left: {0}\\ngo", [&](LocalizedText& t) {
            t.SetDisplayTextValue("5");
            t.SetIsUpperCase(c.upperCase);
        });
        EXPECT_EQ(label.Text(), c.expected);
    }
}

TEST_F(LocalizedLabelTest, EnablingAgainShowsTheTextOfTheIdAgain) {
    LocalizedText* component = nullptr;
    Engine::Label& label = MakeLocalizedText("", [&](LocalizedText& t) {
        t.SetTextID(5007);
        component = &t;
    });
    label.SetText("overwritten");
    // Only the change from disabled to enabled brings the text back, so the component is switched
    // off first.
    component->SetEnabled(false);
    component->SetEnabled(true);
    EXPECT_EQ(label.Text(), LocalizationManager::Instance().GetText(5007));
}

TEST_F(LocalizedLabelTest, TextsTheFormatterCannotTakeAreShownAsWrittenAndLogged) {
    // Each text breaks the format in its own way: an opening brace left open, a placeholder {1}
    // when there is just one value, and a closing brace without a partner.
    for (const std::string authored : {"Broken { brace", "Two {0} and {1}", "Closing } alone"}) {
        logs.Clear();
        Engine::Label& label = MakeLocalizedText(authored, [](LocalizedText& t) { t.SetDisplayTextValue("5"); });
        EXPECT_EQ(label.Text(), authored);
        EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                                  "Localized text 0 cannot be formatted and is shown as written: '" + authored + "'"))
            << authored;

        logs.Clear();
        Engine::KitLabel& kitLabel = MakeKitLabel(authored, 0);
        // The number makes the component format the text. The count below covers the creation as
        // well, so one error means that creating the label without a number logged none.
        pelion->GetDisplayText(0, 3);
        EXPECT_EQ(kitLabel.Text(), authored);
        EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1u) << authored;
    }
}

TEST_F(LocalizedLabelTest, KitLabelPutsTheNumberIntoThePlaceholderOnlyWhenGiven) {
    const std::string pattern = LocalizationManager::Instance().GetText(5014);
    ASSERT_NE(pattern.find("{0}"), std::string::npos);
    Engine::KitLabel& label = MakeKitLabel("", 0);

    pelion->GetDisplayText(5014, 3);
    EXPECT_EQ(label.Text().find("{0}"), std::string::npos);
    EXPECT_NE(label.Text().find('3'), std::string::npos);
    // GetDisplayText also stores the id it was given, replacing the 0 from creation.
    EXPECT_EQ(pelion->TextID(), 5014);

    // Without a number the text is not formatted, so the placeholder stays visible instead of
    // being filled with the marker value.
    pelion->GetDisplayText(5014, LocalizedTextPelion::NoParameter);
    EXPECT_EQ(label.Text(), pattern);
}

TEST_F(LocalizedLabelTest, KitLabelKeepsItsAuthoredTextForIdZero) {
    Engine::KitLabel& label = MakeKitLabel("one\\ntwo", 0);
    EXPECT_EQ(label.Text(), "one\n\rtwo");
    // The text must stay the same after a step, so it is neither blanked for id 0 nor put through
    // the line break conversion again.
    Step();
    EXPECT_EQ(label.Text(), "one\n\rtwo");
}

}  // namespace
}  // namespace App
