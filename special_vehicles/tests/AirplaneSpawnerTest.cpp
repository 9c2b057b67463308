/*
 * Builds a small hangar scene and checks where bought airplanes appear, when distance hides or
 * destroys them, and what taking a parked one does to the wanted level. A test calls MakeSpawner,
 * then buys or respawns by catalogue id, or moves the player and lets time pass, and reads back
 * the spawner's lists and the airplanes' positions. The crime tests reuse that scene, add a
 * reporter to the parked jet and send the message for entering an airplane. The parked pointer is
 * shared state: it is null until MakeSpawner(true) runs, and each such call points it at a new
 * jet.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/SpawnPoint.h"
#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/catalogues/VehiclePrefabId.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/AirplaneSettingsItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "platform/testing/EngineTest.h"
#include "player/wanted/CrimeManager.h"
#include "special_vehicles/airplane/AirplaneController.h"
#include "special_vehicles/airplane/spawn/AirplaneCrimeReporter.h"
#include "special_vehicles/airplane/spawn/AirplaneSpawner.h"
#include "special_vehicles/tests/fixtures/AirTrafficScene.h"
#include "vehicles/VehicleComponents.h"

namespace App::Spawn {
namespace {

using Vehicles::Airplane::AirplaneController;

// A small airplane of the catalogue: a body on the "Impact" layer, 10 m square, resting on its box.
void BuildFixtureAirplane(Engine::GameObject& root, const std::string& id) {
    root.SetLayer(Layers::Impact);
    // Kinematic, so gravity and contacts cannot shift the airplane and the tests can compare
    // positions exactly.
    root.AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* box = root.AddComponent<Engine::BoxCollider>();
    // With its centre at height 1 and a height of 2, the box spans 0 to 2, so the root's origin
    // lies at ground level.
    box->SetCenter({0.0f, 1.0f, 0.0f});
    box->SetSize({10.0f, 2.0f, 10.0f});
    root.AddComponent<VehiclePrefabId>()->tid = id;
    root.AddComponent<Vehicles::VehicleComponents>()->type = VehicleType::Airplane;
    // These bounds match the box above, but as centre and half sizes: 5, 1, 5 against the full 10,
    // 2, 10. Change both together.
    root.AddComponent<AirplaneController>()->airplaneBounds = {{0.0f, 1.0f, 0.0f}, {5.0f, 1.0f, 5.0f}};
}

// A hangar apron at the origin with two spawn points 20 m apart and, when asked, a parked airplane below the
// spawner; the catalogue's "Propeller" and "Jet" as fixture airplanes; the player at the apron.
class AirplaneSpawnerTest : public Engine::EngineTest {
protected:
    AirplaneSpawnerTest() {
        Tags::DeclareAll();
        for (const char* id : {"Propeller", "Jet"}) {
            // The builder runs later, whenever a copy is made, so it captures id by value. The
            // pointer leads to a string literal and outlives the loop; a reference to the loop
            // variable would not.
            auto airplane = std::make_shared<Engine::Template>(
                id, [id](Engine::GameObject& root) { BuildFixtureAirplane(root, id); });
            Engine::Resources::RegisterTemplate(std::string("Vehicles/") + id, airplane);
        }
        Engine::GameObject::Create("Prefabs")->AddComponent<PrefabsManager>();
        player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
    }

    // The 10 m airplanes fit side by side: one at x = 0 covers -5 to 5 and one at x = 20 covers 15
    // to 25, so an airplane on one point leaves the other free.
    AirplaneSpawner& MakeSpawner(bool withParked) {
        Engine::GameObject* object = Engine::GameObject::Create("AirplaneSpawner");
        // Stays off until the points, the parked jet and the spawner are all attached, so that
        // none of them starts in a half-built scene.
        object->SetActive(false);
        for (float x : {0.0f, 20.0f}) {
            Engine::GameObject* point = Engine::GameObject::Create("SpawnPoint", &object->Transform());
            point->Transform().SetPosition({x, 0.0f, 0.0f});
            // A quarter turn differs from the default heading, which lets a test see that the
            // airplane takes over the point's rotation.
            point->Transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
            point->AddComponent<AI::SpawnPoint>();
        }
        if (withParked) {
            parked = Engine::GameObject::Create("ParkedJet", &object->Transform());
            // 60 m along z keeps the jet's box, z = 55 to 65, clear of both spawn points.
            parked->Transform().SetPosition({0.0f, 0.0f, 60.0f});
            BuildFixtureAirplane(*parked, "Jet");
        }
        auto* spawner = object->AddComponent<AirplaneSpawner>();
        object->SetActive(true);
        return *spawner;
    }

    void PlayerAt(const glm::vec3& at) { player->Transform().SetPosition(at); }

    Engine::GameObject* player = nullptr;
    Engine::GameObject* parked = nullptr;
};

TEST_F(AirplaneSpawnerTest, TheHangarListsTheCataloguesAirplanes) {
    AirplaneSpawner& spawner = MakeSpawner(false);
    std::vector<std::string> names;
    for (const AirplaneSettingsItem* item : spawner.Settings()) names.push_back(item->ID());
    EXPECT_EQ(names, (std::vector<std::string>{"Propeller", "Jet"}));
}

TEST_F(AirplaneSpawnerTest, EachPurchaseTakesTheFirstFreePointAndRespawnMovesOnlyTheFirstOfItsKind) {
    AirplaneSpawner& spawner = MakeSpawner(false);
    spawner.Spawn("Propeller");
    spawner.Spawn("Propeller");
    ASSERT_EQ(spawner.Spawned().size(), 2u);
    AirplaneController& first = *spawner.Spawned()[0];
    AirplaneController& second = *spawner.Spawned()[1];
    EXPECT_EQ(first.Transform().Position(), glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(second.Transform().Position(), glm::vec3(20.0f, 0.0f, 0.0f));
    EXPECT_NEAR(first.Transform().EulerAngles().y, 90.0f, 1e-3f) << "turned like its spawn point";
    EXPECT_TRUE(first.EnableDistanceDestroy());

    // Moving both airplanes 80 m away frees both points, so a respawn that moved the second one
    // too would show in its position.
    first.Transform().SetPosition({0.0f, 0.0f, -80.0f});
    second.Transform().SetPosition({20.0f, 0.0f, -80.0f});
    spawner.Respawn("Propeller");
    EXPECT_EQ(first.Transform().Position(), glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(second.Transform().Position(), glm::vec3(20.0f, 0.0f, -80.0f));

    // No jet bought yet: a new one, on the point the second propeller left.
    spawner.Respawn("Jet");
    ASSERT_EQ(spawner.Spawned().size(), 3u);
    EXPECT_EQ(spawner.Spawned()[2]->Transform().Position(), glm::vec3(20.0f, 0.0f, 0.0f));
    spawner.Spawn("NoSuchAirplane");
    EXPECT_EQ(spawner.Spawned().size(), 3u);
}

TEST_F(AirplaneSpawnerTest, WithEveryPointBlockedNothingIsMade) {
    AirplaneSpawner& spawner = MakeSpawner(false);
    // Each blocker stands 4 m from its point's centre, within the airplane's half width of 5 m, so
    // the whole footprint has to be free and not just the middle.
    for (float x : {0.0f, 20.0f}) Testing::MakeBlocker({x + 4.0f, 1.0f, 0.0f});
    spawner.Spawn("Jet");
    EXPECT_TRUE(spawner.Spawned().empty());
    // Looks in the world as well as in the list, since a copy could have been made and left
    // unlisted.
    EXPECT_EQ(Engine::FindObject("Jet(Clone)"), nullptr);
}

TEST_F(AirplaneSpawnerTest, IdleAirplanesAreHiddenWhenFarAndBoughtOnesDestroyedFartherStill) {
    AirplaneSpawner& spawner = MakeSpawner(true);
    spawner.Spawn("Propeller");
    // A Ref turns false once its object is destroyed, so it can still be asked after the airplane
    // is gone, where a plain pointer would dangle.
    Engine::Ref<AirplaneController> bought = spawner.Spawned().front().Get();
    Engine::Ref<AirplaneController> dock = spawner.AirplanesInDock().front().Get();
    EXPECT_EQ(parked->Transform().Parent(), nullptr) << "the parked one stands in the world on its own";
    EXPECT_FALSE(dock->EnableDistanceDestroy());

    PlayerAt({300.0f, 0.0f, 0.0f});
    StepSeconds(5.1f);
    ASSERT_TRUE(bought);
    EXPECT_FALSE(bought->GameObject().ActiveSelf()) << "switched off at 300 m, but kept";
    EXPECT_FALSE(dock->GameObject().ActiveSelf());

    // About 31.6 m from both airplanes, as the bought one is at the origin and the parked one at z
    // = 60.
    PlayerAt({10.0f, 0.0f, 30.0f});
    StepSeconds(5.1f);
    EXPECT_TRUE(bought->GameObject().ActiveSelf()) << "back on when the player returns";

    // The parked jet is about 424 m away, also beyond 400 m, so it is its cleared distance-destroy
    // flag that keeps it and not a shorter distance.
    PlayerAt({420.0f, 0.0f, 0.0f});
    StepSeconds(5.1f);
    EXPECT_FALSE(bought) << "destroyed beyond 400 m";
    EXPECT_TRUE(spawner.Spawned().empty());
    ASSERT_TRUE(dock) << "a parked airplane stays for the scene";
    EXPECT_EQ(spawner.AirplanesInDock().size(), 1u);
}

TEST_F(AirplaneSpawnerTest, AnAirplaneBeingFlownIsNeverTouchedByDistance) {
    AirplaneSpawner& spawner = MakeSpawner(false);
    spawner.Spawn("Propeller");
    Engine::Ref<AirplaneController> flown = spawner.Spawned().front().Get();
    // Must come before the player moves off, or the airplane would count as idle. The 2000 m and
    // 11 s that follow are well past the distance and wait that destroy an idle one above.
    flown->SetIsActive(true);
    PlayerAt({2000.0f, 0.0f, 0.0f});
    StepSeconds(11.0f);
    ASSERT_TRUE(flown);
    EXPECT_TRUE(flown->GameObject().ActiveSelf());
}

// The parked jet carries a reporter: taking it is a crime worth three stars, reported once.
class AirplaneCrimeReporterTest : public AirplaneSpawnerTest {
protected:
    AirplaneCrimeReporterTest() {
        crimes = Engine::GameObject::Create("CrimeManager")->AddComponent<Player::CrimeManager>();
        // One threshold per star: three stars need 30, and four is the highest count there is.
        crimes->criminalityTresholds = {10.0f, 20.0f, 30.0f, 40.0f};
        // No decay, so the crime value stays exact however many frames a test runs.
        crimes->decreaseCriminalitySpeed = 0.0f;
    }

    // Makes a new spawner and jet on every call. The star count is set after the component is
    // added, so it has to be in place before Enter is called.
    Vehicles::AirplaneCrimeReporter& Report(int stars) {
        MakeSpawner(true);
        auto* reporter = parked->AddComponent<Vehicles::AirplaneCrimeReporter>();
        reporter->numberOfStars = stars;
        return *reporter;
    }

    static void Enter(Engine::GameObject& airplane) {
        auto* vehicle = airplane.GetComponent<Vehicles::VehicleComponents>();
        ServiceLocator::SendMessage(MessageID::Airplane::Enter, {}, vehicle);
    }

    Player::CrimeManager* crimes = nullptr;
};

TEST_F(AirplaneCrimeReporterTest, TakingTheAirplaneRaisesTheWantedLevelOnceAndLetsItBeRemoved) {
    Report(3);
    // Starting from 4 shows that the theft adds to the value and does not replace it: 4 + 1.2 × 30
    // = 40.
    crimes->SetCrime(4.0f);
    Engine::GameObject* other = Engine::GameObject::Create("OtherAirplane");
    BuildFixtureAirplane(*other, "Jet");
    Enter(*other);
    EXPECT_FLOAT_EQ(crimes->CriminalityValue(), 4.0f) << "another airplane is no theft of this one";

    Enter(*parked);
    EXPECT_FLOAT_EQ(crimes->CriminalityValue(), 4.0f + 1.2f * 30.0f);
    EXPECT_TRUE(parked->GetComponent<AirplaneController>()->EnableDistanceDestroy());
    Step();
    // At least three, because a value of 40 also sits on the fourth threshold.
    EXPECT_GE(crimes->StarCount(), 3);

    Enter(*parked);
    EXPECT_FLOAT_EQ(crimes->CriminalityValue(), 4.0f + 1.2f * 30.0f) << "only the first entry counts";

    PlayerAt({450.0f, 0.0f, 0.0f});
    Engine::Ref<Engine::GameObject> stolen = parked;
    StepSeconds(5.1f);
    EXPECT_FALSE(stolen) << "a stolen airplane left far behind is removed like a bought one";
}

TEST_F(AirplaneCrimeReporterTest, AStarCountTheWantedLevelDoesNotHaveIsRefusedWithAnError) {
    // The counts just outside the valid range of 1 to 4. The first pass's jet and reporter are
    // still in the scene during the second, where the new jet is just another airplane to them.
    for (int stars : {0, 5}) {
        SCOPED_TRACE(stars);
        Report(stars);
        Enter(*parked);
        EXPECT_FLOAT_EQ(crimes->CriminalityValue(), 0.0f);
        EXPECT_FALSE(parked->GetComponent<AirplaneController>()->EnableDistanceDestroy());
    }
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "AirplaneCrimeReporter 'ParkedJet': 5 stars asked, but the wanted level has only 4."));
}

}  // namespace
}  // namespace App::Spawn
