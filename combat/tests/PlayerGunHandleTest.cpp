/*
 * Checks that a gun mounted on a helicopter, a tank or a mech fires and turns to the virtual
 * target when its vehicle is on and its own button is held. MakeGun builds the vehicle, its
 * manager and the gun, SwitchVehicle flips whichever manager is set, and ShotsOver holds the left
 * mouse button for a few frames and returns the shots counted by the launcher's callback. MakeGun
 * has to come first, because the other helpers work on the pointers it leaves in the fixture.
 */
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/guns/PlayerGunHandle.h"
#include "combat/guns/WeaponController.h"
#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/HelicopterManager.h"
#include "special_vehicles/MechManager.h"
#include "special_vehicles/TankManager.h"

namespace App::Combat {
namespace {

// A vehicle of one type with its on/off manager and one mounted gun facing +z, the virtual target off to its
// right; the fire buttons read as at a desktop (the left mouse button is the first vehicle weapon).
class PlayerGunHandleTest : public Engine::EngineTest {
protected:
    PlayerGunHandleTest() {
        Tags::DeclareAll();
        InputUtils::SetControlMode(ControlMode::keyboard);
        target = Engine::GameObject::Create("VirtualTarget");
        target->SetTag(Tags::VirtualTarget);
        target->Transform().SetPosition({20.0f, 0.0f, 20.0f});
    }
    // The control mode is static state that would outlast the test, so it is put back to touch for
    // the tests that follow.
    ~PlayerGunHandleTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    // Sets only the manager pointer of the given type and leaves the other two as they were, so a
    // test that builds several vehicles must clear them in between.
    PlayerGunHandle* MakeGun(VehicleType type, const char* button) {
        vehicle = Engine::GameObject::Create("Vehicle");
        // The vehicle stays inactive until the handle has its type and button name and the
        // launcher is set up, so activation finds them complete.
        vehicle->SetActive(false);
        if (type == VehicleType::Helicopter) helicopter = vehicle->AddComponent<SpecialVehicles::HelicopterManager>();
        if (type == VehicleType::Tank) tank = vehicle->AddComponent<SpecialVehicles::TankManager>();
        if (type == VehicleType::Mech) mech = vehicle->AddComponent<SpecialVehicles::MechManager>();
        auto* mount = Engine::GameObject::Create("Gun", &vehicle->Transform());
        auto* handle = mount->AddComponent<PlayerGunHandle>();
        handle->vehicleType = type;
        handle->buttonName = button;
        mount->AddComponent<WeaponController>();
        launcher = Engine::GameObject::Create("Launcher", &mount->Transform())->AddComponent<WeaponLauncher>();
        // Endless ammunition keeps an empty clip from passing for a trigger that was not pulled.
        launcher->SetInfinityAmmo(true);
        launcher->SetFireRate(0.0f);
        launcher->RegisterOnShot(this, [this] { ++shots; });
        vehicle->SetActive(true);
        Step();
        return handle;
    }

    void SwitchVehicle(bool on) {
        // Each pointer is tested on its own, so one left over from a destroyed vehicle would be
        // written through here.
        if (helicopter) helicopter->active = on;
        if (tank) tank->Active = on;
        if (mech) {
            if (on)
                mech->Activate(*vehicle);
            else
                mech->Deactivate();
        }
    }

    // Shots over a few frames with the trigger held or not.
    int ShotsOver(bool held) {
        shots = 0;
        input.SetMouseButton(0, held);
        Step(5);
        input.SetMouseButton(0, false);
        // The frame after the release is counted too, and it leaves the button up for the next
        // call.
        Step();
        return shots;
    }

