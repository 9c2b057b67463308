/*
 * Checks what PlayerMonitor answers about a seated player and how PlayerModel tells its listeners
 * about a change of character. The seat tests board through the scene's Board, which steps the
 * world until the driver reports a seat or stops, or 480 frames have passed. The model tests call
 * SetPlayer twice and look at what OnSwitch handed over: nothing at the first switch, the former
 * character at the second.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/services/ServiceLocator.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterControl.h"
#include "player/PlayerModel.h"
#include "player/PlayerMonitor.h"
#include "player/RagdollHelper.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"
#include "special_vehicles/HelicopterDriver.h"
#include "special_vehicles/TankDriver.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleHandleSensor.h"

namespace App::Player {
namespace {

class PlayerMonitorTest : public Testing::PlayerTestScene {};

// Keeps the locomotion's ground check running without a controller.
class StandStill : public Engine::Behaviour {
public:
    void FixedUpdate() override {
        GetComponent<CharacterControl>()->Move({}, false, false, false, {0, 0, 1}, Engine::Time::FixedDeltaTime());
    }
};

TEST_F(PlayerMonitorTest, SeatedQuestionsSeparateRoadAndStreetVehiclesFromTheOthers) {
    Engine::GameObject* player = SpawnPlayer();
    auto* monitor = player->GetComponent<PlayerMonitor>();
    EXPECT_FALSE(monitor->SittingInVehicle());
    EXPECT_FALSE(monitor->IsSittingInAnyVehicle());

    auto* helicopter = player->GetComponent<SpecialVehicles::HelicopterDriver>();
    Board(*player, *helicopter, VehicleType::Helicopter);
    EXPECT_FALSE(monitor->SittingInVehicle()) << "the helicopter is not a road or street vehicle";
    EXPECT_TRUE(monitor->IsSittingInAnyVehicle());
    EXPECT_EQ(monitor->GetVehicle(), nullptr);
    // The helicopter driver is stopped before the car is boarded, so the answers below come from
    // the car alone.
    helicopter->Stop();

    Vehicles::VehicleComponents* car = Board(*player, *player->GetComponent<Vehicles::CarDriver>(), VehicleType::Car);
    EXPECT_TRUE(monitor->SittingInVehicle());
    EXPECT_EQ(monitor->GetVehicle(), car);
    // The offset (3, 4, 0) has length sqrt(9 + 16) = 5.
    EXPECT_NEAR(monitor->GetDistance(player->Transform().Position() + glm::vec3(3, 4, 0)), 5.0f, 1e-4f);
}

TEST_F(PlayerMonitorTest, WithoutACarDriverNothingCountsAsRoadSeated) {
    Engine::GameObject* humanoid = Engine::Instantiate(Testing::TestHumanoid(), {0.0f, 0.0f, 0.0f});
    // Inactive while it is put together, so that activation finds the tank driver and the monitor
    // already in place, with no CarDriver beside them.
    humanoid->SetActive(false);
    humanoid->AddComponent<Vehicles::VehicleHandleSensor>();
    auto* tank = humanoid->AddComponent<SpecialVehicles::TankDriver>();
    auto* monitor = humanoid->AddComponent<PlayerMonitor>();
    humanoid->AddComponent<StandStill>();
    humanoid->SetActive(true);
    // No step comes before this check, so the report has to be made by the time SetActive returns.
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "Driver '" + TypeNames::Of<Vehicles::CarDriver>() + "' not found on Player"));
    StepSeconds(0.5f);
    Board(*humanoid, *tank, VehicleType::Tank);
    // Board does not report a driver that refused to run; without this check the first answer
    // below would also hold for someone on foot.
    ASSERT_TRUE(tank->Running());
    EXPECT_FALSE(monitor->SittingInVehicle());
    EXPECT_TRUE(monitor->IsSittingInAnyVehicle());
}

TEST_F(PlayerMonitorTest, RootModelSwitchKeepsThePreviousCharacterInItsSecondModel) {
    PlayerModel root(nullptr, true);
    std::vector<std::string> seen;
    root.OnSwitch.Add([&](PlayerModel* previous) {
        seen.push_back(previous ? previous->PlayerObject()->Name() : "none");
    });
    Engine::GameObject* a = SpawnPlayer({0.0f, 0.0f, 0.0f});
    a->SetName("A");
    Engine::GameObject* b = SpawnPlayer({5.0f, 0.0f, 0.0f});
    b->SetName("B");

    root.SetPlayer(a);
    PlayerModel* previousOfB = nullptr;
    // Added after the switch to A, so it sees only the switch to B. The pointer is used after
    // SetPlayer has returned, so the previous model must outlive the event.
    root.OnSwitch.Add([&](PlayerModel* previous) { previousOfB = previous; });
    root.SetPlayer(b);
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "A"}));
    ASSERT_NE(previousOfB, nullptr);
    EXPECT_EQ(previousOfB->RagdollHelper(), a->GetComponent<RagdollHelper>()) << "the old components, to unbind";
    EXPECT_EQ(root.Rigidbody(), b->GetComponent<Engine::Rigidbody>());
    EXPECT_EQ(root.PlayerMonitor(), b->GetComponent<PlayerMonitor>());
    ASSERT_NE(root.PelvisTransform(), nullptr);
    // Climbing from the pelvis to the topmost parent shows whose skeleton it belongs to; a bone of
    // A would end at A's transform.
    const Engine::Transform* top = root.PelvisTransform();
    while (top->Parent()) top = top->Parent();
    EXPECT_EQ(top, &b->Transform()) << "the hips bone of the new character";
}

TEST_F(PlayerMonitorTest, SwitchingThePlayerKeepsThePreviousCharacterDescribed) {
    PlayerModel root(nullptr, true);
    std::vector<std::string> previousNames;
    root.OnSwitch.Add([&](PlayerModel* previous) {
        previousNames.push_back(!previous ? "none" : previous->PlayerObject()->Name());
    });
    // Bare objects without player components: the name, object and transform must be followed
    // without them.
    auto* first = Engine::GameObject::Create("First");
    auto* second = Engine::GameObject::Create("Second");
    root.SetPlayer(first);
    root.SetPlayer(second);
    EXPECT_EQ(previousNames, (std::vector<std::string>{"none", "First"}));
    EXPECT_EQ(root.PlayerObject(), second);
    EXPECT_EQ(root.Transform(), &second->Transform());

    PlayerModel plain(first, false);
    plain.OnSwitch.Add([&](PlayerModel*) { previousNames.push_back("plain"); });
    plain.SetPlayer(second);
    // The two entries are from the root's switches; a call from the plain model would make three.
    EXPECT_EQ(previousNames.size(), 2u) << "only the root model raises the switch";
}

}  // namespace
}  // namespace App::Player
