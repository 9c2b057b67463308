#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/MechDriver.h"
#include "special_vehicles/mech/MechController.h"
#include "combat/abilities/AbilityAbsorbShield.h"
#include "special_vehicles/mech/MechJetpack.h"
#include "special_vehicles/mech/MechRoller.h"
#include "vehicles/VehicleComponents.h"

namespace App {
namespace {

using SpecialVehicles::JetpackState;

// The game scene at a desktop: the jetpack mech and the roller mech stand on the north field beyond the ring
// road.
class CityMechJetpackTest : public Testing::PlayerTestScene {
protected:
    CityMechJetpackTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        player = Engine::FindWithTag(Tags::Player);
        driver = player->GetComponent<SpecialVehicles::MechDriver>();
        jetpack = Engine::FindObjectOfType<SpecialVehicles::MechJetpack>();
        hub = jetpack ? jetpack->GetComponent<Vehicles::VehicleComponents>() : nullptr;
    }

    // At the mech's handle, F boards it.
    void Board(const Vehicles::VehicleComponents& mech) {
        player->Transform().SetPosition(mech.handleTrigger->Position() + glm::vec3(0.0f, 0.1f, 0.0f));
        StepSeconds(0.5f);
        TapKey(Engine::KeyCode::F);
        ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle(); }, 2.0f)) << "not aboard";
        StepSeconds(0.5f);
    }
    ~CityMechJetpackTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    glm::vec3 Position() const { return jetpack->Transform().Position(); }
    Engine::Rigidbody& Body() const { return *jetpack->GetComponent<Engine::Rigidbody>(); }

    // Keys held for as long as `done` takes, at most `seconds`; whether it came.
    bool Hold(std::initializer_list<Engine::KeyCode> keys, const std::function<bool()>& done, float seconds) {
        for (Engine::KeyCode key : keys) input.SetKey(key, true);
        const bool came = StepUntil(done, seconds);
        for (Engine::KeyCode key : keys) input.SetKey(key, false);
        return came;
    }

    Engine::GameObject* player = nullptr;
    SpecialVehicles::MechDriver* driver = nullptr;
    SpecialVehicles::MechJetpack* jetpack = nullptr;
    Vehicles::VehicleComponents* hub = nullptr;
};

// Boarded with F, V launches the jetpack; Space climbs, W flies it ahead, C sinks it until it lands on its own,
// with the drag it walks with; F gets the player out.
TEST_F(CityMechJetpackTest, ThePlayerBoardsTheJetpackMechFliesUpAndLands) {
    ASSERT_NE(hub, nullptr) << "no jetpack mech in the city";
    const glm::vec3 parked = Position();
    const float walkingDrag = Body().Drag();

    Board(*hub);
    ASSERT_FALSE(HasFatalFailure());

    TapKey(Engine::KeyCode::V);
    ASSERT_TRUE(StepUntil([&] { return jetpack->State() == JetpackState::Flying; }, 3.0f)) << "no launch";
    EXPECT_GT(Position().y, parked.y + 2.0f);

    const float hover = Position().y;
    ASSERT_TRUE(Hold({Engine::KeyCode::Space}, [&] { return Position().y > hover + 5.0f; }, 5.0f)) << "no climb";
    const glm::vec3 up = Position();
    Hold({Engine::KeyCode::W}, [] { return false; }, 1.5f);
    EXPECT_GT(glm::distance(glm::vec2(Position().x, Position().z), glm::vec2(up.x, up.z)), 3.0f) << "flies ahead";
    EXPECT_EQ(jetpack->State(), JetpackState::Flying);

    ASSERT_TRUE(Hold({Engine::KeyCode::C}, [&] { return jetpack->State() == JetpackState::None; }, 10.0f))
        << "no landing from " << Position().y << " m";
    EXPECT_LT(Position().y, parked.y + 1.0f) << "on the field";
    EXPECT_FLOAT_EQ(Body().Drag(), walkingDrag);
    EXPECT_TRUE(driver->SittingInVehicle());

    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 2.0f)) << "still aboard";
}

// V folds the roller mech onto its wheels, with its shield down; a second later W rolls it faster than it walks.
TEST_F(CityMechJetpackTest, ThePlayerRollsTheRollerMechAcrossTheField) {
    auto* roller = Engine::FindObjectOfType<SpecialVehicles::MechRoller>();
    ASSERT_NE(roller, nullptr) << "no roller mech in the city";
    auto* mech = roller->GetComponent<SpecialVehicles::MechController>();
    Board(*roller->GetComponent<Vehicles::VehicleComponents>());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(mech->Shield(), nullptr);
    EXPECT_TRUE(mech->Shield()->IsRunning()) << "raised while walking";

    TapKey(Engine::KeyCode::V);
    EXPECT_FALSE(mech->Shield()->IsRunning()) << "down on the wheels";
    const glm::vec3 start = roller->Transform().Position();
    ASSERT_TRUE(Hold({Engine::KeyCode::W}, [&] { return roller->GetState() == SpecialVehicles::MechRoller::State::Activated; },
                     1.5f));
    EXPECT_LT(glm::distance(roller->Transform().Position(), start), 0.5f) << "still while folding";
    Hold({Engine::KeyCode::W}, [] { return false; }, 1.0f);
    const glm::vec3 v = mech->Rigidbody()->Velocity();
    EXPECT_GT(glm::length(glm::vec2(v.x, v.z)), mech->MaxForwardSpeed) << "faster than it walks";
}

}  // namespace
}  // namespace App
