/*
 * Kills or arrests the player in the loaded game scene and follows him to the place where he comes
 * back. The fixture finds the player, the crime manager, the panels and the camera anchor once,
 * after the scene has run for half a second. The tests use the active panel as their clock: the
 * Dead or Busted screen marks the end of the old life, and the Game screen after it marks the
 * moment to measure position, health and stars. A further second then shows whether the new state
 * lasts.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/aggression/AggressionTracker.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "game/GameContent.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "foundation/input/InputUtils.h"
#include "player/PlayerController.h"
#include "player/RagdollHelper.h"
#include "player/camera/CameraAnchor.h"
#include "player/tests/PlayerTestScene.h"
#include "player/wanted/CrimeManager.h"
#include "vehicles/CarDriver.h"
#include "vehicles/car/CarController.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"

namespace App {
namespace {

class CityRespawnTest : public Testing::PlayerTestScene {
protected:
    CityRespawnTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
        crime = Engine::FindObjectOfType<Player::CrimeManager>();
        panels = Engine::FindObjectOfType<GUI::PanelsManager>();
        anchor = Engine::FindObjectOfType<Camera::CameraAnchor>();
    }

    // Height is left out, so a marker above or below the player's feet does not count: (0, 5, 0)
    // and (3, 0, 4) are 5 apart.
    static float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
    // The marker is looked up at each call and must exist in the scene, since the result is
    // dereferenced at once.
    float FromMarker(std::string_view tag) const {
        return FlatDistance(player->Transform().Position(), Engine::FindWithTag(tag)->Transform().Position());
    }

    Engine::GameObject* player = nullptr;
    Player::CrimeManager* crime = nullptr;
    GUI::PanelsManager* panels = nullptr;
    Camera::CameraAnchor* anchor = nullptr;
};

// Shot dead with two stars: the Dead screen, then the hospital's door in full health and on his feet, the stars
// and the passers-by's grudges gone and the camera with him. Then an arrest: the Busted screen and the police
// station's door, the Dead screen never shown.
TEST_F(CityRespawnTest, ADeathWakesAtTheHospitalAndAnArrestAtThePoliceStation) {
    ASSERT_NE(player, nullptr);
    ASSERT_NE(crime, nullptr);
    ASSERT_NE(anchor, nullptr);
    auto& health = *player->GetComponent<Health>();
    // A passer-by he punched: the respawn wipes the memory of it along with the stars.
    Engine::GameObject* victim = Engine::FindWithTag(Tags::Enemy);
    ASSERT_NE(victim, nullptr) << "nobody in the streets";
    auto& victimMemory = *victim->GetComponentInChildren<AI::AggressionTracker>();
    victim->GetComponent<Health>()->ApplyDamage(1.0f, DamageTypes::Punch, player);
    // The window is far longer than the respawn takes, so the punch cannot simply grow old. When
    // the same question is answered with no later on, the memory has been wiped.
    ASSERT_TRUE(victimMemory.PunchedRecently(1000.0f));
    crime->SetCrime(250.0f);
    health.ApplyDamage(100000.0f, DamageTypes::Shot, nullptr);
    ASSERT_TRUE(health.Dead());
    // The Dead screen has to be awaited first: the Game screen is the one in play before the
    // death, so a wait for it alone could end at once.
    ASSERT_TRUE(StepUntil([&] { return panels->CompareActivePanel(GUI::PanelType::Dead); }, 3.5f));
    ASSERT_TRUE(StepUntil([&] { return panels->CompareActivePanel(GUI::PanelType::Game); }, 3.5f));
    // Checked in the very step in which the Game screen returns, hence the tight limit. The check
    // a second later allows 2 units, enough for small movements but not for a return to where he
    // fell.
    EXPECT_LT(FromMarker(Tags::HospitalSpawnPosition), 0.5f);
    EXPECT_FALSE(health.Dead());
    // Health is given here as a share of the whole, so 1 is full.
    EXPECT_EQ(health.GetCurrentHealth(), 1.0f);
    EXPECT_EQ(crime->StarCount(), 0);
    EXPECT_FALSE(victimMemory.PunchedRecently(1000.0f));
    // Two steps are too few for a glide across the city, so a remaining distance near zero means
    // that the camera was moved at once.
    Step(2);
    EXPECT_LT(glm::length(anchor->RemainDistance()), 0.01f) << "the camera glides from where he died";
    StepSeconds(1.0f);
    EXPECT_LT(FromMarker(Tags::HospitalSpawnPosition), 2.0f) << "the player did not stay at the hospital";
    EXPECT_FALSE(player->GetComponent<Player::RagdollHelper>()->Ragdolled()) << "still lying as he fell";
    EXPECT_TRUE(player->GetComponent<Player::PlayerController>()->Controlled());

    // The stars are raised again first; otherwise the zero count at the end would only repeat the
    // result of the first respawn.
    crime->SetCrime(250.0f);
    crime->SetBusted(true);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Busted));
    // Gathered during the wait, because a look at the panel afterwards would miss a Dead screen
    // that had come and gone.
    bool deadShown = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            deadShown = deadShown || panels->CompareActivePanel(GUI::PanelType::Dead);
            return panels->CompareActivePanel(GUI::PanelType::Game);
        },
        3.5f));
    EXPECT_FALSE(deadShown);
    EXPECT_LT(FromMarker(Tags::PoliceSpawnPosition), 0.5f);
    EXPECT_FALSE(crime->Busted());
    EXPECT_EQ(crime->StarCount(), 0);
}

// Killed at the wheel of a parked car: he wakes at the hospital on foot, and the car stays where it was.
TEST_F(CityRespawnTest, DeathAtTheWheelWakesOnFootAtTheHospital) {
    StepSeconds(2.0f);  // the first scan of the parking spots
    Vehicles::VehicleComponents* car = nullptr;
    // Takes the last vehicle that has a door trigger, stands empty and is driven by a car
    // controller. The pointers are tested before the mode is read through them.
    for (Vehicles::VehicleComponents* vehicle : Engine::FindObjectsOfType<Vehicles::VehicleComponents>())
        if (vehicle->handleTrigger && vehicle->vehicleModesHandler &&
            vehicle->vehicleModesHandler->Mode() == Vehicles::VehicleMode::Empty &&
            vehicle->GetComponentInChildren<Vehicles::CarController>())
            car = vehicle;
    ASSERT_NE(car, nullptr);
    auto* driver = player->GetComponent<Vehicles::CarDriver>();
    // Placed 1.5 units to the left of the trigger by the car's own axes, so it works whichever way
    // the car is parked.
    player->Transform().SetPosition(car->handleTrigger->Position() - car->Transform().Right() * 1.5f);
    StepSeconds(0.5f);
    Tap(InputUtils::Vehicle);
    ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle(); }, 25.0f)) << "not seated";
    // Noted only once he is seated, so a nudge to the car while he gets in is not counted against
    // it.
    const glm::vec3 parked = car->Transform().Position();
    player->GetComponent<Health>()->ApplyDamage(100000.0f, DamageTypes::Shot, nullptr);
    ASSERT_TRUE(StepUntil([&] { return panels->CompareActivePanel(GUI::PanelType::Dead); }, 3.5f));
    ASSERT_TRUE(StepUntil([&] { return panels->CompareActivePanel(GUI::PanelType::Game); }, 3.5f));
    StepSeconds(1.0f);
    EXPECT_LT(FromMarker(Tags::HospitalSpawnPosition), 2.0f);
    EXPECT_FALSE(driver->SittingInVehicle());
    // A player still attached to the car would be carried along whenever it moves.
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_LT(FlatDistance(car->Transform().Position(), parked), 1.0f) << "the car went with him";
    EXPECT_TRUE(player->GetComponent<Player::PlayerController>()->Controlled());
}

}  // namespace
}  // namespace App
