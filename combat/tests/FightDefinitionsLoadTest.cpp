/*
 * Loads a small definitions file with out-of-range numbers from a temporary asset folder and
 * checks that each bad field falls back to its default, with one error logged, while the rest of
 * the data is kept. The asset root is process-wide state, so the test resets it before loading and
 * again before it deletes the folder.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "combat/fight/FightMovementDefinitions.h"
#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"
#include "platform/testing/ScopedEnv.h"

namespace App::Combat {
namespace {

namespace fs = std::filesystem;

// Heights and powers index the hit reaction tables when a blow lands, so values past their enumerations
// must not get that far.
TEST(FightDefinitionsLoadTest, HitHeightsAndPowersOutsideTheirEnumerationsKeepTheDefaults) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path assets = fs::temp_directory_path() / ("ruvor-fight-faults-" + std::to_string(getpid()));
    fs::create_directories(assets / "Settings");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Load() reads it.
    std::ofstream(assets / "Settings" / "FightMovementDefinitions.json") << R"({"definitions": [{
        "tid": "Jab", "animations": [{"name": "Jab"}],
        "hits": [{"damage": 1, "height": 7, "power": 2}, {"damage": 2, "height": 1, "power": -1},
                 {"damage": 3, "height": 1, "power": 3}]}]})";
    Engine::ScopedEnv assetsVariable("RUVOR_ASSETS", assets.c_str());
    Engine::Resources::SetRoot({});
    // Capturing starts before Load(), so that its errors are counted below.
    Engine::LogCapture logs;

    auto definitions = FightMovementDefinitions::Load();
    ASSERT_NE(definitions, nullptr);
    ASSERT_EQ(definitions->definitions.size(), 1u);
    const auto& hits = definitions->definitions[0].hits;
    ASSERT_EQ(hits.size(), 3u) << "the hits stay, with the bad field at its default";
    // Height 7 falls back to High, while the valid power 2 in the same hit is kept as Stagger: one
    // bad field does not spoil its neighbour.
    EXPECT_EQ(hits[0].height, FightHitHeight::High);
    EXPECT_EQ(hits[0].power, FightHitPower::Stagger);
    EXPECT_EQ(hits[1].height, FightHitHeight::Mid);
    EXPECT_EQ(hits[1].power, FightHitPower::Weak);
    // Power 3 is just one past the highest value, 2, and so tests the upper edge of the range.
    EXPECT_EQ(hits[2].power, FightHitPower::Weak);
    // Three bad fields give exactly three errors, so the valid fields must pass without a message.
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 3u);
    for (const char* message :
         {"'Settings/FightMovementDefinitions': field 'definitions[0].hits[0].height' is 7, outside 0 to 1; keeping the default",
          "'Settings/FightMovementDefinitions': field 'definitions[0].hits[1].power' is -1, outside 0 to 2; keeping the default",
          "'Settings/FightMovementDefinitions': field 'definitions[0].hits[2].power' is 3, outside 0 to 2; keeping the default"})
        EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, message)) << message;

    Engine::Resources::SetRoot({});
    fs::remove_all(assets);
}

}  // namespace
}  // namespace App::Combat
