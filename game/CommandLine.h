#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/system/SystemInfo.h"

namespace App {

// What one run of `ruvor` was asked for.
struct LaunchOptions {
    bool headless = false;
    // Simulated seconds before the run ends; 0 leaves it to the mode (CommandLine::HeadlessSeconds headless,
    // until the window is closed otherwise).
    double seconds = 0.0;
    // Empty: the first scene of the build list.
    std::string scene;
    std::string store;
    std::string title;
    std::optional<Engine::SystemLanguage> language;
    std::string screenshot;
    bool touch = false;
    bool verbose = false;
    // The options given that only a window uses, as typed ("--screenshot"), in the order of the help.
    std::vector<std::string> windowOptions;

    bool operator==(const LaunchOptions&) const = default;
};

// What reading the command line came to: options to run with, or a text (of whole lines) to print and the code
// to exit with (the help, on stdout with 0; a mistake, on stderr with UsageError).
struct CommandLineResult {
    std::optional<LaunchOptions> options;
    std::string text;
    int exitCode = 0;
};

// Reads `ruvor`'s arguments against the scenes of the build list. Every value is checked here, so that a run
// never starts on a number it cannot count to or a name it cannot find.
class CommandLine {
public:
    static constexpr int UsageError = 2;
    static constexpr double HeadlessSeconds = 10.0;
    // A little over eleven days: at 60 frames a second the frame count stays far inside an int.
    static constexpr double MaxSeconds = 1'000'000.0;

    explicit CommandLine(std::vector<std::string> sceneNames);

    // The arguments after the program's name.
    CommandLineResult Parse(const std::vector<std::string>& arguments) const;
    CommandLineResult Parse(int argc, const char* const* argv) const;

    // One line for each window-only option of a run that turned out headless.
    static std::vector<std::string> IgnoredWhenHeadless(const LaunchOptions& options);

private:
    std::vector<std::string> sceneNames;
};

}  // namespace App
