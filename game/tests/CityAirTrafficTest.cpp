/*
 * Tests the airfield of the loaded game scene: the airliners that fly in while the player is near,
 * and the parked airplanes he can take. The fixture finds the player, the airplane spawner and the
 * traffic manager after one frame. Each test then moves the player with PlayerAt and steps the
 * world, since both the traffic and the boarding depend on where he stands.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "game/templates/Airfield.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "player/wanted/CrimeManager.h"
#include "special_vehicles/AirplaneDriver.h"
#include "special_vehicles/airplane/AirplaneController.h"
#include "special_vehicles/airplane/ai/AirTraffic.h"
#include "special_vehicles/airplane/ai/AirTrafficManager.h"
#include "special_vehicles/airplane/ai/AirplaneAIController.h"
#include "special_vehicles/airplane/spawn/AirplaneCrimeReporter.h"
#include "special_vehicles/airplane/spawn/AirplaneSpawner.h"
#include "vehicles/VehicleComponents.h"

namespace App {
namespace {

using Content::AirfieldPlan;
using Vehicles::Airplane::AI::AirplaneAIController;

// The game scene at a desktop, with the player walked over to the airfield's apron.
class CityAirTrafficTest : public Testing::PlayerTestScene {
protected:
    // The scene must be loaded and stepped before the lookups, which search the live objects. A
    // lookup that finds nothing is caught by the tests' own null checks on the spawner and the
    // traffic.
    CityAirTrafficTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        player = Engine::FindWithTag(Tags::Player);
        spawner = Engine::FindObjectOfType<Spawn::AirplaneSpawner>();
        traffic = Engine::FindObjectOfType<Vehicles::Airplane::AI::AirTrafficManager>();
    }
    ~CityAirTrafficTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    // Sets the player down 0.1 above the given point, so he does not start inside the ground.
    void PlayerAt(const glm::vec3& at) { player->Transform().SetPosition(at + glm::vec3(0.0f, 0.1f, 0.0f)); }
    // Searches the scene afresh on every call, because airliners come and go while a test runs.
    static std::vector<AirplaneAIController*> Airliners() { return Engine::FindObjectsOfType<AirplaneAIController>(); }

    Engine::GameObject* player = nullptr;
    Spawn::AirplaneSpawner* spawner = nullptr;
    Vehicles::Airplane::AI::AirTrafficManager* traffic = nullptr;
};

TEST_F(CityAirTrafficTest, AirlinersComeOverTheAirfieldOneAtATime) {
    ASSERT_NE(traffic, nullptr);
    const auto kinds = traffic->GetComponentsInChildren<Vehicles::Airplane::AI::AirTraffic>();
    EXPECT_EQ(kinds.size(), 4u) << "landing, take-off, circuit and fly-past";
    for (Vehicles::Airplane::AI::AirTraffic* kind : kinds)
        EXPECT_TRUE(kind->IsReady()) << kind->GameObject().Name() << ": the airfield blocks its runway or stand";
    PlayerAt(AirfieldPlan::HangarsCentre - glm::vec3(0.0f, 0.0f, 15.0f));
    ASSERT_TRUE(StepUntil([&] { return !Airliners().empty(); }, 12.0f)) << "no traffic at the airfield";
    EXPECT_TRUE(traffic->InZone());
    // Keeps the highest count seen in ninety samples, one per second. Samples of 1, 0, 1 give 1
    // and pass, while 1, 2, 1 give 2 and fail. Starting from zero, it also fails if no sample
    // finds an airliner.
    std::size_t most = 0;
    for (int second = 0; second < 90; ++second) {
        StepSeconds(1.0f);
        most = std::max(most, Airliners().size());
    }
    EXPECT_EQ(most, 1u);
}

TEST_F(CityAirTrafficTest, TheParkedAirplanesBelongToTheSpawnerAndTakingTheJetIsATheft) {
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->AirplanesInDock().size(), static_cast<std::size_t>(AirfieldPlan::ParkedAirplanes));
    Vehicles::Airplane::AirplaneController* jet = nullptr;
    // The jet is recognised by its crime reporter, not by name or place in the dock, and empty
    // entries are skipped.
    for (const auto& airplane : spawner->AirplanesInDock())
        if (airplane && airplane->GetComponent<Vehicles::AirplaneCrimeReporter>()) jet = airplane.Get();
    ASSERT_NE(jet, nullptr) << "the jet carries the crime reporter";
    auto* crimes = Engine::FindObjectOfType<Player::CrimeManager>();
    ASSERT_NE(crimes, nullptr);
    // A clean start is needed, so that the stars counted after boarding come from the theft.
    EXPECT_EQ(crimes->StarCount(), 0);

    auto* hub = jet->GetComponent<Vehicles::VehicleComponents>();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->handleTrigger, nullptr);
    PlayerAt(hub->handleTrigger->Position());
    // A few frames at the handle before the key, so the player is registered there when F arrives.
    Step(3);
    TapKey(Engine::KeyCode::F);
    auto* pilot = player->GetComponent<SpecialVehicles::AirplaneDriver>();
    // Both sides have to agree: the player's driver is running and the jet itself has become
    // active.
    ASSERT_TRUE(StepUntil([&] { return pilot->Running() && jet->IsActive(); }, 2.0f)) << "not aboard";
    // One more frame after boarding, so the crime has been reported when the stars are read.
    Step();
    EXPECT_GE(crimes->StarCount(), 3);
    EXPECT_TRUE(jet->EnableDistanceDestroy());
}

}  // namespace
}  // namespace App
