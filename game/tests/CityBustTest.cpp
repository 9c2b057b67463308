/*
 * Seats the player at the wheel of a police car in the loaded city, gives that same car to a
 * pooled officer as his own, and steps the world until the crime manager reports a bust. The
 * fixture loads the scene and empties the streets; the test then seats the player before the
 * officer is brought in, so the officer's car is already taken when he gets it.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/AITransitions.h"
#include "ai/EnemyPooler.h"
#include "ai/Resetor.h"
#include "ai/modules/crews/PoliceAIModule.h"
#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "game/templates/CarTemplates.h"
#include "game/tests/CityPopulation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "player/wanted/CrimeManager.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"

namespace App {
namespace {

// The game scene with the player in the park, a police car parked beside him and its officer a few steps
// away, on his way back to it.
class CityBustTest : public Testing::PlayerTestScene {
protected:
    CityBustTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        // The officer's walk alone: passers-by would crowd the way to the car.
        Testing::EmptyTheStreets();
        player = Engine::FindWithTag(Tags::Player);
        crime = Engine::FindObjectOfType<Player::CrimeManager>();
    }

    Engine::GameObject* player = nullptr;
    Player::CrimeManager* crime = nullptr;
};

TEST_F(CityBustTest, AnOfficerFindingThePlayerInHisPoliceCarThrowsHimOutAndBustsHim) {
    ASSERT_NE(crime, nullptr);
    const glm::vec3 start = player->Transform().Position();
    Engine::GameObject* car = Engine::Instantiate(*Content::CarTemplate("PoliceSedan"), start + glm::vec3(4.0f, 0.0f, 0.0f));
    auto* hub = car->GetComponent<Vehicles::VehicleComponents>();
    ASSERT_NE(hub, nullptr);
    Step();
    auto* playerDriver = player->GetComponent<Vehicles::CarDriver>();
    // Seats him without a walk to the door. The car's mode is set separately, and one step runs
    // before the seat is checked.
    playerDriver->RunDirectlySitting(*hub);
    hub->vehicleModesHandler->SetMode(Vehicles::VehicleMode::Player);
    Step();
    ASSERT_TRUE(playerDriver->SittingInVehicle());

    AI::Resetor* officer = ServiceLocator::Get<AI::EnemyPooler>()->Pop(AI::EnemyType::Police);
    ASSERT_NE(officer, nullptr) << "the city pools police officers";
    // Six metres on the far side of the start point from the car, which stands at +4 on x, so he
    // has about 10 m to cover.
    officer->Transform().SetPosition(start + glm::vec3(-6.0f, 0.0f, 0.0f));
    // The same hub the player sits in: this link is what ties the officer to the player's car.
    officer->GetComponentInChildren<AI::PoliceAIModule>(true)->myVehicle = hub;
    ASSERT_NE(officer->GetComponentInChildren<AI::AITransitions>(true), nullptr) << "the officer has his brain";

    ASSERT_TRUE(StepUntil([&] { return crime->Busted(); }, 40.0f)) << "the officer never threw the player out";
    EXPECT_FALSE(playerDriver->SittingInVehicle());
    // Compared with the player and not with null, so the seat may be empty or taken by somebody
    // else.
    EXPECT_NE(hub->driver.Get(), &player->Transform());
}

}  // namespace
}  // namespace App
