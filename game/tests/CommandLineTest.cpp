/*
 * Feeds argument lists to the command line parser and checks the three outcomes a caller has to
 * tell apart: options to run with, a refusal with an error code and a message, or help text with
 * exit code 0. Tables of cases drive the first two, comparing whole option sets and whole
 * messages, so a change of wording or of a default shows up here. A last test takes parsed options
 * on to the check that reports which of them a headless run ignores.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/CommandLine.h"
#include "game/GameContent.h"

namespace App {
namespace {

// Builds a new parser for each call, so no case can depend on an earlier one. The lists hold the
// arguments alone, without a program name in front.
CommandLineResult Parse(const std::vector<std::string>& arguments) {
    return CommandLine(SceneNames()).Parse(arguments);
}

// Refusals are compared in full, so the help hint and the final newline are part of what is
// expected.
std::string UsageMessage(const std::string& line) { return line + "\nRun with --help for more information.\n"; }

// The options that differ from the defaults.
template <class Change>
LaunchOptions Options(Change change) {
    // Starting from the defaults means a case also fails if the parser changes a compared field
    // that the case doesn't mention.
    LaunchOptions options;
    change(options);
    return options;
}

TEST(CommandLineTest, GoodArgumentsGiveTheirOptions) {
    struct Case {
        std::vector<std::string> arguments;
        LaunchOptions expected;
    };
    // An empty pair of braces on the right stands for the untouched defaults, so giving 0 seconds
    // must equal giving no arguments. The upper limit itself is accepted: 1000000 passes here,
    // while 1000000.5 is refused in the next test.
    const Case cases[] = {
        {{}, {}},
        {{"--headless", "--seconds", "3"}, Options([](LaunchOptions& o) { o.headless = true; o.seconds = 3.0; })},
        {{"--seconds", "0"}, {}},
        {{"--seconds", "2.5e2"}, Options([](LaunchOptions& o) { o.seconds = 250.0; })},
        {{"--seconds", "1000000"}, Options([](LaunchOptions& o) { o.seconds = CommandLine::MaxSeconds; })},
        {{"--scene", "RuvorIzaz (Simple)", "--store", ":memory:"}, Options([](LaunchOptions& o) {
             o.scene = "RuvorIzaz (Simple)";
             o.store = ":memory:";
         })},
        {{"--language", "esp"}, Options([](LaunchOptions& o) { o.language = Engine::SystemLanguage::Spanish; })},
        {{"--verbose"}, Options([](LaunchOptions& o) { o.verbose = true; })},
        {{"--touch", "--screenshot", "last.png", "--title", "Test"}, Options([](LaunchOptions& o) {
             o.title = "Test";
             o.screenshot = "last.png";
             o.touch = true;
             // The arguments arrive as touch, screenshot, title, but the list is expected as
             // title, screenshot, touch, so it doesn't follow the order typed.
             o.windowOptions = {"--title", "--screenshot", "--touch"};
         })},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = Parse(c.arguments);
        // Must stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(result.options) << ::testing::PrintToString(c.arguments) << ": " << result.text;
        EXPECT_TRUE(*result.options == c.expected) << ::testing::PrintToString(c.arguments);
    }
}

// Each mistake is refused before the run starts, in one short line that says what would be right.
TEST(CommandLineTest, BadArgumentsAreRefusedWithAShortMessage) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Shared by the out-of-range cases. 1e400 is among them although it exceeds what a double can
    // hold: it must be reported as too large, not as something other than a number, and echoed as
    // typed.
    const std::string range = "give seconds from 0 to 1000000";
    const Case cases[] = {
        {{"--seconds", "nan"}, "--seconds: 'nan' is not a number of seconds"},
        {{"--seconds", "inf"}, "--seconds: 'inf' is not a number of seconds"},
        {{"--seconds", "3s"}, "--seconds: '3s' is not a number of seconds"},
        {{"--seconds", "three"}, "--seconds: 'three' is not a number of seconds"},
        // Past 3.6e7 seconds the frame count of the old int loop overflowed.
        {{"--seconds", "40000000"}, "--seconds: 40000000 is out of range; " + range},
        {{"--seconds", "1000000.5"}, "--seconds: 1000000.5 is out of range; " + range},
        {{"--seconds", "1e400"}, "--seconds: 1e400 is out of range; " + range},
        {{"--seconds", "-1"}, "--seconds: -1 is out of range; " + range},
        {{"--scene", "Nowhere"},
         "--scene: unknown scene 'Nowhere'; choose one of: Loading, Menu, RuvorIzaz (Simple)"},
        {{"--language", "xx"},
         "--language: unknown language 'xx'; choose one of: en, cn, cs, fr, de, it, jp, kr, pt, ru, esp"},
        {{"--fast"}, "The following argument was not expected: --fast"},
    };
    for (const Case& c : cases) {
        const std::string shown = ::testing::PrintToString(c.arguments);
        const CommandLineResult result = Parse(c.arguments);
        EXPECT_FALSE(result.options) << shown;
        EXPECT_EQ(result.exitCode, CommandLine::UsageError) << shown;
        EXPECT_EQ(result.text, UsageMessage(c.message)) << shown;
    }
}

TEST(CommandLineTest, HelpNamesTheScenesAndTheDefaults) {
    const CommandLineResult result = Parse({"--help"});
    // Help yields no options, just like a refusal, so only the exit code tells the two apart.
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exitCode, 0);
    for (const char* part : {"Scenes: Loading, Menu, RuvorIzaz (Simple).", "(default: Loading)",
                             "default: 10 headless", "(default: Ruvor City)", "--verbose", "0 to 1000000"})
        EXPECT_NE(result.text.find(part), std::string::npos) << part << " in\n" << result.text;
}

TEST(CommandLineTest, WindowOptionsOfAHeadlessRunSayTheyAreIgnored) {
    // Being headless is not enough to cause a notice; a window option must have been given too.
    const CommandLineResult bare = Parse({"--headless"});
    ASSERT_TRUE(bare.options);
    EXPECT_TRUE(CommandLine::IgnoredWhenHeadless(*bare.options).empty());

    const CommandLineResult result = Parse({"--headless", "--touch", "--screenshot", "out.png"});
    ASSERT_TRUE(result.options);
    // The notices are compared in order, screenshot before touch, although the arguments give
    // touch first.
    EXPECT_EQ(CommandLine::IgnoredWhenHeadless(*result.options),
              (std::vector<std::string>{
                  "--screenshot is ignored: it writes the window's last frame, and this run is headless.",
                  "--touch is ignored: it plays with the on-screen controls in a window, and this run is headless."}));
}

}  // namespace
}  // namespace App
