#include "player/camera/CameraRig.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/kits/camera/CameraRigController.h"
#include "platform/kits/camera/OrbitMotor.h"
#include "platform/kits/camera/TransitionMotor.h"
#include "player/camera/CameraManager.h"
#include "player/camera/ClimbCameraFix.h"
#include "player/camera/ScopeViewMotor.h"
#include "player/camera/SpecialCameras.h"
#include "player/camera/TramonCamera.h"
#include "player/camera/TramonInputSource.h"

namespace App::Camera {

namespace {
constexpr float TransitionSeconds = 0.4f;
// While aiming, the anchor is set each frame to the on-foot point a metre above the player's feet and then to the
// aiming point 0.2 m below them; each re-target starts at most a metre from its new point, so the anchor stands
// 0.8 m above the feet. The eye is 1.65 m above them.
constexpr glm::vec3 ScopeEyeOffset{0.0f, 0.85f, 0.0f};

void AddMotors(Engine::CameraRigController& rig) {
    rig.AddMotor(std::make_unique<ScopeViewMotor>(TramonCamera::AimingMotorName, ScopeEyeOffset));
    auto main = std::make_unique<Engine::YawPitchMotor>(TramonCamera::MainMotorName);
    main->SetDistance(4.0f);
    main->SetMaxDistance(4.5f);
    main->SetMinPitch(-30.0f);
    main->SetMaxPitch(60.0f);
    auto& mainMotor = rig.AddMotor(std::move(main));
    auto follow = std::make_unique<Engine::OrbitFollowMotor>(TramonCamera::FollowMotorName);
    follow->SetDistance(6.0f);
    follow->SetMaxDistance(6.0f);
    rig.AddMotor(std::move(follow));
    auto& kinematic = rig.AddMotor(std::make_unique<Engine::FixedViewMotor>(TramonCamera::KinematicMotorName, glm::vec3(0.0f, 0.5f, -3.5f)));
    // Out of the free view into the scripted-move view, and back in.
    rig.AddMotor(std::make_unique<Engine::TransitionMotor>(TramonCamera::TargetOutMotorName, &mainMotor, &kinematic, TransitionSeconds));
    rig.AddMotor(std::make_unique<Engine::TransitionMotor>(TramonCamera::TargetInMotorName, &kinematic, &mainMotor, TransitionSeconds));
    rig.ActivateMotor(&mainMotor);
}
}  // namespace

Engine::GameObject* BuildCameraRig(Engine::Transform* parent) {
    auto* rigObject = Engine::GameObject::Create("CameraRig", parent);
    rigObject->SetActive(false);
    auto* controller = rigObject->AddComponent<Engine::CameraRigController>();
    AddMotors(*controller);
    controller->SetInputSource(rigObject->AddComponent<TramonInputSource>());
    rigObject->AddComponent<GunShopCamera>()->SetEnabled(false);
    rigObject->AddComponent<ClothesShopCamera>()->SetEnabled(false);
    rigObject->AddComponent<HelicopterCamera>()->SetEnabled(false);
    rigObject->AddComponent<SkateboardCamera>()->SetEnabled(false);
    rigObject->AddComponent<AirplaneCamera>()->SetEnabled(false);
    rigObject->AddComponent<TramonCamera>()->cameraController = controller;
    rigObject->AddComponent<ClimbCameraFix>()->view = controller->FindMotor<Engine::YawPitchMotor>(TramonCamera::MainMotorName);
    rigObject->AddComponent<DogShopCamera>()->SetEnabled(false);
    rigObject->AddComponent<CameraManager>();
    rigObject->SetActive(true);
    return rigObject;
}

}  // namespace App::Camera