    Engine::InputSystem& input = world.Module<Engine::InputSystem>();
    Engine::GameObject* target = nullptr;
    Engine::GameObject* vehicle = nullptr;
    SpecialVehicles::HelicopterManager* helicopter = nullptr;
    SpecialVehicles::TankManager* tank = nullptr;
    SpecialVehicles::MechManager* mech = nullptr;
    WeaponLauncher* launcher = nullptr;
    int shots = 0;
};

TEST_F(PlayerGunHandleTest, FiresAtTheVirtualTargetOnlyWhileItsVehicleIsOnAndTheButtonIsHeld) {
    const struct {
        VehicleType type;
        const char* button;
    } vehicles[] = {
        {VehicleType::Helicopter, "MiniGunButton"},
        {VehicleType::Tank, "TankMinigun"},
        {VehicleType::Mech, "MechPrimaryAttack"},
    };
    for (const auto& v : vehicles) {
        SCOPED_TRACE(v.button);
        // The managers of the previous round went with the vehicle destroyed at the end of the
        // loop.
        helicopter = nullptr;
        tank = nullptr;
        mech = nullptr;
        PlayerGunHandle* gun = MakeGun(v.type, v.button);
        EXPECT_TRUE(gun->GetWeaponController()->Enabled());
        Engine::Transform& aim = gun->Transform();

        // The order of the three checks matters: the rest pose can be tested only before the gun
        // has turned, so the round that aims and fires comes last.
        SwitchVehicle(false);
        EXPECT_EQ(ShotsOver(true), 0) << "the vehicle is off";
        // For unit vectors a dot product above 0.999 means they lie within about 2.6 degrees of
        // each other.
        EXPECT_GT(glm::dot(aim.Forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.999f) << "nor does it turn";
        SwitchVehicle(true);
        EXPECT_EQ(ShotsOver(false), 0) << "the button is not held";
        EXPECT_GT(ShotsOver(true), 0);
        const glm::vec3 toTarget = glm::normalize(target->Transform().Position() - aim.Position());
        EXPECT_GT(glm::dot(aim.Forward(), toTarget), 0.999f) << "aimed at the virtual target";
        // Removed at once, so that neither the old gun nor its launcher is left to add shots in
        // the next round.
        Engine::DestroyImmediate(vehicle);
    }
}

// The rocket button of the helicopter does not fire its minigun: the name picks one of the vehicle's two guns.
TEST_F(PlayerGunHandleTest, AnotherWeaponsButtonDoesNotFireIt) {
    MakeGun(VehicleType::Helicopter, "MiniGunButton");
    SwitchVehicle(true);
    // Button 1 is pressed by hand because ShotsOver drives button 0. The counter still stands at
    // its initial 0.
    input.SetMouseButton(1, true);
    Step(5);
    EXPECT_EQ(shots, 0);
}

TEST_F(PlayerGunHandleTest, DisablingTheHandleSwitchesItsWeaponControllerAndStopsTheFire) {
    PlayerGunHandle* gun = MakeGun(VehicleType::Helicopter, "MiniGunButton");
    SwitchVehicle(true);
    // The vehicle stays on, so the silence that follows can come only from the disabled handle.
    gun->SetEnabled(false);
    EXPECT_FALSE(gun->GetWeaponController()->Enabled());
    EXPECT_EQ(ShotsOver(true), 0);
    gun->SetEnabled(true);
    EXPECT_TRUE(gun->GetWeaponController()->Enabled());
    EXPECT_GT(ShotsOver(true), 0);
}

TEST_F(PlayerGunHandleTest, ALimitedTurretTurnsAtMostItsAngleFromItsRestPose) {
    PlayerGunHandle* gun = MakeGun(VehicleType::Tank, "TankMinigun");
    gun->limitFixAngle = true;
    SwitchVehicle(true);
    EXPECT_GT(ShotsOver(true), 0);
    // The gun rests along +z and the target at (20, 0, 20) lies 45 degrees to its right. The turn
    // must equal the limit, not just stay below it, so a gun that did not turn fails as well.
    const float turned = Engine::Mathf::Angle(glm::vec3(0.0f, 0.0f, 1.0f), gun->Transform().Forward());
    EXPECT_NEAR(turned, gun->maxFixAngle, 0.01f) << "towards the target, 45 degrees away, by 5 at most";
}

}  // namespace
}  // namespace App::Combat
