/*
 * Runs a container's state through flags and timers: calls from outside set the flags, start clips
 * and arm timers, and Update finishes each step once its timer is done. The scene pose and lid
 * poses taken in OnCreate are what later calls return to, so it has to run before the first lift.
 * Collect empties the container and arms the refill, a lift is closed by EndLif, and a knocked-off
 * container goes loose through ActivatePhysic. References that are not set are skipped, so a
 * container without lids or sound goes through the same states.
 */
#include "vehicles/garbage/ContainerParameters.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/garbage/AIPointController.h"
#include "vehicles/garbage/DumpsterController.h"
#include "vehicles/garbage/GarbageSettings.h"

namespace App::Vehicles::Garbage {

namespace {
// The push that throws a knocked container off the truck: forward and a little up.
constexpr glm::vec3 KnockLift{0.0f, 0.5f, 0.0f};
}  // namespace

void ContainerParameters::OnCreate() {
    storedParent = Transform().Parent();
    storedPosition = Transform().Position();
    storedRotation = Transform().Rotation();
    // Lid poses are local, so they stay right wherever the container is carried; its own pose is
    // kept in world space.
    if (leftDoor) {
        leftDoorPosition = leftDoor->LocalPosition();
        leftDoorRotation = leftDoor->LocalRotation();
    }
    if (rightDoor) {
        rightDoorPosition = rightDoor->LocalPosition();
        rightDoorRotation = rightDoor->LocalRotation();
    }
    boxCollider = GetComponent<Engine::BoxCollider>();
    animator = GetComponentInChildren<Engine::Animator>(true);
    audioSource = GetComponent<Engine::AudioSource>();
    dumpsterController = CustomKestruneExtensions::GetComponentInParents<DumpsterController>(*this);
    aiPoint = GetComponentInChildren<AIPointController>(true);
}

bool ContainerParameters::Collect() {
    // Read first, because DeactivateMissionDumpster below clears the flag that the caller is
    // asking about.
    const bool wasTarget = inMission;
    if (isFull) {
        isFull = false;
        collected = true;
        // The setting is in minutes and the timer in seconds: 5 * 60 = 300.
        refillTimer.Run(GarbageSettings::DelayToFullDumpsterInMinutes * 60.0f);
        if (inMission) DeactivateMissionDumpster();
    }
    return wasTarget;
}

void ContainerParameters::SetAsMissionDumpster() {
    ReserveAIPoint(true);
    StartBlinking();
    inMission = true;
}

// The blinking timer is left running; when it is done it finds inMission false and puts the
// animator to rest. Reset comes last and turns the animator on again for its short run to the rest
// pose.
void ContainerParameters::DeactivateMissionDumpster() {
    inMission = false;
    ReserveAIPoint(false);
    SetAnimatorEnabled(false);
    PlayState(GarbageSettings::DumpsterDefaultAnimationName.data());
    StopStink();
    SetPulsingLines(false);
    upTimer.Stop();
    Reset();
}

void ContainerParameters::StartLift(Engine::Transform* parent) {
    if (inLift) return;
    auto* modes = parent ? CustomKestruneExtensions::GetComponentInParents<VehicleModesHandler>(parent->GameObject()) : nullptr;
    // Decides later which garbage particles play. A null parent, or one with no modes handler
    // above it, counts as not the player's.
    isPlayer = modes && modes->Mode() == VehicleMode::Player;
    inLift = true;
    if (boxCollider) boxCollider->SetEnabled(false);
    SetParent(parent);
    if (garbageTruckDetector) garbageTruckDetector->SetActive(false);
    SetAnimatorEnabled(false);
    PlayState(GarbageSettings::DumpsterDefaultAnimationName.data());
    SetPulsingLines(false);
    SetAnimatorEnabled(true);
    PlayState(GarbageSettings::DumpsterUpAnimationName.data());
    // Both timers count from the start of the lift: the drain sound comes at 5 seconds and the
    // clip is put to rest at 11.433.
    upTimer.Run(GarbageSettings::DumpsterUpAnimationDelay);
    drainSoundTimer.Run(GarbageSettings::DumpsterAudioStartDelay);
    if (stinkEffect) stinkEffect->Stop();
}

// Does nothing unless a lift is open, so a repeated call cannot move the container. With false it
// keeps the pose the truck left it in.
void ContainerParameters::EndLif(bool toDefaultPosition) {
    if (!inLift) return;
    inLift = false;
    ResetParent();
    SetAnimatorEnabled(false);
    PlayState(GarbageSettings::DumpsterDefaultAnimationName.data());
    SetPulsingLines(false);
    StopStink();
    if (garbageTruckDetector) garbageTruckDetector->SetActive(true);
    if (boxCollider) boxCollider->SetEnabled(true);
    if (toDefaultPosition) {
        Reset();
        Transform().SetPositionAndRotation(storedPosition, storedRotation);
    }
}

void ContainerParameters::ActivatePhysic() {
    if (physicActivated) return;
    // A container knocked off before the 5-second mark must not start its drain sound and
    // particles while lying on the road.
    drainSoundTimer.Stop();
    physicActivated = true;
    // The push must stay in the world frame: transforming the world forward again through the container's
    // rotation would be right only for a container standing square to the world's axes.
    const glm::vec3 push = (Transform().Forward() + KnockLift) * GarbageSettings::LiftingExplosionForce;
    ResetParent();
    auto* body = GameObject().AddComponent<Engine::Rigidbody>();
    body->SetMass(GarbageSettings::LiftingDumpsterMass);
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
    body->AddForce(push);
    if (Colliders) Colliders->SetActive(false);
    if (MainCollider) MainCollider->SetEnabled(false);
    // The colliders stay off for 0.2 seconds, which gives the container time to get clear of the
    // truck.
    colliderReturnTimer.Run(GarbageSettings::TimeToActivateColliders);
    if (audioSource) audioSource->Stop();
    Reset();
}

void ContainerParameters::DeactivatePhysic() {
    if (!physicActivated) return;
    physicActivated = false;
    if (auto* body = GetComponent<Engine::Rigidbody>()) Engine::DestroyImmediate(body);
    if (Colliders) Colliders->SetActive(true);
    // Switched on here as well, so the colliders are back even if the return timer has not fired
    // yet.
    if (MainCollider) MainCollider->SetEnabled(true);
}

void ContainerParameters::OnDestroyDumper() {
    // EndLif returns early when no lift is open, so the parent is restored here first. Passing
    // false keeps the current pose, which the dumpster controller copies to the wreck; going home
    // first would put the wreck there.
    ResetParent();
    EndLif(false);
    if (dumpsterController) dumpsterController->OnDestroyDumpster();
}

void ContainerParameters::ResetParent() { Transform().SetParent(storedParent.Get(), true); }

void ContainerParameters::SetParent(Engine::Transform* parent) { Transform().SetParent(parent, true); }

void ContainerParameters::ActivateCollider() {
    // While lifted, the box collider stays off until EndLif switches it back on.
    if (!inLift && boxCollider) boxCollider->SetEnabled(true);
}

void ContainerParameters::DeactivateEmmiters() {
    SetPulsingLines(false);
    if (stinkEffect) stinkEffect->Stop();
    Reset();
}

void ContainerParameters::ClearAIPoint() { ReserveAIPoint(false); }

bool ContainerParameters::CheckAI() const { return aiPoint && aiPoint->IsFull(); }

void ContainerParameters::Update() { RunTimers(); }

void ContainerParameters::RunTimers() {
    if (colliderReturnTimer.Done()) {
        colliderReturnTimer.Stop();
        if (Colliders) Colliders->SetActive(true);
        if (MainCollider) MainCollider->SetEnabled(true);
    }
    if (blinkingRestartTimer.Done()) {
        blinkingRestartTimer.Stop();
        SetAnimatorEnabled(true);
        PlayState(GarbageSettings::DumpsterBlinkingAnimationName.data());
    }
    if (animatorOffTimer.Done()) {
        animatorOffTimer.Stop();
        SetAnimatorEnabled(false);
    }
    if (blinkingTimer.Done()) {
        blinkingTimer.Stop();
        // A job target renews the period every 120 seconds; otherwise this is where blinking ends.
        if (inMission) {
            blinkingTimer.Run(BlinkingPeriod);
        } else {
            PlayState(GarbageSettings::DumpsterDefaultAnimationName.data());
            SetAnimatorEnabled(false);
        }
    }
    if (drainSoundTimer.Done()) {
        drainSoundTimer.Stop();
        if (audioSource) audioSource->Play();
        // For an AI truck garbage falls if the container is full, for the player only if it is the
        // job's target. In other cases the sound plays without particles.
        if ((isFull && !isPlayer) || (inMission && isPlayer))
            for (const auto& effect : effects)
                if (effect) effect->Play();
    }
    if (refillTimer.Done()) {
        refillTimer.Stop();
        isFull = true;
        collected = false;
        // The refilled container is free for AI trucks to choose again.
        ReserveAIPoint(false);
        if (contactCollider) contactCollider->SetActive(true);
    }
    if (upTimer.Done()) {
        upTimer.Stop();
        PlayState(GarbageSettings::DumpsterDefaultAnimationName.data());
        StopStink();
        SetAnimatorEnabled(false);
        SetPulsingLines(false);
    }
}

// The lids back in place and the lid animation snapped to its rest pose; the animator goes off a moment later.
void ContainerParameters::Reset() {
    if (leftDoor) {
        leftDoor->SetLocalPosition(leftDoorPosition);
        leftDoor->SetLocalRotation(leftDoorRotation);
    }
    if (rightDoor) {
        rightDoor->SetLocalPosition(rightDoorPosition);
        rightDoor->SetLocalRotation(rightDoorRotation);
    }
    StopStink();
    SetAnimatorEnabled(true);
    PlayState(GarbageSettings::DumpsterUpAnimationName.data());
    PlayState(GarbageSettings::DumpsterDefaultAnimationName.data());
    animatorOffTimer.Run(AnimatorOffDelay);
}

void ContainerParameters::StartBlinking() {
    if (inLift) return;
    SetAnimatorEnabled(true);
    PlayState(GarbageSettings::DumpsterBlinkingAnimationName.data());
    if (stinkEffect) {
        // StopStink deactivates the whole effect object, so it has to be active again before it
        // can play.
        stinkEffect->GameObject().SetActive(true);
        stinkEffect->Play();
    }
    SetPulsingLines(true);
    blinkingTimer.Run(BlinkingPeriod);
    // A Reset shortly before may still have its 0.1-second switch-off pending, which would stop
    // the blinking. Restarting at 0.2 seconds comes after it: with Reset at 0 and this call at
    // 0.05, the animator goes off at 0.1 and blinks again at 0.25.
    blinkingRestartTimer.Run(BlinkingRestartDelay);
}

void ContainerParameters::StopStink() {
    if (!stinkEffect) return;
    stinkEffect->Stop();
    stinkEffect->GameObject().SetActive(false);
}

void ContainerParameters::SetPulsingLines(bool on) {
    if (leftPulsingLine) leftPulsingLine->SetActive(on);
    if (rightPulsingLine) rightPulsingLine->SetActive(on);
}

void ContainerParameters::SetAnimatorEnabled(bool on) {
    if (animator) animator->SetEnabled(on);
}

// Needs a null-terminated name. The settings' string views cover whole literals, so their data()
// qualifies; a view of part of a string would not.
void ContainerParameters::PlayState(const char* state) {
    if (animator) animator->Play(state, 0, 0.0);
}

void ContainerParameters::ReserveAIPoint(bool reserved) {
    if (aiPoint) aiPoint->SetIsFull(reserved);
}

}  // namespace App::Vehicles::Garbage
