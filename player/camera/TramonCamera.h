/*
 * Declares the camera component that turns the player's state into an orbit point and an active
 * motor on a camera rig. The mode is the state shared by the public calls and the per-frame
 * update: SetVehicle and SetWreck leave Player mode, and ClearVehicle is the way back. The rig has
 * to be assigned before OnCreate, which looks the motors up in it.
 */
#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class Camera;
class CameraMotor;
class CameraRigController;
class OrbitFollowMotor;
class TransitionMotor;
class YawPitchMotor;
}  // namespace Engine

namespace App {
namespace Player {
class PlayerModel;
}
namespace Combat {
class AimingController;
class AnimationSimulator;
}  // namespace Combat
namespace Vehicles {
class VehicleComponents;
}
namespace SpecialVehicles {
class WreckHelper;
}
}  // namespace App

namespace App::Camera {

class CameraAnchor;

// Anything other than Player takes the vehicle path in the update, so a wreck shares its motor
// handling.
enum class TramonCameraMode { Player = 0, Vehicle = 1, Wreck = 2 };

// The follow camera: each frame it decides which point the camera rig orbits and which of the rig's named
// motors is active, on foot, in a vehicle or over a wreck.
class TramonCamera : public Engine::Behaviour {
public:
    // The motors are looked up by these strings, so they must match the names in the rig exactly.
    static constexpr const char* AimingMotorName = "1st Person View";
    static constexpr const char* MainMotorName = "3rd Person Fixed";
    static constexpr const char* FollowMotorName = "3rd Person Follow";
    static constexpr const char* KinematicMotorName = "3rd Person Fixed Kinematic";
    static constexpr const char* TargetInMotorName = "Targeting In";
    static constexpr const char* TargetOutMotorName = "Targeting Out";

    Engine::Ref<Engine::CameraRigController> cameraController;
    // Seconds the main motor keeps the view after the look pad is released.
    float followMotorDelay = 1.5f;
    float vehicleMinPitch = -7.0f;
    float vehicleMaxPitch = 30.0f;

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // OnEnable calls the same method, so an update also happens at the moment of enabling.
    void Update() override { UpdateAnchor(); }
    void OnDestroy() override;

    void SetVehicle(Vehicles::VehicleComponents& vehicle);
    void SetWreck(SpecialVehicles::WreckHelper& wreck);
    void ClearVehicle();
    bool TargetingWreck() const { return mode == TramonCameraMode::Wreck; }
    TramonCameraMode Mode() const { return mode; }
    CameraAnchor* Anchor() const { return anchor.Get(); }
    // Null until OnCreate has run, and afterwards if there is no rig.
    Engine::YawPitchMotor* MainMotor() const { return mainMotor; }
    Engine::OrbitFollowMotor* FollowMotor() const { return followMotor; }

private:
    void UpdateAnchor();
    void HandViewToRig();
    void AnchorOnFoot(bool& scripted);
    void ChooseMotorOnFoot(bool scripted, bool aiming);
    void Activate(Engine::CameraMotor* motor);
    Engine::CameraMotor* ActiveMotor() const;

    Engine::CameraMotor* aimingMotor = nullptr;
    Engine::YawPitchMotor* mainMotor = nullptr;
    Engine::OrbitFollowMotor* followMotor = nullptr;
    Engine::CameraMotor* kinematicMotor = nullptr;
    Engine::TransitionMotor* targetInMotor = nullptr;
    Engine::TransitionMotor* targetOutMotor = nullptr;
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<CameraAnchor> anchor;
    Player::PlayerModel* player = nullptr;
    Engine::Ref<Combat::AnimationSimulator> animationSimulator;
    Engine::Ref<Combat::AimingController> playerAimingController;
    Engine::Ref<Engine::Transform> aimingAnchorTransform;
    TramonCameraMode mode = TramonCameraMode::Player;
    // Cleared by the first update, which sets the anchor but does not choose an on-foot motor.
    bool firstFrame = true;
    // Lets the update notice the frame in which aiming ends.
    bool wasAiming = false;
    bool touched = false;
    Engine::Ref<Vehicles::VehicleComponents> vehicle;
    Engine::Ref<SpecialVehicles::WreckHelper> wreck;
    DurationTimer followMotorTimer;
    DurationTimer clearYawPitchTimer;
    // The on-foot limits; these defaults hold only until OnCreate reads the rig's and main motor's
    // own.
    float minCameraDistance = 0.5f;
    float maxCameraDistance = 6.0f;
    float minPitch = -30.0f;
    float maxPitch = 60.0f;
    // Kept so that OnDestroy can take exactly these two callbacks off the pad.
    Engine::EventHandle touchStart, touchEnd;
};

}  // namespace App::Camera
