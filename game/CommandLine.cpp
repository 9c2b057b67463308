/*
 * Turns the program's arguments into LaunchOptions, or into a text and an exit code when there is
 * nothing to run. Parse describes the options to CLI11, whose validators refuse bad values while
 * it reads; the language code is then translated and the window-only options that were given are
 * noted. Nothing is printed here. A caller that ends up headless can pass the options to
 * IgnoredWhenHeadless for the messages about those that have no effect.
 */
#include "game/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace App {

namespace {

// The game's language codes.
constexpr std::pair<std::string_view, Engine::SystemLanguage> languageCodes[] = {
    {"en", Engine::SystemLanguage::English},  {"cn", Engine::SystemLanguage::Chinese},
    {"cs", Engine::SystemLanguage::Czech},    {"fr", Engine::SystemLanguage::French},
    {"de", Engine::SystemLanguage::German},   {"it", Engine::SystemLanguage::Italian},
    {"jp", Engine::SystemLanguage::Japanese}, {"kr", Engine::SystemLanguage::Korean},
    {"pt", Engine::SystemLanguage::Portuguese}, {"ru", Engine::SystemLanguage::Russian},
    {"esp", Engine::SystemLanguage::Spanish},
};

// Each name must also be registered as an option in Parse, because CLI11 throws when asked to
// count one it does not know.
struct WindowOption {
    std::string_view name;
    std::string_view use;
};

// The options only a window uses, with what they are for, in the order of the help.
constexpr WindowOption windowOptions[] = {
    {"--title", "names the window"},
    {"--screenshot", "writes the window's last frame"},
    {"--touch", "plays with the on-screen controls in a window"},
};

// The seconds are read here rather than by the option's own conversion, which takes "nan" and "inf" and
// would report a range as the largest double written out in full.
CLI::Validator SecondsValidator() {
    // A CLI11 validator returns an empty string to accept the text and a message to refuse it.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // A number such as "1e999" is read to its end but leaves value at 0, so only the error
            // code tells it from a real 0.
            const bool outOfRange = error == std::errc::result_out_of_range;
            // The whole text has to be used up: "10s" stops at the "s" and is refused. "nan" and
            // "inf" do parse, and are caught by the finite check.
            if (stop != end || (error != std::errc() && !outOfRange) || !std::isfinite(value))
                return fmt::format("'{}' is not a number of seconds", text);
            // Both ends are allowed; 0 means the same as leaving the option out.
            if (outOfRange || value < 0.0 || value > CommandLine::MaxSeconds)
                return fmt::format("{} is out of range; give seconds from 0 to {}", text, CommandLine::MaxSeconds);
            return {};
        },
        "");
}

// Accepts one of the names, else says which there are.
CLI::Validator OneOf(std::string_view what, std::vector<std::string> names) {
    // The validator is kept by the app and called later, so it owns copies of the description and
    // the names.
    return CLI::Validator(
        [what = std::string(what), names = std::move(names)](std::string& text) -> std::string {
            // The comparison is exact, so "EN" is refused where "en" is accepted.
            if (std::find(names.begin(), names.end(), text) != names.end()) return {};
            return fmt::format("unknown {} '{}'; choose one of: {}", what, text, fmt::join(names, ", "));
        },
        "");
}

std::vector<std::string> LanguageCodes() {
    std::vector<std::string> codes;
    for (const auto& [code, language] : languageCodes) codes.emplace_back(code);
    return codes;
}

// An empty code matches no entry and gives nullopt, which is how a command line without a language
// comes out.
std::optional<Engine::SystemLanguage> LanguageOf(std::string_view code) {
    for (const auto& [known, language] : languageCodes)
        if (known == code) return language;
    return std::nullopt;
}

}  // namespace

// Inside the parentheses sceneNames is the parameter, which hides the member being initialised.
CommandLine::CommandLine(std::vector<std::string> sceneNames) : sceneNames(std::move(sceneNames)) {}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& arguments) const {
    CLI::App app{"Ruvor City: an open-city action game. It opens a window when a display is there and runs "
                 "headless otherwise.",
                 "ruvor"};
    // CLI11 keeps references to these fields and to language and fills them during parse, so both
    // must live as long as the app is used.
    LaunchOptions options;
    std::string language;
    // front() on an empty list would be undefined, so the help then shows an empty default.
    const std::string firstScene = sceneNames.empty() ? std::string() : sceneNames.front();

    app.add_flag("--headless", options.headless, "Run without a window, printing one line a second");
    app.add_option("--seconds", options.seconds,
                   fmt::format("Simulated seconds to run, then quit: 0 to {} (default: {} headless; a window "
                               "runs until closed)",
                               MaxSeconds, HeadlessSeconds))
        ->type_name("N")
        ->check(SecondsValidator());
    app.add_option("--scene", options.scene, fmt::format("Scene to start in (default: {})", firstScene))
        ->type_name("NAME")
        ->check(OneOf("scene", sceneNames));
    app.add_option("--store", options.store,
                   "Key-value store file (default: the user's data folder; \":memory:\" keeps nothing)")
        ->type_name("PATH");
    app.add_option("--title", options.title, "Window title (default: Ruvor City)")->type_name("NAME");
    app.add_option("--language", language,
                   fmt::format("Language of the texts: {} (default: the system's)", fmt::join(LanguageCodes(), ", ")))
        ->type_name("CODE")
        ->check(OneOf("language", LanguageCodes()));
    app.add_option("--screenshot", options.screenshot, "Write the last frame of a windowed run to this PNG file")
        ->type_name("PATH");
    app.add_flag("--touch", options.touch,
                 "In a window, play with the on-screen controls and the mouse as a finger instead of the keys");
    app.add_flag("--verbose", options.verbose, "Also print the developers' log lines (warnings and errors always)");
    app.footer(fmt::format("Scenes: {}.", fmt::join(sceneNames, ", ")));

    try {
        // CLI11 takes arguments given as a vector from the back, so they are handed over in
        // reverse.
        app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
    } catch (const CLI::CallForHelp&) {
        // The help request is itself a kind of ParseError, so it has to be caught first or it
        // would end with UsageError.
        return {std::nullopt, app.help(), 0};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, fmt::format("{}\nRun with --help for more information.\n", e.what()), UsageError};
    }
    // Unknown codes were refused during parsing, so nullopt here means that no language was given.
    options.language = LanguageOf(language);
    // Going through the table gives the order of the help and lists each option once: "--touch
    // --title X" yields "--title", then "--touch".
    for (const WindowOption& option : windowOptions)
        if (app.count(std::string(option.name)) > 0) options.windowOptions.emplace_back(option.name);
    return {std::move(options), {}, 0};
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv) const {
    // Skips the program's name. With argc 3 two arguments remain; with argc 0 the range is empty
    // instead of starting past its end.
    return Parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

// For "--touch" the line reads "--touch is ignored: it plays with the on-screen controls in a
// window, and this run is headless."
std::vector<std::string> CommandLine::IgnoredWhenHeadless(const LaunchOptions& options) {
    std::vector<std::string> lines;
    for (const std::string& given : options.windowOptions)
        for (const WindowOption& option : windowOptions)
            if (option.name == given)
                lines.push_back(fmt::format("{} is ignored: it {}, and this run is headless.", option.name, option.use));
    return lines;
}

}  // namespace App
