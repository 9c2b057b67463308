/*
 * Checks when an NPC's scanner gains, keeps and loses a track to the player, when it reports him
 * as shootable, and when the war vehicles' look reaches him. A track is a time up to which the
 * player counts as known; it comes from a heard shot, from the band of the zone table he stands
 * in, or from another scanner. The fixture puts the player 10 m ahead, and the tests add box
 * colliders as walls and cars. Scanner checks run inside the stepped frames, so a test arranges
 * the scene, steps and then reads. The time of the last noise is static and shared by the
 * scanners.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/perception/AIScanner.h"
#include "ai/perception/AIUtils.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"
#include "player/PlayerModel.h"
#include "vehicles/VehicleComponents.h"

namespace App::AI {
namespace {

// An NPC at the origin looking along +Z, the player somewhere around it, and walls, cars and dogs between
// them: the scanner of the NPC, checked at the frames the test steps.
class PerceptionTest : public Engine::EngineTest {
protected:
    // The tags are declared before the first Block call, because Block tags each object it makes.
    PerceptionTest() {
        Tags::DeclareAll();
        Engine::GameObject::Create("Classification")->AddComponent<WhoIsInitializer>();
        player = Block("Player", Tags::Player, {0.0f, 0.0f, 10.0f}, {0.6f, 1.8f, 0.6f});
        player->SetLayer(Layers::Player);
        // The value is static and outlives a test. At -100 the noise is far older than the 2 s
        // limit, so no test starts with a shot still to be heard.
        AIScanner::LastNoiseTime = -100.0f;
    }

    // A box standing on the ground at the position.
    Engine::GameObject* Block(const std::string& name, std::string_view tag, const glm::vec3& at,
                              const glm::vec3& size) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetTag(tag);
        object->Transform().SetPosition(at);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        // The centre is lifted by half the height so that the box stands on its position: the 1.8
        // m player has its centre at 0.9 m and reaches from 0 to 1.8 m.
        box->SetCenter({0.0f, size.y * 0.5f, 0.0f});
        return object;
    }
    // At 8 m wide and 4 m high it covers the whole player for an NPC looking from the origin.
    Engine::GameObject* Wall(float z) { return Block("Wall", Tags::Untagged, {0.0f, 0.0f, z}, {8.0f, 4.0f, 0.3f}); }
    Vehicles::VehicleComponents* Car(float z) {
        return Block("Car", Tags::Vehicle, {0.0f, 0.0f, z}, {2.0f, 3.0f, 1.0f})
            ->AddComponent<Vehicles::VehicleComponents>();
    }

    // The scanner sits on a child of the NPC's body, so switching off its object leaves the body
    // in place. A null table means no sight bands at all, which leaves hearing or another scanner
    // as the source of a track.
    AIScanner* MakeScanner(std::shared_ptr<const AIScannerZonesScriptableObject> table) {
        Engine::GameObject* body = Engine::GameObject::Create("Npc");
        auto* scanner = Engine::GameObject::Create("AI", &body->Transform())->AddComponent<AIScanner>();
        scanner->zones = std::move(table);
        return scanner;
    }
    AIScanner* MakeScanner() { return MakeScanner(Zones()); }

    // Near: felt all around; middle: seen in the cone with a clear line, renewed only in sight; far: never
    // picked up, but a track is renewed there without a look.
    static std::shared_ptr<const AIScannerZonesScriptableObject> Zones() {
        auto table = std::make_shared<AIScannerZonesScriptableObject>();
        // The order matters: GetZone takes the first band that reaches the distance, so the bands
        // have to run from near to far.
        table->zones = {{5.0f, true, 3.0f, true, false, false},
                        {20.0f, true, 5.0f, false, true, true},
                        {40.0f, false, 2.0f, false, false, false}};
        return table;
    }

    void PlacePlayer(const glm::vec3& at) { player->Transform().SetPosition(at); }

    Engine::GameObject* player = nullptr;
};

TEST_F(PerceptionTest, TheZoneTableGivesTheFirstBandThatReachesTheDistance) {
    const auto table = Zones();
    // GetZone hands out a pointer into the table's own vector, so the addresses can be compared to
    // tell which band was chosen.
    EXPECT_EQ(table->GetZone(0.0f), &table->zones[0]);
    EXPECT_EQ(table->GetZone(5.0f), &table->zones[0]) << "a band includes its own distance";
    EXPECT_EQ(table->GetZone(5.01f), &table->zones[1]);
    EXPECT_EQ(table->GetZone(40.0f), &table->zones[2]);
    EXPECT_EQ(table->GetZone(40.01f), nullptr);
}

// The player's gun is heard through walls within 25 m while the shot is at most 2 s old, for 4 s.
TEST_F(PerceptionTest, AShotIsHeardThroughWallsNearbyAndWhileFresh) {
    struct Case {
        const char* name;
        float distance;
        float noiseAge;
        bool heard;
    };
    // The distance limit is exclusive, as 25 m fails. An age of -5 puts the stamp 5 s ahead of the
    // clock; the age is then below 2 s and still has to be refused.
    const Case cases[] = {
        {"24 m, just fired", 24.0f, 0.0f, true},
        {"25 m is out of earshot", 25.0f, 0.0f, false},
        {"a noise almost 2 s old", 10.0f, 1.95f, true},
        {"a noise older than 2 s", 10.0f, 2.1f, false},
        {"a noise stamped by a clock that has started over", 10.0f, -5.0f, false},
    };
    Wall(0.5f);
    const float before = Engine::Time::GameTime();
    Step();
    // The clock moves on by this much before the noise is checked. For an age of 1.95 s the stamp
    // is now + frame - 1.95, so after the step the noise is exactly 1.95 s old; without the frame
    // it would be older than the case says.
    const float frame = Engine::Time::GameTime() - before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Behind the NPC: no sight band would see him there.
        PlacePlayer({0.0f, 0.0f, -c.distance});
        AIScanner* scanner = MakeScanner(nullptr);
        // The age the noise has at the check of the next frame.
        AIScanner::LastNoiseTime = Engine::Time::GameTime() + frame - c.noiseAge;
        Step();
        EXPECT_EQ(scanner->HasTrackToPlayer(), c.heard);
        if (c.heard) {
            // The window counts from the check and not from the shot, so a noise of 1.95 s still
            // gives the full duration.
            EXPECT_FLOAT_EQ(scanner->TrackedUntil(), Engine::Time::GameTime() + AIScanner::HearingDuration);
        }
        // Each case gets a new scanner without a track, and the old one is switched off so that it
        // takes no part in later frames.
        scanner->GameObject().SetActive(false);
    }
}

TEST_F(PerceptionTest, ANewTrackNeedsTheBandsConeAndLine) {
    struct Case {
        const char* name;
        glm::vec3 player;
        float wallZ;  // 0: no wall
        bool tracked;
    };
    // Each refused case fails for one reason. The player at (8, 10) is 12.8 m away and so inside
    // the middle band, but about 39 degrees off the view direction; at (2, 10) he is only about 11
    // degrees off and is seen.
    const Case cases[] = {
        {"near and behind, past a wall", {0.0f, 0.0f, -3.0f}, -1.5f, true},
        {"middle, in the cone, clear", {2.0f, 0.0f, 10.0f}, 0.0f, true},
        {"middle, beside the cone", {8.0f, 0.0f, 10.0f}, 0.0f, false},
        {"middle, behind", {0.0f, 0.0f, -10.0f}, 0.0f, false},
        {"middle, in the cone, past a wall", {0.0f, 0.0f, 10.0f}, 6.0f, false},
        {"far band picks nobody up", {0.0f, 0.0f, 30.0f}, 0.0f, false},
        {"beyond the table", {0.0f, 0.0f, 50.0f}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacePlayer(c.player);
        Engine::GameObject* wall = c.wallZ != 0.0f ? Wall(c.wallZ) : nullptr;
        AIScanner* scanner = MakeScanner();
        Step();
        EXPECT_EQ(scanner->HasTrackToPlayer(), c.tracked);
        scanner->GameObject().SetActive(false);
        // Removed at once, so that this wall cannot block the line in the next case.
        if (wall) Engine::DestroyImmediate(wall);
    }
}

// A track is renewed where the band allows it and runs out by itself where it does not.
TEST_F(PerceptionTest, ATrackIsRenewedByItsBandAndExpiresOutOfSight) {
    AIScanner* scanner = MakeScanner();
    Step();
    ASSERT_TRUE(scanner->HasTrackToPlayer());

    // The far band would not start a track, so the one gained at 10 m is needed first.
    PlacePlayer({0.0f, 0.0f, 30.0f});
    StepSeconds(4.0f);
    EXPECT_TRUE(scanner->HasTrackToPlayer()) << "renewed in the far band at every check";
    EXPECT_GT(scanner->TrackedUntil(), Engine::Time::GameTime());

    PlacePlayer({0.0f, 0.0f, 10.0f});
    // The wall goes up before the next step, so no check finds the player at 10 m in plain view
    // and opens a new window. The window left from 30 m outlasts 1 s behind the wall but not 4 s.
    Wall(6.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(scanner->HasTrackToPlayer()) << "the window is still open";
    StepSeconds(3.0f);
    EXPECT_FALSE(scanner->HasTrackToPlayer()) << "the middle band renews only in sight";
}

TEST_F(PerceptionTest, TheLineOfFireIsBlockedOnlyByWallsAndThePlayersOwnVehicle) {
    struct Case {
        const char* name;
        bool wall;
        bool car;
        bool playerInCar;
        bool shootable;
    };
    // The car's box reaches from 8 to 9 m, between the NPC and the player at 10 m, so both car
    // cases have the same geometry and differ only in the driver.
    const Case cases[] = {
        {"clear", false, false, false, true},
        {"a wall", true, false, false, false},
        {"somebody else's car", false, true, false, true},
        {"the car the player sits in", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* wall = c.wall ? Wall(6.0f) : nullptr;
        Vehicles::VehicleComponents* car = c.car ? Car(8.5f) : nullptr;
        // The driver is what makes the car the player's own. A case with playerInCar needs car set
        // as well, since the pointer is null otherwise.
        if (c.playerInCar) car->driver = &player->Transform();
        AIScanner* scanner = MakeScanner(nullptr);
        // The line is checked on request, so the wish comes before the step. No track is needed:
        // this scanner has no table and has heard nothing.
        scanner->SetTrackShootable(true);
        Step();
        EXPECT_EQ(scanner->Shootable(), c.shootable);
        // No step follows, so withdrawing the wish has to clear the result by itself.
        scanner->SetTrackShootable(false);
        EXPECT_FALSE(scanner->Shootable()) << "cleared with the wish";
        scanner->GameObject().SetActive(false);
        if (wall) Engine::DestroyImmediate(wall);
        if (car) Engine::DestroyImmediate(&car->GameObject());
    }
}

TEST_F(PerceptionTest, AScannerTakesOverALongerTrackOnly) {
    AIScanner* car = MakeScanner();
    Step();
    ASSERT_TRUE(car->HasTrackToPlayer());
    // Without a table and with no fresh noise, the officer can have a track only from the car.
    AIScanner* officer = MakeScanner(nullptr);
    officer->UpdateByOtherScanner(*car);
    EXPECT_TRUE(officer->HasTrackToPlayer());
    EXPECT_FLOAT_EQ(officer->TrackedUntil(), car->TrackedUntil());

    // The other direction: a scanner that never had a track must not shorten the car's.
    AIScanner* idle = MakeScanner(nullptr);
    car->UpdateByOtherScanner(*idle);
    EXPECT_TRUE(car->HasTrackToPlayer()) << "an empty track takes nothing away";
}

// The war vehicles' sight: only the player or the vehicle around him counts as seeing him.
TEST_F(PerceptionTest, WarVehiclesDoNotSeeThePlayerThroughParkedVehiclesOrDogs) {
    struct Case {
        const char* name;
        std::string_view blockerTag;  // empty: nothing between
        bool playerInCar;
        bool seen;
        bool vehicleHit;
    };
    // The blockers share one box and one place, so the outcome depends on the tag and on whether
    // the player is the driver. The last case needs a blocker tag, because the driver is set on
    // that object.
    const Case cases[] = {
        {"in the open", "", false, true, false},
        {"past a parked car", Tags::Vehicle, false, false, false},
        {"past a bicycle", Tags::Bicycle, false, false, false},
        {"past a dog", Tags::Dog, false, false, false},
        {"in his own car", Tags::Vehicle, true, true, true},
    };
    const Player::PlayerModel& model = ServiceLocator::GetPlayerModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* blocker =
            c.blockerTag.empty() ? nullptr : Block("Blocker", c.blockerTag, {0.0f, 0.0f, 8.5f}, {2.0f, 3.0f, 1.0f});
        if (c.playerInCar) blocker->AddComponent<Vehicles::VehicleComponents>()->driver = &player->Transform();
        Step();
        // Starts as true so that the call has to write false itself, also when nothing stands in
        // between.
        bool vehicleHit = true;
        // The look starts 1 m above the origin; a blocker 3 m high and 2 m wide lies across its
        // way to the player.
        EXPECT_EQ(AIUtils::CanSeePlayer({0.0f, 1.0f, 0.0f}, model, 50.0f, 1.0f, vehicleHit), c.seen);
        EXPECT_EQ(vehicleHit, c.vehicleHit);
        if (blocker) Engine::DestroyImmediate(blocker);
    }
}

}  // namespace
}  // namespace App::AI
