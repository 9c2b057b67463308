#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/QualitySchemes.h"
#include "platform/core/Debug.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

// Schemes told apart by their vehicle limit: level N allows 10 * (N + 1) vehicles.
QualitySchemes TableOf(int count) {
    QualitySchemes table;
    for (int level = 0; level < count; ++level) {
        QualityScheme scheme;
        scheme.vehicleSpawn.maxVehicleCount1 = 10 * (level + 1);
        table.schemes.push_back(scheme);
    }
    return table;
}

int LevelChosen(const QualityScheme& scheme) { return scheme.vehicleSpawn.maxVehicleCount1 / 10 - 1; }

class QualityTest : public Engine::EngineTest {};

TEST_F(QualityTest, SavedLevelIsClampedThenCutToAWholeLevel) {
    const QualitySchemes table = TableOf(4);
    struct Case {
        float graphicQuality;
        int level;
    };
    const Case cases[] = {
        {1.0f, 1}, {5.0f, 3}, {-1.0f, 0}, {2.5f, 2}, {1.9f, 1}, {0.0f, 0}, {3.0f, 3}, {2.999f, 2},
        {-0.5f, 0}, {std::numeric_limits<float>::infinity(), 3}, {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelChosen(table.SchemeFor(c.graphicQuality)), c.level) << c.graphicQuality;
    }
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(QualityTest, ShortTableIsLoggedAndFallsBackWithoutLeavingTheTable) {
    struct Case {
        int schemes;
        float graphicQuality;
        int level;  // -1: the default scheme
        const char* logged;
    };
    const Case cases[] = {
        {2, 3.0f, 1, "Quality schemes hold 2 of the 4 graphics levels: level 3 uses level 1."},
        {3, 1.0f, 1, "Quality schemes hold 3 of the 4 graphics levels."},
        {1, 2.0f, 0, "Quality schemes hold 1 of the 4 graphics levels: level 2 uses level 0."},
        {0, 1.0f, -1, "Quality schemes hold no scheme: graphics level 1 uses the default scheme."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        logs.Clear();
        const QualitySchemes table = TableOf(c.schemes);
        const QualityScheme& chosen = table.SchemeFor(c.graphicQuality);
        if (c.level >= 0) {
            EXPECT_EQ(&chosen, &table.schemes[static_cast<std::size_t>(c.level)]);
        } else {
            EXPECT_EQ(chosen.vehicleSpawn.maxVehicleCount1, VehicleSpawnScheme{}.maxVehicleCount1);
        }
        EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, c.logged));
        EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1u);
    }
}

TEST_F(QualityTest, DefaultSchemeKeepsItsLimitsConsistent) {
    // The readers take the three counts as nested thresholds and the distances as nested rings.
    const VehicleSpawnScheme s;
    EXPECT_LT(s.minDistance, s.maxDistance);
    EXPECT_LT(s.maxDistance, s.destroyDistance);
    EXPECT_GE(s.maxVehicleCount1, s.maxVehicleCount2);
    EXPECT_GE(s.maxVehicleCount2, s.maxVehicleCount3);
    EXPECT_GE(s.minRouteCount1, s.minRouteCount2);
    EXPECT_GT(s.maxVehicleCount1, 0);
}

TEST_F(QualityTest, UnreadableLevelIsLoggedAndUsesTheLightestScheme) {
    const QualitySchemes table = TableOf(4);
    EXPECT_EQ(LevelChosen(table.SchemeFor(std::nanf(""))), 0);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "The graphics level is not a number: level 0 is used."));
}

}  // namespace
}  // namespace App
