#include <string>

#include <gtest/gtest.h>

#include "combat/shooting/ShotController.h"
#include "player/CharacterModesHandler.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/BikeDriver.h"
#include "special_vehicles/GyroboardDriver.h"
#include "special_vehicles/SkateboardDriver.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleHandleSensor.h"

namespace App::Player {
namespace {

class CharacterModesHandlerTest : public Testing::PlayerTestScene {};

// A humanoid with only the road and street drivers, the gun module and no controller: the optional parts are
// skipped and, with no controller to switch input off, idle counts as Default.
TEST_F(CharacterModesHandlerTest, WithoutOptionalPartsOnlyTheStreetDriversGunAndDefaultRemain) {
    Engine::GameObject* humanoid = Engine::Instantiate(Testing::TestHumanoid(), {0.0f, 0.0f, 0.0f});
    humanoid->SetActive(false);
    humanoid->AddComponent<Vehicles::VehicleHandleSensor>();
    auto* bicycle = humanoid->AddComponent<SpecialVehicles::BicycleDriver>();
    humanoid->AddComponent<Vehicles::CarDriver>();
    humanoid->AddComponent<SpecialVehicles::BikeDriver>();
    humanoid->AddComponent<SpecialVehicles::GyroboardDriver>();
    humanoid->AddComponent<SpecialVehicles::SkateboardDriver>();
    auto* gun = humanoid->AddComponent<Combat::ShotController>();
    auto* modes = humanoid->AddComponent<CharacterModesHandler>();
    humanoid->SetActive(true);
    for (const auto& entry : logs.Entries())
        EXPECT_EQ(entry.message.find("not found on game object"), std::string::npos) << "optional parts are silent";
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default);
    gun->Run();
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Gun);
    modes->TryStopAll();
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default);

    // Locomotion is not driven here, so the ground check never ran: the driver refuses until it has.
    const glm::vec3 at = humanoid->Transform().Position();
    MakeVehicle(VehicleType::Bicycle, at, at + glm::vec3(0.0f, 0.0f, 30.0f));
    Step(3);
    bicycle->Run(false, false, false);
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default) << "not grounded yet";
}

}  // namespace
}  // namespace App::Player
