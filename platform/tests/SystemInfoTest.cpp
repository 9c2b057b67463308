/*
 * Covers the process-wide SystemInfo: language from the locale, settable facts about the device
 * and product, opening links and quitting. Its state is static, so the fixture resets it around
 * each test and captures the log to check that errors appear just where expected. Links go to an
 * installed callback in one test; in others the default route starts xdg-open as found through
 * PATH. Environment changes are made through ScopedEnv and last as long as its object.
 */
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/ScopedEnv.h"

#include "platform/core/Debug.h"
#include "platform/system/SystemInfo.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;


class SystemInfoTest : public ::testing::Test {
protected:
    // Reset first, so that a test does not depend on what ran before it in the same process.
    SystemInfoTest() { SystemInfo::ResetToDefaults(); }
    // Reset again because tests install callbacks that capture their own locals by reference; none
    // may be left for a later test to call.
    ~SystemInfoTest() override { SystemInfo::ResetToDefaults(); }

    LogCapture logs;
};

TEST_F(SystemInfoTest, LanguageFromLocaleCodes) {
    // The codes vary in separator, letter case, codeset after a dot and modifier after an @, none
    // of which may change the language. For Chinese the region or script picks the variant, and a
    // bare "zh" stays the general one.
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},  // the script wins over the region
        {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"cs_CZ.UTF-8", SystemLanguage::Czech},
        {"en_US", SystemLanguage::English},
        {"EN_gb", SystemLanguage::English},
        {"pt_BR.utf8", SystemLanguage::Portuguese},
        {"de", SystemLanguage::German},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"ja_JP", SystemLanguage::Japanese},
        {"ko_KR", SystemLanguage::Korean},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemInfo::LanguageFromLocale(c.locale), c.expected)
            << c.locale << " gave " << SystemInfo::LanguageName(SystemInfo::LanguageFromLocale(c.locale));
    }
    EXPECT_EQ(SystemInfo::LanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
}

TEST_F(SystemInfoTest, LanguageDefaultFollowsTheLocaleVariables) {
    // The two stronger variables are cleared so that LANG decides, whatever the machine running
    // the test has set.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "cs_CZ.UTF-8");
    EXPECT_EQ(SystemInfo::SystemLanguage(), SystemLanguage::Czech);
    {
        // LC_MESSAGES beats LANG, and LC_ALL beats both. The language follows each change at once,
        // so it is read from the environment at query time. The end of the block puts both
        // variables back.
        ScopedEnv overriding("LC_MESSAGES", "fr_FR");
        EXPECT_EQ(SystemInfo::SystemLanguage(), SystemLanguage::French);
        ScopedEnv strongest("LC_ALL", "zh_TW");
        EXPECT_EQ(SystemInfo::SystemLanguage(), SystemLanguage::ChineseTraditional);
    }
    ScopedEnv empty("LC_ALL", "");  // an empty variable does not count
    EXPECT_EQ(SystemInfo::SystemLanguage(), SystemLanguage::Czech);
    // A language set by hand wins over the locale variables, which still say Czech here.
    SystemInfo::SetSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(SystemInfo::SystemLanguage(), SystemLanguage::Japanese);
}

