#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/shooting/VirtualTarget.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/tests/fixtures/FixtureMech.h"

namespace App::SpecialVehicles {
namespace {

using Engine::Mathf;
using Control = MechCabinRotator::ControlType;

float SignedYaw(const glm::quat& rotation) {
    const float yaw = Mathf::EulerAngles(rotation).y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

// A parked mech, turned 30 degrees from the world's axes so that the cabin's yaw is seen relative to the body,
// and the player's aim point.
class MechCabinTest : public Engine::EngineTest {
protected:
    static constexpr float BodyYaw = 30.0f;

    MechCabinTest() {
        aim = &Engine::GameObject::Create("VirtualTarget")->AddComponent<Combat::VirtualTarget>()->Transform();
        mech = Testing::MakeFixtureMech({5.0f, 0.0f, 5.0f});
        mech.body->SetIsKinematic(true);
        mech.root->Transform().SetRotation(Mathf::Euler(0.0f, BodyYaw, 0.0f));
        servo = mech.cabin->GetComponent<Engine::AudioSource>();
        Step();
    }

    // The aim point `yaw` degrees to the right of the body's facing, 20 m out and `height` above the cabin.
    void AimAt(float yaw, float height = 0.0f) {
        const glm::vec3 direction = Mathf::Euler(0.0f, BodyYaw + yaw, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f);
        aim->SetPosition(mech.Cabin().Position() + direction * 20.0f + glm::vec3(0.0f, height, 0.0f));
    }

    Testing::FixtureMech mech;
    Engine::Transform* aim = nullptr;
    Engine::AudioSource* servo = nullptr;
};

// One physics step reaches the aim (the weight of 100 x 0.02 is clamped to 1), limited to 90 degrees to either
// side; an aim above the mech changes only the yaw.
TEST_F(MechCabinTest, FollowsThePlayersAimWithinItsYawLimit) {
    mech.cabin->Type = Control::PlayerControl;
    struct Case {
        float aimYaw;
        float height;
        float cabinYaw;
    };
    for (const Case& c : {Case{45.0f, 0.0f, 45.0f}, Case{-60.0f, 15.0f, -60.0f}, Case{170.0f, 0.0f, 90.0f},
                          Case{240.0f, -5.0f, -90.0f}, Case{0.0f, 30.0f, 0.0f}}) {
        AimAt(c.aimYaw, c.height);
        StepSeconds(0.05f);
        const glm::vec3 euler = Mathf::EulerAngles(mech.Cabin().LocalRotation());
        EXPECT_NEAR(SignedYaw(mech.Cabin().LocalRotation()), c.cabinYaw, 0.5f) << "aim " << c.aimYaw;
        EXPECT_NEAR(std::min(euler.x, 360.0f - euler.x), 0.0f, 0.5f) << "pitch kept at rest, aim " << c.aimYaw;
        EXPECT_NEAR(std::min(euler.z, 360.0f - euler.z), 0.0f, 0.5f) << "roll kept at rest, aim " << c.aimYaw;
    }
}

// The servo runs from the first step that moves the cabin and stops 0.2 s after the last one; Stay silences it
// at once.
TEST_F(MechCabinTest, TheServoSoundsWhileTheCabinMoves) {
    mech.cabin->Type = Control::PlayerControl;
    AimAt(0.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(servo->IsPlaying()) << "resting on its aim";
    AimAt(50.0f);
    StepSeconds(0.05f);
    EXPECT_TRUE(servo->IsPlaying());
    StepSeconds(0.1f);
    EXPECT_TRUE(servo->IsPlaying()) << "still within 0.2 s of the last movement";
    StepSeconds(0.2f);
    EXPECT_FALSE(servo->IsPlaying());

    AimAt(-50.0f);
    StepSeconds(0.05f);
    ASSERT_TRUE(servo->IsPlaying());
    mech.cabin->Type = Control::Stay;
    StepSeconds(0.05f);
    EXPECT_FALSE(servo->IsPlaying());
}

// RotateTo steers only an AI-driven cabin; Home turns back to the rest pose at 100 degrees per second.
TEST_F(MechCabinTest, TargetAndHomeModes) {
    const glm::vec3 side = mech.Cabin().Position() + mech.root->Transform().Right() * 10.0f;
    mech.cabin->Type = Control::Stay;
    mech.cabin->RotateTo(side);
    StepSeconds(0.05f);
    EXPECT_NEAR(SignedYaw(mech.Cabin().LocalRotation()), 0.0f, 0.5f) << "not in Target mode";

    mech.cabin->Type = Control::Target;
    mech.cabin->RotateTo(side);
    EXPECT_NEAR(SignedYaw(mech.Cabin().LocalRotation()), 90.0f, 0.5f);

    mech.cabin->Type = Control::Home;
    StepSeconds(0.3f);
    EXPECT_NEAR(SignedYaw(mech.Cabin().LocalRotation()), 60.0f, 2.5f);
    StepSeconds(1.0f);
    EXPECT_NEAR(SignedYaw(mech.Cabin().LocalRotation()), 0.0f, 0.5f);
    EXPECT_FALSE(servo->IsPlaying());
}

}  // namespace
}  // namespace App::SpecialVehicles
