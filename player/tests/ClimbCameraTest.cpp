/*
 * Checks where the follow camera looks and when it turns by itself as the player climbs, glides or
 * walks. The tests put the player into a mode, step the scene so that the camera can react, and
 * read the result from the camera's anchor or from the yaw of its main motor.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "platform/kits/camera/OrbitMotor.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "player/ClimbController.h"
#include "player/GlideController.h"
#include "player/camera/CameraAnchor.h"
#include "player/camera/TramonCamera.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/ClimbWalls.h"

namespace App::Camera {
namespace {

class ClimbCameraTest : public Testing::PlayerTestScene {
protected:
    ClimbCameraTest() {
        player = SpawnPlayer();
        climb = player->GetComponent<Player::ClimbController>();
        follow = cameraRig->GetComponent<TramonCamera>();
    }

    float ViewYaw() const { return follow->MainMotor()->Yaw(); }

    Engine::GameObject* player = nullptr;
    Player::ClimbController* climb = nullptr;
    TramonCamera* follow = nullptr;
};

TEST_F(ClimbCameraTest, TheViewOrbitsJustBelowAClimbersMiddleAndJustAboveAGlidersOrigin) {
    // The target is a function so that it is looked up after the step, once the mode has begun.
    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<Engine::Transform*()> target;
        glm::vec3 offset;
    };
    // Run() starts the climb without any wall, while the glide starts by itself from a fast fall
    // high above the ground. Walking comes last, so it also shows that the offsets of the two
    // earlier modes are gone.
    const Case cases[] = {
        {"climbing", [&] { climb->Run(); }, [&] { return climb->bodyCenter.Get(); }, {0.0f, -0.2f, 0.0f}},
        {"gliding", [&] {
             player->Transform().SetPosition({0.0f, 100.0f, 0.0f});
             player->GetComponent<Engine::Rigidbody>()->SetVelocity({0.0f, -12.0f, 0.0f});
         }, [&] { return &player->Transform(); }, {0.0f, 0.3f, 0.0f}},
        {"walking", [] {}, [&] { return climb->bodyCenter.Get(); }, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        Step();
        EXPECT_EQ(follow->Anchor()->Target(), c.target());
        EXPECT_EQ(follow->Anchor()->Offset(), c.offset);
        // Both modes are stopped whichever one ran, and the body is put back at rest. The second
        // of stepping lets the camera settle before the next case.
        climb->Stop();
        player->GetComponent<Player::GlideController>()->Stop();
        player->Transform().SetPosition({0.0f, 0.0f, 0.0f});
        player->GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
        StepSeconds(1.0f);
    }
}

// Half a second after the view has turned more than 85 degrees away from a climber, it turns back toward
// the climber's facing at 100 degrees per second until it is within 85 degrees again.
TEST_F(ClimbCameraTest, AViewTurnedAwayFromAClimberTurnsBackAfterHalfASecond) {
    Testing::MakeWall(1.0f, 20.0f);
    PushJoystick({0.0f, 1.0f});
    ASSERT_TRUE(StepUntil([&] { return climb->Running(); }, 3.0f));
    // The climber's yaw is measured once below, so the body must hang still from here on.
    ReleaseJoystick();
    Step();
    const glm::vec3 facing = player->Transform().Forward();
    const float climberYaw = glm::degrees(std::atan2(facing.x, facing.z));
    // The difference is taken around the circle, so a yaw of 350 against one of 10 counts as 20
    // degrees and not 340.
    const auto away = [&] { return std::abs(Engine::Mathf::DeltaAngle(ViewYaw(), climberYaw)); };
    follow->MainMotor()->SetYawPitch(climberYaw + 150.0f, 10.0f);
    StepSeconds(0.4f);
    EXPECT_NEAR(away(), 150.0f, 1.0f) << "not yet";
    // At 0.7 s the view has been turning for about 0.2 s, some 20 degrees. The 65 degrees from 150
    // down to 85 take 0.65 s in all, so the next wait of up to 1 s is long enough.
    StepSeconds(0.3f);
    EXPECT_LT(away(), 150.0f) << "turning back";
    EXPECT_TRUE(StepUntil([&] { return away() <= 85.0f; }, 1.0f));
    StepSeconds(0.5f);
    EXPECT_NEAR(away(), 85.0f, 2.0f) << "only back within the tolerated angle";
}

}  // namespace
}  // namespace App::Camera
