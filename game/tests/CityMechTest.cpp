/*
 * Boards the plain mech with real key presses, walks it, fires its guns and gets out again,
 * checking the player, the mech and the open screen at each stage. The fixture loads the scene and
 * finds the player, his mech driver, the screens and the mech. The single test is one long
 * sequence in which each stage needs the one before it, so the steps that later ones rest on are
 * ASSERTs and end the run at once.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/abilities/AbilityAbsorbShield.h"
#include "combat/guns/PlayerGunHandle.h"
#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/MechDriver.h"
#include "special_vehicles/MechManager.h"
#include "special_vehicles/mech/MechController.h"
#include "vehicles/VehicleComponents.h"

namespace App {
namespace {

using Engine::KeyCode;

// The game scene at a desktop: the plain mech stands on the north field beyond the ring road.
class CityMechTest : public Testing::PlayerTestScene {
protected:
    CityMechTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        player = Engine::FindWithTag(Tags::Player);
        driver = player->GetComponent<SpecialVehicles::MechDriver>();
        panels = Engine::FindObjectOfType<GUI::PanelsManager>();
        // A mech counts as plain when its Technology() is null, which passes over those that carry
        // one. With several plain mechs the last one found is kept; with none, mech and hub both
        // stay null and the test stops at its first assertion.
        for (SpecialVehicles::MechController* candidate : Engine::FindObjectsOfType<SpecialVehicles::MechController>())
            if (!candidate->Technology()) mech = candidate;
        hub = mech ? mech->GetComponent<Vehicles::VehicleComponents>() : nullptr;
    }
    ~CityMechTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    // Needs a mech: call it only once hub is known to be set, since hub is non-null only when mech
    // is.
    glm::vec3 Position() const { return mech->Transform().Position(); }

    Engine::GameObject* player = nullptr;
    SpecialVehicles::MechDriver* driver = nullptr;
    GUI::PanelsManager* panels = nullptr;
    SpecialVehicles::MechController* mech = nullptr;
    Vehicles::VehicleComponents* hub = nullptr;
};

// F at the handle boards the mech at once with the mech's screen; W walks it (the cabin leads), the left mouse
// fires its guns; F gets the player out at the handle, back at his size, and the mech stands.
TEST_F(CityMechTest, ThePlayerBoardsTheMechWalksItFiresAndGetsOut) {
    ASSERT_NE(hub, nullptr) << "no plain mech in the city";
    // Kept from before boarding, because the scale is zero while he is aboard and getting out must
    // bring back exactly this value.
    const glm::vec3 scale = player->Transform().LocalScale();
    StepSeconds(1.0f);
    player->Transform().SetPosition(hub->handleTrigger->Position() + glm::vec3(0.0f, 0.1f, 0.0f));
    StepSeconds(0.5f);
    // Up to three presses, ending as soon as the driver runs: the same key also gets him out, so
    // one press too many would undo the boarding.
    for (int press = 0; press < 3 && !driver->Running(); ++press) TapKey(KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return mech->IsActive(); }, 0.5f)) << "not aboard";
    EXPECT_EQ(player->Transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Mech));

    const glm::vec3 start = Position();
    input.SetKey(KeyCode::W, true);
    StepSeconds(2.0f);
    input.SetKey(KeyCode::W, false);
    // Height is left out so that only ground covered counts: more than 8 m in 2 s, an average
    // above 4 m/s.
    EXPECT_GT(glm::distance(glm::vec2(Position().x, Position().z), glm::vec2(start.x, start.z)), 8.0f) << "walked";
    EXPECT_LT(std::abs(Position().y - start.y), 0.5f) << "on the field";
    EXPECT_TRUE(mech->IsGrounded());
    EXPECT_TRUE(mech->Shield() && mech->Shield()->IsRunning());

    auto* gun = mech->GetComponentInChildren<Combat::PlayerGunHandle>();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->Enabled());
    auto* launcher = gun->GetComponentInChildren<Combat::WeaponLauncher>(true);
    ASSERT_NE(launcher, nullptr);
    int shots = 0;
    // Counts from here on, so only shots fired while the mouse button is held below can satisfy
    // the check.
    launcher->OnShot.Add([&shots] { ++shots; });
    input.SetKey(KeyCode::Mouse0, true);
    StepSeconds(0.5f);
    input.SetKey(KeyCode::Mouse0, false);
    EXPECT_GT(shots, 0) << "the left mouse fires the primary gun";

    StepSeconds(0.5f);
    TapKey(KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 1.0f)) << "still aboard";
    EXPECT_FALSE(mech->IsActive());
    EXPECT_EQ(player->Transform().LocalScale(), scale);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    // Measured after he has got out, so the 0.1 m allowed covers only the second in which the mech
    // stands empty.
    const glm::vec3 parked = Position();
    StepSeconds(1.0f);
    EXPECT_LT(glm::distance(Position(), parked), 0.1f) << "nobody drives it";
}

}  // namespace
}  // namespace App
