/*
 * Feeds mutated or replayed inputs to a loader and decides whether each was handled.
 * RunFuzzTargets parses the options and calls Fuzz for the chosen targets. Fuzz collects the
 * seeds, then points the resource root at a scratch folder and passes each input to Run. Run
 * writes the input there, loads it while capturing log messages, and returns a reason when the
 * input failed. The resource root, its cache and the log sink are process-wide state, so two scope
 * objects swap them and put them back.
 */
#include "platform/fuzz/loop/FuzzRunner.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/fuzz/loop/ByteMutator.h"
#include "platform/resources/Resources.h"

namespace Engine::Fuzzing {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An assets folder of its own for the inputs, in place of the game's while it lives.
class ScratchAssets {
public:
    // The old root is remembered before SetRoot replaces it. The process id in the folder name
    // keeps parallel runs apart, and clearing the folder first drops leftovers from an earlier
    // process that had the same id.
    ScratchAssets() : previous(Resources::Root()) {
        folder = fs::temp_directory_path() / fmt::format("ruvor-fuzz-{}", ::getpid());
        fs::remove_all(folder);
        fs::create_directories(folder);
        Resources::SetRoot(folder);
    }
    ~ScratchAssets() {
        Resources::SetRoot(previous);
        // Anything loaded from the scratch folder is dropped along with it, so later loads under
        // the restored root do not get it.
        Resources::ClearCache();
        std::error_code ignored;
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program.
        fs::remove_all(folder, ignored);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    void Write(const std::string& assetFile, const std::string& bytes) const {
        fs::path file = folder / assetFile;
        // Asset paths hold subfolders, such as "Audio" in "Audio/Fuzz.wav", and opening a stream
        // does not create them.
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the loader opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        // Every input reuses the same asset name. A cached result would stand in for the new
        // bytes, and the loader would not run on them.
        Resources::ClearCache();
    }

private:
    fs::path previous;
    fs::path folder;
};

// Keeps the warnings and errors of one load instead of printing them.
class Problems {
public:
    Problems() {
        // The sink holds a pointer to this object, which is why copying is deleted and the
        // destructor must put the old sink back.
        previous = Debug::SetSink([this](const LogEntry& entry) {
            if (entry.level != LogLevel::Log) messages.push_back(entry.message);
        });
    }
    ~Problems() { Debug::SetSink(std::move(previous)); }
    Problems(const Problems&) = delete;
    Problems& operator=(const Problems&) = delete;

