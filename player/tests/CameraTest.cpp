/*
 * Runs the camera rig through its modes and checks what each switch changes and what it puts back.
 * The manager enables one camera component at a time; the follow camera works through two motors,
 * a main one on foot and a follow one in vehicles, both guided by an anchor that tracks the player
 * or the car. Limits change inside the manager's calls, while the anchor and the leading motor are
 * checked only after a step. The last test covers the options screen, whose sliders write to the
 * saved settings.
 */
#include <memory>

#include <gtest/gtest.h>

#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/kits/camera/CameraRigController.h"
#include "platform/kits/camera/OrbitMotor.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/kit/KitSlider.h"
#include "player/ClimbController.h"
#include "player/RagdollHelper.h"
#include "player/camera/CameraAnchor.h"
#include "player/camera/CameraManager.h"
#include "player/camera/CameraRig.h"
#include "player/camera/PlayerCamera.h"
#include "player/camera/SpecialCameras.h"
#include "player/camera/TramonCamera.h"
#include "player/tests/PlayerTestScene.h"
#include "vehicles/VehicleComponents.h"

namespace App::Camera {
namespace {

// The game scene's camera set-up around a player: the save tree, the main camera, the player and the rig.
class CameraTest : public Testing::PlayerTestScene {
protected:
    CameraTest() {
        camera = Engine::Camera::Main();
        player = SpawnPlayer();
        rig = cameraRig;
        // The rig is moved after it was created, so it no longer stands at its starting place, the
        // origin. The menu test relies on this: finding the rig at zero there shows a real
        // restore.
        rig->Transform().SetPosition({1.0f, 2.0f, 3.0f});
        manager = rig->GetComponent<CameraManager>();
        follow = rig->GetComponent<TramonCamera>();
        controller = rig->GetComponent<Engine::CameraRigController>();
        Step();
    }

    // Counts the enabled ones among the seven view cameras. The pointers are not checked, so the
    // rig must carry all seven.
    int EnabledCameras() const {
        int count = 0;
        for (Engine::Behaviour* c : std::initializer_list<Engine::Behaviour*>{
                 rig->GetComponent<GunShopCamera>(), rig->GetComponent<ClothesShopCamera>(), rig->GetComponent<HelicopterCamera>(),
                 rig->GetComponent<SkateboardCamera>(), rig->GetComponent<AirplaneCamera>(), follow, rig->GetComponent<DogShopCamera>()})
            count += c->Enabled();
        return count;
    }

