#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Fuzzing {

// One parser under test, fed through its loader: each input is written to assetFile in a scratch assets
// folder and load() reads it from there, as the game would.
struct FuzzTarget {
    std::string name;
    // Relative to the assets folder, with its extension ("Animation/Fuzz.json").
    std::string assetFile;
    // Well-formed inputs to mutate, taken from the game's assets.
    std::function<std::vector<std::string>()> seeds;
    std::function<void()> load;
};

// The bytes of every file under a folder of the game's assets with that extension, in path order.
std::vector<std::string> AssetFiles(std::string_view folder, std::string_view extension);
// The bytes of one file of the game's assets ("Settings/GameSettings.json").
std::vector<std::string> AssetFile(std::string_view file);

// The fuzz executables' main:
//     <program> <target>|all [--iterations N] [--seed S] [--replay FILE]
// Runs N mutated inputs (1000 by default) through the target's loader, or one file with --replay. An input
// fails when an exception leaves the loader, or when the loader reports a problem without naming the asset;
// the first failing input is written to "fuzz-<target>-<seed>-<iteration>.bin" in the working folder and
// the program exits with 1. Crashes and hangs are left to the sanitizers and to the test's timeout; the seed
// and iteration printed before each run's summary replay them.
int RunFuzzTargets(int argc, char** argv, const std::vector<FuzzTarget>& targets);

}  // namespace Engine::Fuzzing
