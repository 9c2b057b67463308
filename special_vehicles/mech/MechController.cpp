/*
 * Turns the move input into walking, turning, animation and footsteps each physics step, or hands
 * it to the add-on technology while that runs. Move stores the input and restarts its lifetime;
 * FixedUpdate first spends it in UpdateMovement and then ages it. Walking and flight both turn the
 * legs through RotateUnderCabin, so the cabin keeps its aim. The add-on uses the ground probe, the
 * landing and the falling effect from here, and the shield follows both the mech's own switch and
 * the add-on's.
 */
#include "special_vehicles/mech/MechController.h"

#include <algorithm>
#include <span>

#include "combat/abilities/AbilityAbsorbShield.h"
#include "combat/abilities/AbilityShockWave.h"
#include "foundation/classification/Layers.h"
#include "foundation/health/Health.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "special_vehicles/mech/MechCabinRotator.h"
#include "special_vehicles/mech/MechSounds.h"
#include "special_vehicles/mech/MechTechnology.h"

namespace App::SpecialVehicles {

using Engine::Mathf;

namespace {
const Engine::AnimatorId AnimSpeedID("speed");
const Engine::AnimatorId AnimTurnID("turn");
// How long one Move keeps acting, seconds.
constexpr float InputLifetime = 0.25f;
// The legs turn toward the input at this interpolation weight per second.
constexpr float LegTurnRate = 3.0f;
// The ground probe starts this far above the mech's origin.
constexpr float ProbeLift = 1.0f;
// Ground no farther below than this counts as under the feet.
constexpr float GroundReach = 1.0f;
// Probe lengths count from the lifted start, so 3 m reaches about 2 m below the mech's origin and
// 5 m about 4 m. Both go past GroundReach, and the callers check the height themselves.
constexpr float GroundedProbeDistance = 3.0f;
constexpr float LandingProbeDistance = 5.0f;
// The shock wave goes off a little above the ground point, so that it is not buried in the ground.
constexpr float ShockWaveLift = 0.1f;

template <class T>
void InitializeAbility(const std::shared_ptr<Engine::Template>& prefab, Engine::GameObject& owner,
                       Engine::Ref<T>& instance) {
    // A mech may come without this ability: the reference then stays empty, and the shield and
    // shock wave calls do nothing.
    if (!prefab) return;
    // Made as a child of the mech, so the ability's object travels with it.
    Engine::GameObject* made =
        Engine::Instantiate(*prefab, owner.Transform().Position(), owner.Transform().Rotation(), &owner.Transform());
    T* ability = made ? made->GetComponent<T>() : nullptr;
    if (!ability) {
        Engine::Debug::LogError("Mech ability template '{0}' makes no ability of its kind.", prefab->Name());
        return;
    }
    ability->Initialize(owner);
    instance = ability;
}
}  // namespace

void MechController::OnCreate() {
    animator = GetComponent<Engine::Animator>();
    rigidbody = GetComponent<Engine::Rigidbody>();
    sounds = GetComponentInChildren<MechSounds>(true);
    cabine = GetComponentInChildren<MechCabinRotator>(true);
    health = GetComponent<Health>();
    technology = GetComponent<MechTechnology>();
    navAgent = GetComponent<Engine::NavMeshAgent>();
    // The city lays its streets and fields on the default layer, the airfield on "Ground": both are ground here.
    layerMask = (1 << Layers::Default) | (1 << Layers::Ground) | (1 << Layers::Climbable) | (1 << Layers::Impact) |
                (1 << Layers::Enemy);
    if (technology) technology->Initialize(*this);
    InitializeAbility(AbilityShockWavePrefab, GameObject(), abilityShockWave);
    InitializeAbility(AbilityShieldPrefab, GameObject(), abilityShield);
}

bool MechController::CanFly() const { return technology && technology->CanFly(); }
bool MechController::IsFlying() const { return technology && technology->IsFlying(); }
bool MechController::IsTechnologyActive() const { return technology && technology->IsActive(); }

void MechController::SetIsActive(bool active) {
    isActive = active;
    if (active) {
        if (sounds && sounds->Engine) sounds->Engine->Play();
        SetActiveShield(true);
        return;
    }
    if (sounds && sounds->Engine) sounds->Engine->Stop();
    SetActiveShield(false);
    // The add-on is switched off directly and not through ToggleTechnology, which would raise the
    // shield again just after it was lowered.
    if (IsTechnologyActive()) technology->Deactivate();
}

void MechController::SetActiveShield(bool active) {
    if (!abilityShield) return;
    if (!active) {
        abilityShield->Deactivate();
        return;
    }
    const Engine::Transform& at = ShieldPosition ? *ShieldPosition : Transform();
    abilityShield->Activate(at.Position());
}

bool MechController::IsDamageBlocked(float damage) {
    // The order matters: damage is offered to the shield only while it runs, and with no running
    // shield the answer is false.
    return abilityShield && abilityShield->IsRunning() && abilityShield->AbsorbDamage(damage);
}

void MechController::ToggleTechnology() {
    if (!technology) return;
    // Whatever cannot be activated is switched off instead. A jetpack in launch or flight refuses
    // activation and so is stopped, while one that is falling accepts it and flies on.
    if (technology->CanActivate()) {
        technology->Activate();
        // A shield the add-on does not support stays down while it runs; the branch below raises
        // it again.
        if (!technology->IsAbilitySupported(abilityShield.Get())) SetActiveShield(false);
    } else {
        technology->Deactivate();
        SetActiveShield(true);
    }
}

void MechController::MoveUp() {
    if (technology) technology->MoveUp();
}

void MechController::MoveDown() {
    if (technology) technology->MoveDown();
}

void MechController::Move(float x, float y) {
    if (health && health->GetCurrentHealth() <= 0.0f) return;
    glm::vec2 input{x, y};
    // Scaling the whole vector keeps its direction: (3, 4) has length 5 and becomes (0.6, 0.8).
    // Shorter input passes unchanged, so half a push stays half, and a zero vector is never
    // normalized.
    if (glm::length(input) > 1.0f) input = glm::normalize(input);
    move = input;
    cleanTimer = InputLifetime;
}

void MechController::FixedUpdate() {
    const float deltaTime = Engine::Time::FixedDeltaTime();
    // Movement comes before the ageing, so an input always acts for at least one step. With 0.02 s
    // steps, 0.25 s of lifetime covers 13 of them.
    UpdateMovement(deltaTime);
    cleanTimer = std::max(0.0f, cleanTimer - deltaTime);
    // The clamp above ends at exactly zero, which makes this equality test reliable.
    if (cleanTimer == 0.0f) move = glm::vec2(0.0f);
}

void MechController::UpdateMovement(float deltaTime) {
    const float magnitude = glm::length(move);
    // Degrees for this step alone: full sideways input at 80 degrees per second over 0.02 s gives
    // 1.6.
    const float turn = move.x * RotationSpeed * deltaTime;
    if (IsTechnologyActive()) {
        technology->Move(move);
        technology->Turn(turn);
        return;
    }
    if (IsAI())
        UpdateRotation(turn);
    else if (rigidbody)
        rigidbody->SetVelocity(MoveAccordingToCameraDiraction(deltaTime) * (magnitude * MaxForwardSpeed));
    const float speed = magnitude * MaxForwardSpeed;
    const bool isRun = magnitude > RunThreshold;
    UpdateMoveAnimation(speed, isRun);
    UpdateFootSteps(speed, isRun, deltaTime);
}

glm::vec3 MechController::MoveAccordingToCameraDiraction(float deltaTime) {
    const Engine::Transform& facing = cabine ? cabine->Transform() : Transform();
    const glm::vec3 sum = glm::normalize(facing.Forward()) * move.y + glm::normalize(facing.Right()) * move.x;
    const glm::vec3 direction{sum.x, 0.0f, sum.z};
    // Without input there is no direction to look along, so the legs keep their rotation and the
    // result is zero.
    if (direction != glm::vec3(0.0f)) {
        const glm::quat aim = Mathf::LookRotation(direction);
        // The legs close a share of the remaining angle each step: 0.02 s at rate 3 gives a weight
        // of 0.06, about 5.4 degrees of a 90 degree gap.
        RotateUnderCabin(Mathf::Slerp(Transform().Rotation(), aim, deltaTime * LegTurnRate));
    }
    return direction;
}

void MechController::UpdateRotation(float turn) {
    // Sent even when zero, so that the turning animation ends with the input.
    if (animator) animator->SetFloat(AnimTurnID, turn);
    if (turn != 0.0f) RotateUnderCabin(Transform().Rotation() * Mathf::AngleAxis(turn, {0.0f, 1.0f, 0.0f}));
}

void MechController::RotateUnderCabin(const glm::quat& rotation) {
    if (!cabine) {
        Transform().SetRotation(rotation);
        return;
    }
    Engine::Transform& cabin = cabine->Transform();
    // The cabin is carried along by its parent, so its world facing is read before the body turns
    // and put back afterwards.
    const glm::vec3 aim = cabin.Forward();
    Transform().SetRotation(rotation);
    cabin.SetForward(aim);
}

void MechController::UpdateMoveAnimation(float speed, bool isRun) {
    // The animator receives a gait and not a speed: 0 standing, 1 walking, 2 running. At the
    // default settings input 0.4 sends 1 and input 0.6 sends 2.
    if (animator) animator->SetFloat(AnimSpeedID, speed == 0.0f ? 0.0f : (isRun ? 2.0f : 1.0f));
}

void MechController::UpdateFootSteps(float speed, bool isRun, float deltaTime) {
    if (IsTechnologyActive()) return;
    // The countdown goes on while the mech stands, so after a long enough pause the first step
    // sounds at once.
    nextStepTime -= deltaTime;
    if (nextStepTime > 0.0f || speed == 0.0f || !sounds) return;
    std::shared_ptr<Engine::AudioClip> step = GetNextSound(sounds->FootStepClips);
    if (!step) return;
    nextStepTime = isRun ? RunSoundInteval : WalkSoundInterval;
    if (sounds->FootSteps) sounds->FootSteps->PlayOneShot(step);
    std::shared_ptr<Engine::AudioClip> legs = GetNextSound(sounds->LegsMoveClips);
    if (legs && sounds->LegMoves) sounds->LegMoves->PlayOneShot(legs);
}

std::shared_ptr<Engine::AudioClip> MechController::GetNextSound(std::vector<std::shared_ptr<Engine::AudioClip>>& clips) {
    if (clips.empty()) return nullptr;
    if (clips.size() == 1) return clips.front();
    // The front holds the clip returned last time, so the draw starts at index 1. Picking 2 from
    // A, B, C leaves C, B, A and returns C. The caller's own list is reordered, which is how the
    // choice is remembered.
    const int picked = Engine::Random::Range(1, static_cast<int>(clips.size()));
    std::swap(clips[static_cast<std::size_t>(picked)], clips.front());
    return clips.front();
}

glm::vec3 MechController::GetGroundHit(float raycastDistance) const {
    const Engine::Transform& self = Transform();
    const int count = Engine::Physics::BoxCastNonAlloc(
        self.Position() + glm::vec3(0.0f, ProbeLift, 0.0f), BoxCast.Size(), {0.0f, -1.0f, 0.0f}, std::span(hits),
        self.Rotation(), raycastDistance, layerMask, Engine::QueryTriggerInteraction::Ignore);
    // The hits are not taken to be sorted, so the nearest is searched for among those that remain
    // after the mech's own colliders are skipped.
    const Engine::RaycastHit* nearest = nullptr;
    for (const Engine::RaycastHit& hit : std::span(hits).first(static_cast<std::size_t>(count))) {
        // The mech's own body (its root's and its limbs' colliders) is never the ground it stands on.
        if (!hit.collider || hit.collider->Transform().IsChildOf(self)) continue;
        if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    }
    return nearest ? nearest->point : glm::vec3(0.0f);
}

bool MechController::IsGrounded() const {
    const glm::vec3 ground = GetGroundHit(GroundedProbeDistance);
    // The zero vector means that nothing was found, so it is ruled out before the height is
    // compared. With the origin at 10, ground at 9.2 counts and ground at 8.5 does not, although
    // the probe reaches it.
    return ground != glm::vec3(0.0f) && Transform().Position().y - ground.y <= GroundReach;
}

bool MechController::TryLand() {
    const glm::vec3 ground = GetGroundHit(LandingProbeDistance);
    const glm::vec3 at = Transform().Position();
    if (ground == glm::vec3(0.0f) || at.y - ground.y > GroundReach) return false;
    // A successful landing fires the shock wave at once, so call this to land and use IsGrounded
    // merely to ask.
    ActivateShockwave({at.x, ground.y + ShockWaveLift, at.z});
    return true;
}

void MechController::SetActiveFallingEffect(bool active) {
    if (FallingEffect) FallingEffect->SetActive(active);
}

void MechController::ActivateShockwave(const glm::vec3& position) {
    if (abilityShockWave) abilityShockWave->Activate(position);
}

}  // namespace App::SpecialVehicles
