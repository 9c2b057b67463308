/*
 * Tests saving the placement of scene objects under an index and moving the objects back to it
 * later. A scene test poses the objects, has the snapper write them into the shared data with
 * SnapToIndex, or fills the data by hand, moves the objects away, and calls ApplySnap to see where
 * they end up. A name given to ApplySnap is looked up in the data's snapNames, and its place in
 * that list is the index to apply. The last test needs no scene and works on a single SnapGroup.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "foundation/snap/GroupSnapperScript.h"
#include "platform/testing/EngineTest.h"

namespace Valkord::Respawning::Snap {
namespace {

using Engine::LogLevel;

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

// Two placed objects, "Gate" under a parent that is away from the origin (snaps are local) and "Crate", and
// the empty entry every new snapper starts with, which must be passed over.
class SnapTest : public Engine::EngineTest {
protected:
    SnapTest() {
        auto* parent = Engine::GameObject::Create("Parent");
        parent->Transform().SetPosition({100.0f, 0.0f, 0.0f});
        gate = Engine::GameObject::Create("Gate", &parent->Transform());
        crate = Engine::GameObject::Create("Crate");
        snapper = Engine::GameObject::Create("Snapper")->AddComponent<GroupSnapperScript>();
        snapper->snapData = data;
        // The empty entry already sits in slot 0, so the gate becomes slot 1 and the crate slot 2.
        // Tests below reach into the list by these numbers.
        snapper->snappedObjects.emplace_back("gate", gate);
        snapper->snappedObjects.emplace_back("crate", crate);
    }

    static void Place(Engine::GameObject* object, glm::vec3 position, float yaw) {
        object->Transform().SetLocalPositionAndRotation(position, Yaw(yaw));
    }
    static void ExpectPlaced(const Engine::GameObject* object, glm::vec3 position, float yaw) {
        SCOPED_TRACE(object->Name());
        EXPECT_NEAR(glm::distance(object->Transform().LocalPosition(), position), 0.0f, 1e-5f);
        // A quaternion and its negation are the same rotation, so the absolute dot product is
        // compared with 1 instead of the components.
        EXPECT_NEAR(std::abs(glm::dot(object->Transform().LocalRotation(), Yaw(yaw))), 1.0f, 1e-5f);
    }

    std::shared_ptr<SnapScriptableObject> data = std::make_shared<SnapScriptableObject>();
    Engine::GameObject* gate = nullptr;
    Engine::GameObject* crate = nullptr;
    GroupSnapperScript* snapper = nullptr;
};

TEST_F(SnapTest, SnappingAnIndexAgainKeepsOneItemPerGroupWithTheLaterPlacement) {
    Place(gate, {1.0f, 0.0f, 0.0f}, 10.0f);
    Place(crate, {0.0f, 0.0f, 2.0f}, 20.0f);
    snapper->SnapToIndex(2);
    Place(gate, {3.0f, 0.0f, 0.0f}, 30.0f);
    Place(crate, {0.0f, 0.0f, 4.0f}, 40.0f);
    snapper->SnapToIndex(2);

    // This has to stop the test on failure, because the loop below indexes the groups without a
    // further check.
    ASSERT_EQ(data->groups.size(), 2u) << "one group per object id, none for the empty entry";
    const struct {
        const char* tid;
        glm::vec3 position;
        float yaw;
    } expected[] = {{"gate", {3.0f, 0.0f, 0.0f}, 30.0f}, {"crate", {0.0f, 0.0f, 4.0f}, 40.0f}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const SnapGroup& group = data->groups[i];
        SCOPED_TRACE(expected[i].tid);
        EXPECT_EQ(group.Tid(), expected[i].tid);
        ASSERT_EQ(group.snaps.size(), 1u);
        EXPECT_EQ(group.snaps[0].index, 2);
        // The gate's parent stands at x 100, so a saved world position would read 103 here instead
        // of 3.
        EXPECT_EQ(group.snaps[0].position, expected[i].position) << "the local position, not the world one";
        EXPECT_NEAR(std::abs(glm::dot(group.snaps[0].rotation, Yaw(expected[i].yaw))), 1.0f, 1e-5f);
    }
}

TEST_F(SnapTest, ApplyingAnArrangementMovesOnlyTheObjectsItHolds) {
    // Only indices 0 and 1 get saved below. A lookup that took the last "Day" would ask for index
    // 2, which holds nothing, and the gate would not return to x 1.
    data->snapNames = {"Day", "Night", "Day"};
    Place(gate, {1.0f, 0.0f, 0.0f}, 0.0f);
    Place(crate, {2.0f, 0.0f, 0.0f}, 0.0f);
    snapper->SnapToIndex(0);
    Place(gate, {5.0f, 0.0f, 0.0f}, 90.0f);
    snapper->snappedObjects[2].gameObject = nullptr;  // the crate takes no part in the night arrangement
    snapper->SnapToIndex(1);
    // The crate is back in its slot before anything is applied, so if it stays put, that is
    // because index 1 holds no item for it and not because the object is absent.
    snapper->snappedObjects[2].gameObject = crate;
    Place(crate, {7.0f, 0.0f, 0.0f}, 45.0f);

    snapper->ApplySnap("Night", false);
    ExpectPlaced(gate, {5.0f, 0.0f, 0.0f}, 90.0f);
    ExpectPlaced(crate, {7.0f, 0.0f, 0.0f}, 45.0f);

    snapper->ApplySnap("Day", true);  // the first of the names that repeat
    ExpectPlaced(gate, {1.0f, 0.0f, 0.0f}, 0.0f);
    ExpectPlaced(crate, {2.0f, 0.0f, 0.0f}, 0.0f);

    Place(gate, {9.0f, 0.0f, 0.0f}, 0.0f);
    snapper->ApplySnap(1, false);
    ExpectPlaced(gate, {5.0f, 0.0f, 0.0f}, 90.0f);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(SnapTest, ObjectsFindTheirGroupsByIdWhicheverSideWasNamedLast) {
    SnapGroup group;
    group.SetTid("crate");
    group.SaveSnap({3, {0.0f, 4.0f, 0.0f}, Yaw(0.0f)});
    data->groups.push_back(group);
    data->groups.emplace_back("gate").SaveSnap({3, {0.0f, 8.0f, 0.0f}, Yaw(0.0f)});
    // Both entries were created with the other id. If the ids from creation still counted, the
    // gate would go to y 8 and the crate to y 4.
    snapper->snappedObjects[1].SetTid("crate");  // the gate now goes by the crate's id
    snapper->snappedObjects[2].SetTid("gate");

    snapper->ApplySnap(3, false);
    ExpectPlaced(gate, {0.0f, 4.0f, 0.0f}, 0.0f);
    ExpectPlaced(crate, {0.0f, 8.0f, 0.0f}, 0.0f);
}

TEST_F(SnapTest, BadRequestsAreLoggedAndMoveNothing) {
    data->snapNames = {"Day"};
    Place(gate, {1.0f, 0.0f, 0.0f}, 0.0f);
    snapper->SnapToIndex(0);
    // The gate leaves its saved place at x 1, so a request that wrongly applied index 0 would show
    // as a move.
    Place(gate, {6.0f, 0.0f, 0.0f}, 0.0f);

    snapper->ApplySnap("Dusk", false);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Snap 'Dusk' was not found."));
    ExpectPlaced(gate, {6.0f, 0.0f, 0.0f}, 0.0f);

    // Drops the error about the unknown name, so the count of 3 covers just the three calls below.
    logs.Clear();
    snapper->snapData = nullptr;
    snapper->ApplySnap("Day", false);
    snapper->ApplySnap(0, false);
    snapper->SnapToIndex(1);
    EXPECT_EQ(logs.Count(LogLevel::Error), 3u) << "each request without snap data says so";
    ExpectPlaced(gate, {6.0f, 0.0f, 0.0f}, 0.0f);
}

TEST(SnapGroupTest, LookupByIndexGivesTheFirstMatchAndItsPositionOrAnAllZeroItem) {
    SnapGroup group("gate");
    group.snaps = {{1, {1.0f, 0.0f, 0.0f}, Yaw(0.0f)}, {4, {2.0f, 0.0f, 0.0f}, Yaw(0.0f)},
                   {4, {3.0f, 0.0f, 0.0f}, Yaw(0.0f)}};
    SnapItem item;
    // Neither outcome writes -2, so the checks prove that the call sets the position on a hit and
    // on a miss alike.
    int position = -2;
    ASSERT_TRUE(group.TryGetByIndex(4, item, position));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(item.position.x, 2.0f);

    // A miss overwrites the item of the earlier hit. Its rotation becomes all zero, with w 0 too,
    // which is not the identity rotation, so a caller must look at the returned bool before using
    // the item.
    EXPECT_FALSE(group.TryGetByIndex(7, item, position));
    EXPECT_EQ(position, -1);
    EXPECT_EQ(item.index, 0);
    EXPECT_EQ(item.position, glm::vec3(0.0f));
    EXPECT_EQ(item.rotation, glm::quat(0.0f, 0.0f, 0.0f, 0.0f));

    group.SaveSnap({4, {9.0f, 0.0f, 0.0f}, Yaw(0.0f)});
    EXPECT_EQ(group.snaps.size(), 3u);
    EXPECT_EQ(group.snaps[1].position.x, 9.0f) << "the first item of the index is the one overwritten";
}

}  // namespace
}  // namespace Valkord::Respawning::Snap
