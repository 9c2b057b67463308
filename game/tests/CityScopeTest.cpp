#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/guns/FpsWeapon.h"
#include "combat/guns/FpsWeaponManager.h"
#include "combat/guns/IWeapon.h"
#include "combat/shooting/AimingController.h"
#include "combat/shooting/CollectableGunLoad.h"
#include "combat/shooting/ShotController.h"
#include "combat/shooting/WeaponInventory.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/touch/TouchButton.h"
#include "player/RagdollHelper.h"
#include "player/camera/CameraManager.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

// The city with the player holding a gun found in the park, and an on-screen scope button (the city's touch
// controls have none) to toggle the scope with.
class CityScopeTest : public Testing::PlayerTestScene {
protected:
    CityScopeTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        MakeScopeButton();
        player = Engine::FindWithTag(Tags::Player);
        aiming = player->GetComponent<Combat::AimingController>();
        shots = player->GetComponent<Combat::ShotController>();
        camera = Engine::Camera::Main();
        crossHair = Engine::FindWithTag(Tags::CrossHair);
        defaultFieldOfView = camera->FieldOfView();
    }

    // Top middle, clear of the city's controls at the bottom corners.
    static void MakeScopeButton() {
        Engine::GameObject* button = Engine::GameObject::Create(std::string(InputUtils::ScopeAim.ButtonName()));
        auto* rect = button->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta({90.0f, 90.0f});
        rect->SetAnchoredPosition({600.0f, 560.0f});
        button->AddComponent<Engine::TouchButton>();
    }

    // Picks up the park's ammunition of that gun and takes it in hand (the only gun owned, one switch away).
    void HoldGun(GunType gunType) {
        for (Combat::CollectableGunLoad* load : Engine::FindObjectsOfType<Combat::CollectableGunLoad>())
            if (load->gunLoad.gunType == gunType) load->Transform().SetPosition(player->Transform().Position());
        StepSeconds(0.5f);
        player->GetComponent<Combat::WeaponInventory>()->SwitchGun();
        StepSeconds(0.5f);
        ASSERT_EQ(shots->gunType, gunType);
    }

    void ToggleScope() {
        Tap(InputUtils::ScopeAim);
        Step(2);
    }

    // Through the scope: the rifle's model, its field of view, no crosshair and no third-person body.
    bool ScopeViewShown() const {
        const Combat::FpsWeapon* model = Engine::FindObjectOfType<Combat::FpsWeaponManager>()->FindWeapon(shots->gunType);
        return aiming->IsAiming() && model && model->GameObject().ActiveInHierarchy() &&
               camera->FieldOfView() == model->fieldOfView && !crossHair->ActiveInHierarchy() && !BodyDrawn();
    }
    // The third-person view as before the scope: every model hidden, the crosshair and the body back.
    bool ThirdPersonViewShown() const {
        for (Combat::FpsWeapon* model : Engine::FindObjectsOfType<Combat::FpsWeapon>(true))
            if (model->GameObject().ActiveInHierarchy()) return false;
        return !aiming->IsAiming() && camera->FieldOfView() == defaultFieldOfView && crossHair->ActiveInHierarchy() &&
               BodyDrawn();
    }
    bool BodyDrawn() const {
        for (Engine::Renderer* renderer : player->GetComponentsInChildren<Engine::Renderer>())
            if (renderer->IsEnabled()) return true;
        return false;
    }

    Engine::GameObject* player = nullptr;
    Combat::AimingController* aiming = nullptr;
    Combat::ShotController* shots = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* crossHair = nullptr;
    float defaultFieldOfView = 0.0f;
};

TEST_F(CityScopeTest, TheRiflesScopeShowsItsModelFromTheEyeOnThePointUnderTheCrosshairAndTogglesBack) {
    for (const auto& entry : logs.Entries()) ADD_FAILURE() << entry.message;
    HoldGun(GunType::Qk47);
    ASSERT_TRUE(aiming->CanAim());
    const glm::vec3 aimedAt = Engine::FindWithTag(Tags::VirtualTarget)->Transform().Position();

    ToggleScope();
    ASSERT_TRUE(ScopeViewShown());
    Step(Combat::AimingController::LookAdjustFrames);
    const glm::vec3 eye = camera->Transform().Position();
    EXPECT_NEAR(eye.y - player->Transform().Position().y, 1.65f, 0.1f) << "the view is the player's eye";
    EXPECT_LT(glm::distance(glm::vec2(eye.x, eye.z), glm::vec2(player->Transform().Position().x, player->Transform().Position().z)), 0.3f);
    const float offAim = glm::degrees(std::acos(glm::dot(camera->Transform().Forward(), glm::normalize(aimedAt - eye))));
    EXPECT_LT(offAim, 2.0f) << "the scope comes up on the point the crosshair was on";

    ToggleScope();
    EXPECT_TRUE(ThirdPersonViewShown());
    EXPECT_TRUE(aiming->CanAim()) << "cancelled by the player, the scope can be raised again";
    ToggleScope();
    EXPECT_TRUE(ScopeViewShown());
}