    std::vector<std::string> messages;

private:
    Debug::Sink previous;
};

// Why the input failed, or nothing when the loader took it or refused it properly; reported tells which.
std::optional<std::string> Run(const FuzzTarget& target, const ScratchAssets& assets, const std::string& input,
                               bool& reported) {
    assets.Write(target.assetFile, input);
    Problems problems;
    try {
        target.load();
    } catch (const std::exception& e) {
        // Both handlers return before `reported` is set, so callers must initialise it.
        return fmt::format("an exception left the loader: {}", e.what());
    } catch (...) {
        return std::string("an exception of unknown type left the loader");
    }
    reported = !problems.messages.empty();
    if (!reported) return std::nullopt;
    // "Animation/Fuzz.json" becomes "Animation/Fuzz", with forward slashes on every platform,
    // which is the name the targets pass to Load.
    const std::string asset = fs::path(target.assetFile).replace_extension().generic_string();
    // One message naming the asset is enough, and the others may be about anything.
    for (const std::string& message : problems.messages)
        if (message.find(asset) != std::string::npos) return std::nullopt;
    return fmt::format("no message names '{}'; the first is: {}", asset, problems.messages.front());
}

struct Options {
    std::string target;
    long long iterations = 1000;
    std::uint32_t seed = 1;
    std::optional<fs::path> replay;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // Success alone is not enough: "12x" parses as 12 but stops before the x, so the end pointer
    // is checked too. A number too large for T reports an error, and so does a minus sign when T
    // is unsigned.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    Options options;
    options.target = argv[1];
    // Options come in pairs of flag and value, hence the step of two. A flag left without a value
    // makes the whole command line invalid.
    for (int i = 2; i < argc; i += 2) {
        if (i + 1 == argc) return std::nullopt;
        std::string_view flag = argv[i], value = argv[i + 1];
        // The comma expression stores the path and then yields true, so that this branch fits the
        // same chain of conditions.
        bool ok = flag == "--iterations" ? ParseNumber(value, options.iterations) && options.iterations >= 0
                  : flag == "--seed"     ? ParseNumber(value, options.seed)
                  : flag == "--replay"   ? (options.replay = fs::path(value), true)
                                         : false;
        if (!ok) return std::nullopt;
    }
    return options;
}

int Fuzz(const FuzzTarget& target, const Options& options) {
    // Seeds must be read before the scratch folder exists: AssetFiles looks under the current
    // resource root, which the next line moves to an empty folder.
    std::vector<std::string> seeds = target.seeds();
    ScratchAssets assets;
    if (options.replay) {
        bool reported = false;
        std::optional<std::string> failure = Run(target, assets, ReadBytes(*options.replay), reported);
        std::printf("fuzz %s: %s\n", target.name.c_str(), failure ? failure->c_str() : "the input is handled");
        return failure ? 1 : 0;
    }
    // One generator serves the whole run, so input 42 depends on the draws made for inputs 0 to
    // 41. Repeating it from the seed means starting at 0 again with the same seeds.
    ByteMutator mutator(options.seed);
    long long refused = 0;
    for (long long iteration = 0; iteration < options.iterations; ++iteration) {
        const std::string input = mutator.Mutate(seeds);
        bool reported = false;
        std::optional<std::string> failure = Run(target, assets, input, reported);
        refused += reported ? 1 : 0;
        if (!failure) continue;
        // Target "clip" with seed 1 failing at input 42 is saved as "fuzz-clip-1-42.bin", which
        // can then be given to --replay.
        const std::string saved = fmt::format("fuzz-{}-{}-{}.bin", target.name, options.seed, iteration);
        std::ofstream(saved, std::ios::binary) << input;
        std::printf("fuzz %s: seed %u, input %lld fails (saved as %s): %s\n", target.name.c_str(), options.seed,
                    iteration, saved.c_str(), failure->c_str());
        return 1;
    }
    std::printf("fuzz %s: %lld inputs from %zu seeds (seed %u) handled, %lld of them reported as bad\n",
                target.name.c_str(), options.iterations, seeds.size(), options.seed, refused);
    return 0;
}

}  // namespace

std::vector<std::string> AssetFiles(std::string_view folder, std::string_view extension) {
    // Directory iteration has no fixed order. The sorted set gives one, so a random seed index
    // picks the same file on each run over the same assets.
    std::set<fs::path> files;
    std::error_code error;
    // A missing folder sets the error code, the loop body never runs and the result is empty.
    for (auto it = fs::recursive_directory_iterator(Resources::Root() / folder, error); !error && it != fs::end(it);
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == extension) files.insert(it->path());
    }
    std::vector<std::string> contents;
    for (const fs::path& file : files) contents.push_back(ReadBytes(file));
    return contents;
}

std::vector<std::string> AssetFile(std::string_view file) { return {ReadBytes(Resources::Root() / file)}; }

int RunFuzzTargets(int argc, char** argv, const std::vector<FuzzTarget>& targets) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s <target>|all [--iterations N] [--seed S] [--replay FILE]\ntargets:",
                     argc > 0 ? argv[0] : "fuzz");
        for (const FuzzTarget& target : targets) std::fprintf(stderr, " %s", target.name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // Fuzz returns 0 or 1, so a 2 still here after the loop means that no target had the requested
    // name.
    int result = 2;
    for (const FuzzTarget& target : targets) {
        if (options->target != "all" && options->target != target.name) continue;
        result = Fuzz(target, *options);
        // With "all", the first failing target ends the run and the ones after it are not tried.
        if (result != 0) return result;
    }
    if (result == 2) std::fprintf(stderr, "no fuzz target '%s'\n", options->target.c_str());
    return result;
}

}  // namespace Engine::Fuzzing