    Engine::Camera* camera;
    Engine::GameObject* player;
    Engine::GameObject* rig;
    CameraManager* manager;
    TramonCamera* follow;
    Engine::CameraRigController* controller;
};

TEST_F(CameraTest, ExactlyOneCameraIsEnabledAndTheMenuRestoresTheRig) {
    // Building the scene must log nothing; each entry found is reported as its own failure.
    for (const auto& entry : logs.Entries()) ADD_FAILURE() << entry.message;
    manager->SetGunShopCamera();
    EXPECT_EQ(EnabledCameras(), 1);
    EXPECT_TRUE(manager->GunShop()->Enabled());
    EXPECT_FALSE(controller->Enabled()) << "the rig runs only with the follow camera";
    manager->SetPlayerCamera();
    EXPECT_EQ(EnabledCameras(), 1);
    EXPECT_TRUE(follow->Enabled());
    EXPECT_TRUE(controller->Enabled());

    const glm::vec3 moved{9.0f, 9.0f, 9.0f};
    rig->Transform().SetPosition(moved);
    // A behaviour from outside the set still switches the seven off, but turns none of them on and
    // leaves the rig where it is. That gives the menu camera a moved rig to bring back.
    manager->EnableCamera(player->GetComponent<Engine::Behaviour>());  // not one of the seven
    EXPECT_EQ(EnabledCameras(), 0);
    EXPECT_EQ(rig->Transform().Position(), moved);
    manager->SetMenuCamera();
    EXPECT_EQ(EnabledCameras(), 0);
    EXPECT_EQ(rig->Transform().Position(), glm::vec3(0.0f)) << "back where it stood when the scene started";
}

TEST_F(CameraTest, VehicleViewTakesTheCarsDistanceAndPitchAndLeavingRestoresTheAuthoredOnes) {
    auto* car = Engine::GameObject::Create("Car");
    car->Transform().SetPositionAndRotation({10.0f, 0.0f, 0.0f}, Engine::Mathf::Euler({0.0f, 90.0f, 0.0f}));
    auto* vehicle = car->AddComponent<Vehicles::VehicleComponents>();
    vehicle->cameraViewSetting.distance = 6.0f;
    vehicle->cameraViewSetting.height = 2.0f;
    manager->SetVehicleCamera(*vehicle);
    auto* main = follow->MainMotor();
    auto* orbit = follow->FollowMotor();
    EXPECT_EQ(controller->MinCollisionDistance(), 6.0f);
    EXPECT_EQ(main->Distance(), 6.0f);
    EXPECT_EQ(main->MaxDistance(), 6.0f);
    EXPECT_EQ(orbit->Distance(), 6.0f);
    EXPECT_EQ(main->MinPitch(), -7.0f);
    EXPECT_EQ(main->MaxPitch(), 30.0f);
    EXPECT_TRUE(orbit->HasTarget());
    // The anchor reaches the car only when a step runs. The car stands at height 0, so the view
    // height of 2 is the anchor's whole y, and the anchor takes over the car's 90 degree yaw.
    Step();
    const auto& anchor = follow->Anchor()->Transform();
    EXPECT_NEAR(anchor.Position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(Engine::Mathf::EulerAngles(anchor.Rotation()).y, 90.0f, 1e-2f);
    EXPECT_EQ(controller->ActiveMotor(), orbit) << "in a vehicle the follow motor leads";
    StepSeconds(1.6f);
    EXPECT_FALSE(orbit->HasTarget()) << "cleared 1.5 s after entering";

    const float authoredCollision = 0.5f;
    manager->SetPlayerCamera();
    EXPECT_EQ(main->MaxDistance(), 4.5f);
    // The vehicle left the distance at 6, above the restored maximum of 4.5, so it has to be
    // pulled in along with the limit.
    EXPECT_EQ(main->Distance(), 4.5f) << "clamped to the authored maximum";
    EXPECT_EQ(main->MinPitch(), -30.0f);
    EXPECT_EQ(controller->MinCollisionDistance(), authoredCollision);
    Step(2);
    EXPECT_EQ(controller->ActiveMotor(), main) << "on foot the main motor takes over";
}

TEST_F(CameraTest, AnchorFollowsThePlayerAndGlidesToThePelvisWhenItRagdolls) {
    Step();
    auto* anchor = follow->Anchor();
    Engine::Transform* bodyCenter = player->GetComponent<Player::ClimbController>()->bodyCenter.Get();
    EXPECT_EQ(anchor->Target(), bodyCenter);
    // On foot the anchor sits one metre above the player's origin.
    EXPECT_NEAR(glm::distance(anchor->Transform().Position(), player->Transform().Position() + glm::vec3(0, 1, 0)), 0.0f, 1e-3f);

    auto* ragdoll = player->GetComponent<Player::RagdollHelper>();
    ragdoll->SetRagdolled(true);
    Step();
    EXPECT_NE(anchor->Target(), bodyCenter);
    EXPECT_EQ(anchor->RemainDistance(), glm::vec3(0.0f)) << "the first re-target after creation jumps";

    StepSeconds(1.0f);       // the body falls
    // The remaining distance is the offset the anchor still has to close. Unlike the first change
    // of target, this one starts with an offset and shrinks it, so the view does not jump. At 0.8
    // m/s the longest offset of 1 m takes 1.25 s, which the 1.5 s wait below covers.
    ragdoll->ResetStates();  // back on its feet: the anchor returns to the player and glides in
    Step();
    EXPECT_EQ(anchor->Target(), bodyCenter);
    EXPECT_GT(glm::length(anchor->RemainDistance()), 0.0f);
    EXPECT_LE(glm::length(anchor->RemainDistance()), 1.0f) << "from at most a metre away";
    StepSeconds(1.5f);
    EXPECT_NEAR(glm::length(anchor->RemainDistance()), 0.0f, 1e-4f) << "at 0.8 m/s";
}

TEST_F(CameraTest, CameraOptionsKeepTheirMinimumsAndSave) {
    auto* options = Engine::GameObject::Create("Options");
    // Kept inactive until the sliders are assigned, so that the component finds them when it
    // wakes. The sliders are children of this object and wake with it.
    options->SetActive(false);
    auto* playerCamera = options->AddComponent<PlayerCamera>();
    auto makeSlider = [&](const char* name) {
        auto* slider = Engine::GameObject::Create(name, &options->Transform())->AddComponent<Engine::KitSlider>();
        return slider;
    };
    playerCamera->SensitivityAxisX = makeSlider("X");
    playerCamera->SensitivityAxisY = makeSlider("Y");
    playerCamera->sightofviewSlider = makeSlider("Sight");
    options->SetActive(true);
    Step();
    auto& settings = ServiceLocator::Get<SaveSystem::SaveEntities>()->SettingsSave();
    EXPECT_FLOAT_EQ(playerCamera->SensitivityAxisX->Value(), 0.38f);

    // 0.05 is below the minimum of 0.1, so the handler moves the slider itself up and saves the
    // raised value in the same call; a sight of 0.1 puts the far plane at 50.
    playerCamera->sightofviewSlider->SetValue(0.05f);
    options->SendMessage("SightofviewEvent");
    EXPECT_FLOAT_EQ(playerCamera->sightofviewSlider->Value(), 0.1f);
    EXPECT_FLOAT_EQ(settings.sightSetting, 0.1f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 50.0f);

    playerCamera->SensitivityAxisX->SetValue(0.1f);
    playerCamera->SensitivityAxisY->SetValue(0.9f);
    // With X below its minimum of 0.15, this call only corrects the slider. Y is held back too,
    // although 0.9 is valid; the second call finds both in range and saves them.
    options->SendMessage("SensitivityTouchpad");
    EXPECT_FLOAT_EQ(playerCamera->SensitivityAxisX->Value(), 0.15f);
    EXPECT_FLOAT_EQ(settings.screenSensitivyY, 0.38f) << "nothing is saved in that call";
    options->SendMessage("SensitivityTouchpad");
    EXPECT_FLOAT_EQ(settings.screenSensitivyX, 0.15f);
    EXPECT_FLOAT_EQ(settings.screenSensitivyY, 0.9f);

    // A screen without the X slider must not fail when it opens.
    auto* partial = Engine::GameObject::Create("PartialOptions");
    partial->SetActive(false);
    partial->AddComponent<PlayerCamera>()->SensitivityAxisY = makeSlider("OnlyY");
    partial->SetActive(true);
    // There is nothing to compare: the test passes if waking and one step get by without the X
    // slider.
    Step();
}

}  // namespace
}  // namespace App::Camera
