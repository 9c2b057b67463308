/*
 * Turns the cabin once per physics step according to Type: toward the player's aim, back to its
 * starting pose, or not at all. In Target mode the step does nothing and the turning comes from
 * calls to RotateTo. Both aiming paths meet in AimAt, which converts the world point to the
 * parent's frame, and RotateToDiretion, which limits the yaw and times the servo sound.
 */
#include "special_vehicles/mech/MechCabinRotator.h"

#include <algorithm>

#include "combat/shooting/VirtualTarget.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace App::SpecialVehicles {

using Engine::Mathf;

namespace {
// How long the servo keeps sounding after the cabin last moved, seconds.
constexpr float ServoAfterglow = 0.2f;
}  // namespace

void MechCabinRotator::Start() {
    // The starting pose is where GoHome returns to, and its pitch and roll are kept while aiming,
    // so only the yaw follows the target.
    initialEuler = Mathf::EulerAngles(Transform().LocalRotation());
    audioSource = GetComponent<Engine::AudioSource>();
}

void MechCabinRotator::FixedUpdate() {
    switch (Type) {
    case ControlType::PlayerControl:
        if (const Engine::Transform* aim = PlayersAim()) AimAt(aim->Position());
        return;
    case ControlType::Home:
        StopSound();
        GoHome(Engine::Time::FixedDeltaTime());
        return;
    case ControlType::Stay: StopSound(); return;
    case ControlType::Target: return;
    }
}

const Engine::Transform* MechCabinRotator::PlayersAim() {
    // Looked up on the first step that follows it: the scene makes its aim service after the city's vehicles,
    // and a lookup in the scene's first frame would be remembered as a miss.
    if (!virtualTarget && !aimLookedUp) {
        // Set before the lookup, so a miss is remembered too and the service is asked for only
        // once; without an aim the cabin holds its pose.
        aimLookedUp = true;
        if (Combat::VirtualTarget* aim = ServiceLocator::Get<Combat::VirtualTarget>()) virtualTarget = &aim->Transform();
    }
    return virtualTarget.Get();
}

void MechCabinRotator::RotateTo(const glm::vec3& position) {
    if (Type == ControlType::Target) AimAt(position);
}

void MechCabinRotator::AimAt(const glm::vec3& worldPosition) {
    if (!localVirtualTarget) return;
    // Placing the helper in world space and reading back its local position does the conversion
    // into the parent's frame.
    localVirtualTarget->SetPosition(worldPosition);
    RotateToDiretion(localVirtualTarget->LocalPosition() - Transform().LocalPosition());
}

void MechCabinRotator::GoHome(float deltaTime) {
    Engine::Transform& cabin = Transform();
    cabin.SetLocalRotation(
        Mathf::RotateTowards(cabin.LocalRotation(), Mathf::Euler(initialEuler), deltaTime * horizontalSpeed));
}

void MechCabinRotator::RotateToDiretion(const glm::vec3& direction) {
    const float deltaTime = Engine::Time::FixedDeltaTime();
    float yaw = Mathf::EulerAngles(Mathf::LookRotation(direction)).y;
    // Brings the yaw into -180 to 180 before the limit: 350 becomes -10 and stays, while unwrapped
    // it would be cut to +90, the wrong side.
    if (yaw > 180.0f) yaw -= 360.0f;
    yaw = Mathf::Clamp(yaw, -maxAngle, maxAngle);

    Engine::Transform& cabin = Transform();
    const glm::quat before = cabin.LocalRotation();
    const glm::quat goal = Mathf::Euler(initialEuler.x, yaw, initialEuler.z);
    cabin.SetLocalRotation(Mathf::Slerp(before, goal, deltaTime * horizontalSpeed));
    // Each step that really turns the cabin refills the timer, so brief pauses in the motion do
    // not chop the sound.
    if (!Mathf::Approximately(cabin.LocalRotation(), before)) soundTimer = ServoAfterglow;
    soundTimer = std::max(soundTimer - deltaTime, 0.0f);
    ActivateSound(soundTimer > 0.0f);
}

void MechCabinRotator::StopSound() {
    if (audioSource && audioSource->IsPlaying()) audioSource->Stop();
}

void MechCabinRotator::ActivateSound(bool isActive) {
    if (!audioSource) return;
    // A source already playing is left alone, since this runs on every aiming step and would
    // otherwise restart the clip each time.
    if (!isActive)
        audioSource->Stop();
    else if (!audioSource->IsPlaying())
        audioSource->Play();
}

}  // namespace App::SpecialVehicles