// The pistol has no scope model: the press is refused and leaves no request behind for a gun that has one.
TEST_F(CityScopeTest, AGunWithoutAScopeModelRefusesTheScope) {
    HoldGun(GunType::Pistol);
    ToggleScope();
    EXPECT_FALSE(aiming->CanAim());
    EXPECT_TRUE(ThirdPersonViewShown());
    HoldGun(GunType::Qk47);
    EXPECT_TRUE(ThirdPersonViewShown()) << "the refused press was not kept for the rifle";
}

class CityScopeEndsTest;

struct ScopeEnd {
    const char* name;
    std::function<void(CityScopeEndsTest&)> act;
    // Whether the scope may be raised again once the act is over (and in the same step of the test).
    bool canAimAfter;
};

void PrintTo(const ScopeEnd& end, std::ostream* out) { *out << end.name; }

class CityScopeEndsTest : public CityScopeTest, public ::testing::WithParamInterface<ScopeEnd> {
public:
    using CityScopeTest::player;
    using CityScopeTest::shots;
    void Run(float seconds) { StepSeconds(seconds); }
    void HoldRunning() {
        PushJoystick({0.0f, 1.0f});
        Press(InputUtils::RunFast);
        StepSeconds(1.0f);
    }
};

// Each condition of the scope failing ends the view and clears the request: it does not come back by itself.
TEST_P(CityScopeEndsTest, EndsTheScopeViewAndClearsTheRequest) {
    HoldGun(GunType::Qk47);
    ToggleScope();
    ASSERT_TRUE(ScopeViewShown());
    GetParam().act(*this);
    Step(2);
    EXPECT_TRUE(ThirdPersonViewShown());
    if (GetParam().canAimAfter) {
        StepSeconds(1.0f);
        EXPECT_FALSE(aiming->IsAiming()) << "the request was cleared";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachCondition, CityScopeEndsTest,
    ::testing::Values(
        ScopeEnd{"Running", [](CityScopeEndsTest& t) { t.HoldRunning(); }, false},
        ScopeEnd{"Reloading",
                 [](CityScopeEndsTest& t) {
                     t.shots->GetWeapon()->SetAmmo(0);
                     t.Run(0.3f);
                 },
                 true},
        ScopeEnd{"Ragdolled", [](CityScopeEndsTest& t) { t.player->GetComponent<Player::RagdollHelper>()->SetRagdolled(true); },
                 false},
        ScopeEnd{"Dead", [](CityScopeEndsTest& t) { t.player->GetComponent<Health>()->Kill(DamageTypes::Shot); }, false},
        ScopeEnd{"FollowCameraOff",
                 [](CityScopeEndsTest&) { Engine::FindObjectOfType<Camera::CameraManager>()->SetMenuCamera(); }, false},
        ScopeEnd{"GunPutAway",
                 [](CityScopeEndsTest& t) { t.player->GetComponent<Combat::WeaponInventory>()->SwitchGun(); }, false}),
    [](const ::testing::TestParamInfo<ScopeEnd>& info) { return std::string(info.param.name); });

// A gun switch ends the view without turning the character toward the scope's point, which a cancel does.
TEST_F(CityScopeTest, ACancelTurnsTheBodyToTheScopesPointAndAGunSwitchDoesNot) {
    HoldGun(GunType::Qk47);
    const auto yaw = [&] { return Engine::Mathf::EulerAngles(player->Transform().Rotation()).y; };
    const auto turnAway = [&] {
        // The body is hidden while scoped; the view keeps looking where it did.
        player->Transform().SetRotation(Engine::Mathf::Euler({0.0f, yaw() + 90.0f, 0.0f}));
    };
    ToggleScope();
    Step(Combat::AimingController::LookAdjustFrames);
    const glm::vec3 view = camera->Transform().Forward();
    turnAway();
    const float turnedYaw = yaw();
    player->GetComponent<Combat::WeaponInventory>()->SwitchGun();
    Step();
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(yaw(), turnedYaw), 0.0f, 1.0f) << "a gun switch leaves the body as it was";

    player->GetComponent<Combat::WeaponInventory>()->SwitchGun();
    StepSeconds(0.5f);
    ToggleScope();
    Step(Combat::AimingController::LookAdjustFrames);
    turnAway();
    ToggleScope();
    const glm::vec3 facing = player->Transform().Forward();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(facing.x, facing.z)), glm::normalize(glm::vec2(view.x, view.z))), 0.95f)
        << "a cancel turns the body to where the scope looked";
}

}  // namespace
}  // namespace App
