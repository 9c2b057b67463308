/*
 * Checks how a graphics level picks a quality scheme, first on the table of schemes and then
 * through the manager that takes the level from the save tree. Test tables store the index of a
 * scheme in its vehicle limit, and LevelChosen turns the limit back into the index. A manager
 * makes its choice when GetScheme is first called and keeps it, so a level must be set before that
 * call, and trying another level takes another manager.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/quality/QualitySchemeManager.h"
#include "foundation/quality/QualitySchemes.h"
#include "foundation/save/SaveEntities.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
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

// The inverse of TableOf: a limit of 30 gives 30 / 10 - 1 = 2. It holds for schemes made by
// TableOf, not for the default scheme.
int LevelChosen(const QualityScheme& scheme) { return scheme.vehicleSpawn.maxVehicleCount1 / 10 - 1; }

class QualityTest : public Engine::EngineTest {
protected:
    // No frame is stepped here, so callers get the manager before its first step. The table may be
    // null, which is how a missing assignment is tested.
    QualitySchemeManager* MakeManager(std::shared_ptr<const QualitySchemes> table) {
        auto* manager = Engine::GameObject::Create("QualitySchemeManager")->AddComponent<QualitySchemeManager>();
        manager->SetSchemes(std::move(table));
        return manager;
    }

    SaveSystem::SaveEntities* MakeSaveTree() {
        return Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
    }

    // One constant table shared by the managers of a test, so differing results can come only from
    // the level.
    std::shared_ptr<const QualitySchemes> fourLevels = std::make_shared<QualitySchemes>(TableOf(4));
};

TEST_F(QualityTest, SavedLevelIsClampedThenCutToAWholeLevel) {
    const QualitySchemes table = TableOf(4);
    struct Case {
        float graphicQuality;
        int level;
    };
    // The level is first limited to 0 to 3 and then cut, not rounded: 5.0 becomes 3, 2.999 becomes
    // 2 and -0.5 becomes 0. Limiting has to come first, because converting an infinite float to an
    // integer is undefined in C++.
    const Case cases[] = {
        {1.0f, 1}, {5.0f, 3}, {-1.0f, 0}, {2.5f, 2}, {1.9f, 1}, {0.0f, 0}, {3.0f, 3}, {2.999f, 2},
        {-0.5f, 0}, {std::numeric_limits<float>::infinity(), 3}, {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelChosen(table.SchemeFor(c.graphicQuality)), c.level) << c.graphicQuality;
    }
    // Levels out of range are corrected silently; with a full table none of them counts as an
    // error.
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(QualityTest, ShortTableIsLoggedAndFallsBackWithoutLeavingTheTable) {
    struct Case {
        int schemes;
        float graphicQuality;
        int level;  // -1: the default scheme
        const char* logged;
    };
    // A level beyond the table uses the last scheme there is: with 2 schemes, level 3 uses index
    // 1. With 3 schemes level 1 exists and is used as it is, but the short table is still
    // reported. An empty table has no last scheme, hence the default one.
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
            // Addresses are compared, since SchemeFor returns a reference into the table; the
            // table therefore has to outlive the result.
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
    // The distances must differ, so that no ring is empty, while neighbouring counts may be equal.
    EXPECT_LT(s.minDistance, s.maxDistance);
    EXPECT_LT(s.maxDistance, s.destroyDistance);
    EXPECT_GE(s.maxVehicleCount1, s.maxVehicleCount2);
    EXPECT_GE(s.maxVehicleCount2, s.maxVehicleCount3);
    EXPECT_GE(s.minRouteCount1, s.minRouteCount2);
    EXPECT_GT(s.maxVehicleCount1, 0);
}

TEST_F(QualityTest, UnreadableLevelIsLoggedAndUsesTheLightestScheme) {
    const QualitySchemes table = TableOf(4);
    // Every ordered comparison with NaN is false, so limiting the range cannot be relied on to
    // catch it; it needs a case of its own and gets level 0.
    EXPECT_EQ(LevelChosen(table.SchemeFor(std::nanf(""))), 0);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "The graphics level is not a number: level 0 is used."));
}

TEST_F(QualityTest, ManagerChoosesTheSchemeOfTheSavedLevel) {
    SaveSystem::SaveEntities* save = MakeSaveTree();
    struct Case {
        float graphicQuality;
        int level;
    };
    for (const Case c : {Case{1.0f, 1}, Case{5.0f, 3}, Case{-1.0f, 0}, Case{2.5f, 2}}) {
        // The value is changed in memory without being saved, and the manager made next must see
        // it there.
        save->SettingsSave().graphicQuality = c.graphicQuality;
        EXPECT_EQ(LevelChosen(MakeManager(fourLevels)->GetScheme()), c.level) << c.graphicQuality;
    }
}

TEST_F(QualityTest, FreshDeviceGetsTheMediumSchemeFromTheStore) {
    // Nothing is stored, so the tree loads its default graphics level of 1, which is the second of
    // the four schemes.
    MakeSaveTree();
    EXPECT_EQ(LevelChosen(MakeManager(fourLevels)->GetScheme()), 1);
}

TEST_F(QualityTest, SavedLevelIsReadFromTheStoreByTheTreeTheManagerInitialises) {
    // What an earlier scene's options screen saved.
    SaveSystem::SettingsSaveEntity earlier(SaveSystem::SaveEntities::RootKeyPrefix, "settingsSave");
    earlier.graphicQuality = 3.0f;
    earlier.Save(true);

    // The manager is made before the tree's first step and reads the tree itself.
    SaveSystem::SaveEntities* save = MakeSaveTree();
    QualitySchemeManager* manager = MakeManager(fourLevels);
    // Checked before GetScheme is called and without a step: the tree has been read by the time
    // the manager has its table.
    EXPECT_TRUE(save->Initialized());
    EXPECT_EQ(LevelChosen(manager->GetScheme()), 3);
}

TEST_F(QualityTest, SchemeIsChosenOnceForTheLifeOfTheManager) {
    SaveSystem::SaveEntities* save = MakeSaveTree();
    QualitySchemeManager* manager = MakeManager(fourLevels);
    // Set after the manager was made and still honoured, so the choice falls at the first
    // GetScheme call, not when the manager is created.
    save->SettingsSave().graphicQuality = 0.0f;
    EXPECT_EQ(LevelChosen(manager->GetScheme()), 0);
    save->SettingsSave().graphicQuality = 3.0f;
    // The step shows that the manager does not pick up the new level during a frame either.
    Step();
    EXPECT_EQ(LevelChosen(manager->GetScheme()), 0);
    EXPECT_EQ(LevelChosen(MakeManager(fourLevels)->GetScheme()), 3) << "the next manager sees the change";
}

TEST_F(QualityTest, AuthoringErrorsAreLoggedAndTheCityStillGetsAScheme) {
    // No save tree in the scene: the fresh-device level.
    EXPECT_EQ(LevelChosen(MakeManager(fourLevels)->GetScheme()), 1);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "QualitySchemeManager reads no saved graphics level: level 1 is used."));

    // No table assigned: the default scheme.
    logs.Clear();
    const QualityScheme& chosen = MakeManager(nullptr)->GetScheme();
    EXPECT_EQ(chosen.vehicleSpawn.maxVehicleCount1, QualitySchemes::DefaultScheme().vehicleSpawn.maxVehicleCount1);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "QualitySchemeManager has no quality schemes: the default scheme is used."));
}

}  // namespace
}  // namespace App
