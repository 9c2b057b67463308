/*
 * Turns a turret and its cannon through the tower's states and compares the resulting angles with
 * ones worked out by hand. Without a call to SetState the tower follows the main camera; Stay,
 * Home and Target are set by the tests. The turret carries the yaw and the cannon below it the
 * pitch, both read as local angles, so the truck's own heading has to be taken off. Tests about
 * direction call Fast first, while the test about speed keeps the default rates.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/firetruck/TankTowerControl.h"

namespace App::Vehicles::Firetruck {
namespace {

using Engine::Mathf;

// The signed angle of 0..360 degrees.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// A truck at the origin with its turret on the roof, the cannon on the turret, an aim point beside the turret
// and the main camera.
class FiretruckTowerTest : public Engine::EngineTest {
protected:
    FiretruckTowerTest() {
        Tags::DeclareAll();
        camera = Engine::GameObject::Create("Camera");
        camera->SetTag(Tags::MainCamera);
        truck = Engine::GameObject::Create("Truck");
        auto* turretObject = Engine::GameObject::Create("Turret", &truck->Transform());
        // Inactive while the cannon, the aim point and the rotator are assigned, so the tower does
        // not start without them.
        turretObject->SetActive(false);
        turretObject->Transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        cannon = &Engine::GameObject::Create("Cannon", &turretObject->Transform())->Transform();
        aimPoint = &Engine::GameObject::Create("VirtualTarget", &truck->Transform())->Transform();
        tower = turretObject->AddComponent<TankTowerControl>();
        tower->cannonTransform = cannon;
        tower->virtualTarget = aimPoint;
        tower->cameraRotator = &truck->Transform();
        turretObject->SetActive(true);
    }

    float TurretYaw() const { return Mathf::EulerAngles(tower->Transform().LocalRotation()).y; }
    // Euler angles come back as 0 to 360, so a cannon raised by 10 degrees reads 350 and is turned
    // into -10 here; positive is downward.
    float CannonPitch() const { return Signed(Mathf::EulerAngles(cannon->LocalRotation()).x); }
    void Fast() {
        // Large enough to finish a turn at once: even a step of 0.01 s allows 1000 degrees.
        tower->horizontalSpeed = 100000.0f;
        tower->verticalSpeed = 100000.0f;
    }

    Engine::GameObject* camera;
    Engine::GameObject* truck;
    Engine::Transform* cannon;
    Engine::Transform* aimPoint;
    TankTowerControl* tower;
};

TEST_F(FiretruckTowerTest, FollowsTheCameraPitchWithinTheCannonsLimitsAndItsYawRelativeToTheTruck) {
    Fast();
    truck->Transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    struct Case {
        float cameraPitch;
        float cannonPitch;
    };
    // The pitch is held between -10 and 60 degrees: 80 is cut to 60, and 340, which means -20, is
    // cut to -10. The yaw stays at 100 - 30 = 70 throughout.
    for (const Case& c : {Case{30.0f, 30.0f}, Case{80.0f, 60.0f}, Case{350.0f, -10.0f}, Case{340.0f, -10.0f},
                          Case{0.0f, 0.0f}}) {
        camera->Transform().SetEulerAngles({c.cameraPitch, 100.0f, 0.0f});
        Step(2);
        EXPECT_NEAR(CannonPitch(), c.cannonPitch, 0.01f) << "camera pitch " << c.cameraPitch;
        EXPECT_NEAR(TurretYaw(), 70.0f, 0.01f) << "the camera's yaw less the truck's";
    }
    tower->cannonAngleOffset = 5.0f;
    camera->Transform().SetEulerAngles({30.0f, 100.0f, 0.0f});
    Step(2);
    // 30 from the camera and 5 from the offset. The sum is inside the limits, so this does not
    // show whether the offset is added before or after the cut.
    EXPECT_NEAR(CannonPitch(), 35.0f, 0.01f);
}

TEST_F(FiretruckTowerTest, TurnsAtItsRatesAndReturnsHomeToItsFirstFramePose) {
    // Has to be set before the first step, because that is when the tower records the pose it
    // later calls home.
    tower->Transform().SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
    Step();
    ASSERT_NEAR(tower->InitialEuler().y, 20.0f, 0.01f);
    camera->Transform().SetEulerAngles({30.0f, 90.0f, 0.0f});
    // Neither angle arrives in this time: the yaw goes from 20 to 23 on its way to 90, the pitch
    // from 0 to 6 on its way to 30.
    StepSeconds(2.0f);
    EXPECT_NEAR(TurretYaw(), 23.0f, 0.1f) << "1.5 degrees a second";
    EXPECT_NEAR(CannonPitch(), 6.0f, 0.1f) << "3 degrees a second";

    tower->SetState(TankTowerState::Stay);
    StepSeconds(1.0f);
    EXPECT_NEAR(TurretYaw(), 23.0f, 0.1f) << "Stay keeps the last pose";
    EXPECT_NEAR(CannonPitch(), 6.0f, 0.1f);

    tower->SetState(TankTowerState::Home);
    // The way back uses the same rates: 23 - 1.5 = 21.5 and 6 - 3 = 3.
    StepSeconds(1.0f);
    EXPECT_NEAR(TurretYaw(), 21.5f, 0.1f);
    EXPECT_NEAR(CannonPitch(), 3.0f, 0.1f);
    // One more second would do; the extra one shows that the tower stops at home and does not run
    // past it.
    StepSeconds(2.0f);
    EXPECT_NEAR(TurretYaw(), 20.0f, 0.01f);
    EXPECT_NEAR(CannonPitch(), 0.0f, 0.01f);
}

TEST_F(FiretruckTowerTest, AimsAtItsTargetAndKeepsTheLastAimPointOnceTheTargetIsGone) {
    Fast();
    auto* fire = Engine::GameObject::Create("Fire");
    fire->Transform().SetPosition({10.0f, 3.0f, 10.0f});
    tower->targetTransform = &fire->Transform();
    tower->SetState(TankTowerState::Target);
    Step(2);
    // The fire is 10 m to the side and 10 m ahead at the turret's own height of 3 m, hence 45
    // degrees of yaw and no pitch.
    EXPECT_NEAR(TurretYaw(), 45.0f, 0.01f);
    EXPECT_NEAR(CannonPitch(), 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(aimPoint->Position(), fire->Transform().Position()), 0.0f, 1e-4f);

    // Below the tower's height and behind the truck: a downward pitch and a turn past half a circle.
    fire->Transform().SetPosition({0.0f, 0.0f, -3.0f});
    Step(2);
    EXPECT_NEAR(TurretYaw(), 180.0f, 0.01f);
    // 3 m down over 3 m of level distance gives 45 degrees.
    EXPECT_NEAR(CannonPitch(), 45.0f, 0.01f);

    // With these speeds a fall back to the camera or to the home pose would show as a yaw of 0
    // within the two steps.
    Engine::DestroyImmediate(fire);
    Step(2);
    EXPECT_NEAR(TurretYaw(), 180.0f, 0.01f) << "still aiming at where the aim point was left";
    EXPECT_NEAR(CannonPitch(), 45.0f, 0.01f);
}

}  // namespace
}  // namespace App::Vehicles::Firetruck