TEST_F(SystemInfoTest, FactsAreSettableAndReset) {
    EXPECT_EQ(SystemInfo::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(SystemInfo::ApplicationIdentifier(), "com.ruvor.city");
    EXPECT_EQ(SystemInfo::ProductName(), "Ruvor City");
    EXPECT_EQ(SystemInfo::OperatingSystemApiLevel(), 0);
    // The real size depends on the machine, so it is only required to be positive and is kept to
    // compare with after the reset.
    int memory = SystemInfo::SystemMemorySizeMb();
    EXPECT_GT(memory, 0);
    EXPECT_TRUE(logs.Entries().empty());

    // Each new value differs from its default, so a setter or a reset that did nothing would show.
    SystemInfo::SetPlatform(RuntimePlatform::Android);
    SystemInfo::SetApplicationIdentifier("com.example.test");
    SystemInfo::SetProductName("Test Product");
    SystemInfo::SetSystemMemorySizeMb(512);
    SystemInfo::SetOperatingSystemApiLevel(19);
    SystemInfo::SetSystemLanguage(SystemLanguage::Russian);
    EXPECT_EQ(SystemInfo::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(SystemInfo::ApplicationIdentifier(), "com.example.test");
    EXPECT_EQ(SystemInfo::ProductName(), "Test Product");
    EXPECT_EQ(SystemInfo::SystemMemorySizeMb(), 512);
    EXPECT_EQ(SystemInfo::OperatingSystemApiLevel(), 19);
    EXPECT_EQ(SystemInfo::SystemLanguage(), SystemLanguage::Russian);

    SystemInfo::ResetToDefaults();
    EXPECT_EQ(SystemInfo::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(SystemInfo::ApplicationIdentifier(), "com.ruvor.city");
    EXPECT_EQ(SystemInfo::ProductName(), "Ruvor City");
    EXPECT_EQ(SystemInfo::SystemMemorySizeMb(), memory);
    EXPECT_EQ(SystemInfo::OperatingSystemApiLevel(), 0);
}

TEST_F(SystemInfoTest, OnlyWebAndStoreLinksAreOpened) {
    std::vector<std::string> opened;
    // The callback takes the place of the desktop's opener, so no browser starts and the links can
    // be compared.
    SystemInfo::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    // The scheme is matched without regard to case, but the link is passed on exactly as given,
    // capitals included.
    const char* accepted[] = {"http://example.com", "HTTPS://example.com/a?b=c&d=%20",
                              "market://details?id=com.ruvor.city", "itms-apps://apps.example/app/id1",
                              "tizenstore://ProductDetail/com.ruvor.city"};
    for (const char* url : accepted) {
        EXPECT_TRUE(SystemInfo::OpenUrl(url)) << url;
        EXPECT_EQ(SystemInfo::LastOpenedUrl(), url);
    }
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    EXPECT_TRUE(logs.Entries().empty());

    // These fail in different ways: another scheme, a single slash, nothing after the slashes, a
    // scheme that merely begins like an accepted one, a space or line break inside, and a space or
    // dash in front.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com",
                             "mailto:a@example.com", "http:/example.com", "https://",
                             "httpx://example.com", "", "https://a b",
                             "https://a\nb", " https://example.com", "-https://example.com"};
    for (const char* url : refused) {
        // Cleared for each link, so the one entry checked below belongs to this link.
        logs.Clear();
        EXPECT_FALSE(SystemInfo::OpenUrl(url)) << url;
        ASSERT_EQ(logs.Count(LogLevel::Error), 1u) << url;
        EXPECT_EQ(logs.Entries()[0].message, std::string("SystemInfo: refused to open '") + url +
                                                 "': only http, https and store links are opened");
    }
    // A refused link reaches neither the opener nor LastOpenedUrl, which still holds the last
    // accepted one.
    EXPECT_EQ(opened.size(), std::size(accepted));
    EXPECT_EQ(SystemInfo::LastOpenedUrl(), accepted[std::size(accepted) - 1]);
}

TEST_F(SystemInfoTest, DesktopOpenerGetsTheLinkAsOneArgumentWithoutAShellOrWaiting) {
    // The process id keeps runs at the same time apart. Leftovers are removed because an old
    // record would end the wait below too early.
    fs::path folder = fs::temp_directory_path() / ("ruvor-opener-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    fs::path record = folder / "arguments";
    fs::path script = folder / "bin" / "xdg-open";
    {
        // A stand-in opener: records its arguments one per line, then takes its time (away from the test's
        // output, which a test runner waits on).
        std::ofstream out(script);
        // The arguments are written to another file and then renamed, so the record appears only
        // when complete. The sleep outlasts the 500 ms limit below, so an OpenUrl that waited for
        // the script would fail.
        out << "#!/bin/sh\nexec >/dev/null 2>&1\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (folder / "partial").string()
            << "'\nmv '" << (folder / "partial").string() << "' '" << record.string() << "'\nsleep 2\n";
    }
    // The block above has closed the file by now; Linux refuses to run a script that is still open
    // for writing. The script also needs the execute permission.
    fs::permissions(script, fs::perms::owner_all);
    std::string path = (folder / "bin").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    ScopedEnv pathEnv("PATH", path.c_str());

    // A shell would run the parts in $() and backticks and create a file named pwned, and would
    // split the link at the semicolon, bar and ampersand. ${IFS} does the work of a space, which
    // OpenUrl refuses.
    const std::string url = "https://example.com/$(touch${IFS}pwned);`touch${IFS}pwned`|&'\"";
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SystemInfo::OpenUrl(url));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

    // The script runs on its own, so the test polls for its record, for up to 300 times 10 ms,
    // about 3 seconds.
    for (int i = 0; i < 300 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::vector<std::string> arguments;
    for (std::string line; std::getline(in, line);) arguments.push_back(line);
    // One line was written per argument, so a single line equal to the link shows that it was
    // neither split nor expanded.
    EXPECT_EQ(arguments, std::vector<std::string>{url});
    // Looked for in the test's working directory and in the temporary folder.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    EXPECT_TRUE(logs.Entries().empty());
    fs::remove_all(folder);
}

// A desktop without xdg-open: the caller must learn that the link went nowhere.
TEST_F(SystemInfoTest, ALinkWhoseOpenerCannotStartIsReportedAsNotOpened) {
    fs::path folder = fs::temp_directory_path() / ("ruvor-no-opener-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // PATH holds nothing but an empty folder, so xdg-open cannot be found even on a machine that
    // has it.
    ScopedEnv pathEnv("PATH", folder.c_str());

    EXPECT_FALSE(SystemInfo::OpenUrl("https://example.com/rate"));
    // Still empty since the fixture's reset: a link counts as opened only once its opener has
    // started.
    EXPECT_EQ(SystemInfo::LastOpenedUrl(), "");
    ASSERT_EQ(logs.Count(LogLevel::Error), 1u);
    // The system's own reason is part of the message, so the failure to start has to get back to
    // the caller even though a started opener is not waited for.
    EXPECT_EQ(logs.Entries()[0].message,
              "SystemInfo: cannot start xdg-open for 'https://example.com/rate': No such file or directory");
    fs::remove_all(folder);
}

TEST_F(SystemInfoTest, QuitSetsTheFlagAndCallsTheHandler) {
    EXPECT_FALSE(SystemInfo::QuitRequested());
    int calls = 0;
    // The handler counts its calls, to tell one call from none or several.
    SystemInfo::SetQuitHandler([&] { ++calls; });
    SystemInfo::Quit();
    EXPECT_TRUE(SystemInfo::QuitRequested());
    EXPECT_EQ(calls, 1);
    SystemInfo::ResetToDefaults();
    EXPECT_FALSE(SystemInfo::QuitRequested());
    // With no handler set, Quit returns and the process goes on.
    SystemInfo::Quit();  // the handler went with the reset
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Engine
