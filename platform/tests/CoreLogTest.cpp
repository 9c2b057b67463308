#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"

namespace Engine {
namespace {

class LogVerbosityTest : public ::testing::Test {
protected:
    ~LogVerbosityTest() override { Debug::SetVerbose(false); }

    // One line of each level, as the terminal shows them.
    static std::string PrintedLines() {
        ::testing::internal::CaptureStderr();
        Debug::Log("Single");
        Debug::LogWarning("Slow frame: {0} ms", 40);
        Debug::LogError("Broken table");
        Debug::LogException(std::runtime_error("Thrown"));
        return ::testing::internal::GetCapturedStderr();
    }
};

// A player's terminal shows warnings, errors and exceptions; the developers' plain lines only when verbose.
TEST_F(LogVerbosityTest, PlainLinesReachTheTerminalOnlyWhenVerbose) {
    const std::string alwaysShown = "[Warning] Slow frame: 40 ms\n[Error] Broken table\n[Exception] Thrown\n";
    EXPECT_FALSE(Debug::Verbose()) << "quiet by default";
    EXPECT_EQ(PrintedLines(), alwaysShown);
    Debug::SetVerbose(true);
    EXPECT_EQ(PrintedLines(), "[Log] Single\n" + alwaysShown);
}

// Tests assert plain lines too, so a capture must not follow the terminal's verbosity.
TEST_F(LogVerbosityTest, ACaptureRecordsEveryLevelWhenTheTerminalIsQuiet) {
    ::testing::internal::CaptureStderr();
    {
        LogCapture logs;
        Debug::Log("Single");
        Debug::LogWarning("Careful");
        ASSERT_EQ(logs.Entries().size(), 2u);
        EXPECT_TRUE(logs.Contains(LogLevel::Log, "Single"));
        EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Careful"));
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a captured line is not printed as well";
}

}  // namespace
}  // namespace Engine
