/*
 * Turns a requested aim into small rotation steps each frame. Update picks the source by
 * currentState: PlayerAim and TargetAim both yield a pitch and a yaw, which TurnToward splits
 * between cannon and turret, while ReturnHome goes back to the pose Start recorded. All goals are
 * local rotations, and the axes a part does not turn on keep their recorded angles.
 */
#include "vehicles/firetruck/TankTowerControl.h"

#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace App::Vehicles::Firetruck {

using Engine::Mathf;

namespace {
// An angle of 0..360 as a signed one, so that a little above the horizon (350) reads as -10.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
}  // namespace

void TankTowerControl::OnCreate() {
    // Without a main camera, PlayerAim counts the camera's angles as zero.
    if (Engine::GameObject* camera = ServiceLocator::GetGameObject(Tags::MainCamera)) _camera = &camera->Transform();
}

void TankTowerControl::Start() {
    initialEuler = Mathf::EulerAngles(Transform().LocalRotation());
    if (cannonTransform) initialCannonEuler = Mathf::EulerAngles(cannonTransform->LocalRotation());
}

void TankTowerControl::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    switch (currentState) {
    case TankTowerState::Stay: return;
    case TankTowerState::Home: ReturnHome(deltaTime); return;
    case TankTowerState::PlayerControl: TurnToward(PlayerAim(), deltaTime); return;
    case TankTowerState::Target: TurnToward(TargetAim(), deltaTime); return;
    }
}

void TankTowerControl::RotateToTarget(const glm::vec3& position) {
    // A set targetTransform overwrites this point at the next Update, so it must be empty for a
    // fixed point to hold.
    if (virtualTarget) virtualTarget->SetPosition(position);
    currentState = TankTowerState::Target;
}

void TankTowerControl::ReturnHome(float deltaTime) {
    Engine::Transform& turret = Transform();
    // RotateTowards does not pass its goal, so the turret settles without swinging. At the default
    // 1.5 degrees a second, a 90 degree return takes 60 s.
    turret.SetLocalRotation(
        Mathf::RotateTowards(turret.LocalRotation(), Mathf::Euler(initialEuler), deltaTime * horizontalSpeed));
    if (cannonTransform)
        cannonTransform->SetLocalRotation(Mathf::RotateTowards(
            cannonTransform->LocalRotation(), Mathf::Euler(initialCannonEuler), deltaTime * verticalSpeed));
}

TankTowerControl::Aim TankTowerControl::PlayerAim() const {
    const glm::vec3 camera = _camera ? _camera->EulerAngles() : glm::vec3(0.0f);
    const glm::vec3 rotator = cameraRotator ? cameraRotator->EulerAngles() : glm::vec3(0.0f);
    // Camera yaw 100 and rotator yaw 30 give a turret yaw of 70. The pitch sum may pass 360;
    // TurnToward brings it back into range.
    return {camera.x + rotator.x + cannonAngleOffset, camera.y - rotator.y};
}

TankTowerControl::Aim TankTowerControl::TargetAim() {
    if (!virtualTarget) return {initialCannonEuler.x, initialEuler.y};
    // Written in world space and read back below as a local position, which converts the target
    // into the frame the turret rotates in.
    if (targetTransform) virtualTarget->SetPosition(targetTransform->Position());
    const glm::vec3 direction = virtualTarget->LocalPosition() - Transform().LocalPosition();
    // A zero vector gives no direction to look along, so the goal falls back to the starting pose.
    if (direction == glm::vec3(0.0f)) return {initialCannonEuler.x, initialEuler.y};
    const glm::vec3 angles = Mathf::EulerAngles(Mathf::LookRotation(direction));
    return {angles.x, angles.y};
}

void TankTowerControl::TurnToward(const Aim& aim, float deltaTime) {
    Engine::Transform& turret = Transform();
    const glm::quat turretGoal = Mathf::Euler(initialEuler.x, aim.yaw, initialEuler.z);
    turret.SetLocalRotation(Mathf::RotateTowards(turret.LocalRotation(), turretGoal, deltaTime * horizontalSpeed));
    if (!cannonTransform) return;
    // Going through a quaternion folds a sum such as 365 to 5, and Signed turns 350 into -10. Left
    // unsigned, 350 would be clamped to 60, the opposite end of the default limits.
    const float pitch = Signed(Mathf::EulerAngles(Mathf::Euler(aim.pitch, initialCannonEuler.y, initialCannonEuler.z)).x);
    const float limited = Mathf::Clamp(pitch, minCannonAngle, maxCannonAngle);
    const glm::quat cannonGoal = Mathf::Euler(limited, initialCannonEuler.y, initialCannonEuler.z);
    cannonTransform->SetLocalRotation(
        Mathf::RotateTowards(cannonTransform->LocalRotation(), cannonGoal, deltaTime * verticalSpeed));
}

}  // namespace App::Vehicles::Firetruck
