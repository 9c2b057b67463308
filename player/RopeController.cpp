/*
 * Carries a rope action from the stored hit to its end, either moving the character to the hit
 * point or dragging the caught body to the hand. Run picks the kind and raises one of two animator
 * flags, which are the only record that a rope is running. FixedUpdate does the moving once the
 * matching animator state is current, while Control, called per frame, redraws the line, detects
 * the end and turns the body. Every ending goes through Stop, which after a self-pull leaves a
 * turn for Control to finish.
 */
#include "player/RopeController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "combat/shooting/VirtualTarget.h"
#include "foundation/animation/AnimatorState.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/LineRenderer.h"
#include "player/CharacterRotator.h"
#include "player/RagdollHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/parking/CarStopper.h"

namespace App::Player {

using Safe = CustomKestruneExtensions;

namespace {
const glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};

glm::vec3 RandomSpin(int min, int max) {
    return {static_cast<float>(Engine::Random::Range(min, max)), static_cast<float>(Engine::Random::Range(min, max)),
            static_cast<float>(Engine::Random::Range(min, max))};
}
}  // namespace

// The curve is read no further than MaxCurveDistance, so a catch at 55 m gives the same stop
// distance as one at 40 m.
float Rope::RopePullCurve::GetHumanStopDistance(float totalDistance) const {
    return humanCurve.Evaluate(std::min(totalDistance, MaxCurveDistance));
}

void RopeController::OnCreate() {
    const Engine::GameObject& go = GameObject();
    _rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(go);
    animatorHandler = Safe::GetComponentSafe<Definition::PlayerAnimatorHandler>(go);
    ragdollHelper = Safe::GetComponentSafe<RagdollHelper>(go);
    characterRotator = Safe::GetComponentSafe<CharacterRotator>(go);
    lineRenderer = go.GetComponentInChildren<Engine::LineRenderer>(true);
    health = Safe::GetComponentSafe<Health>(go);
    if (Engine::GameObject* target = ServiceLocator::GetGameObject(Tags::VirtualTarget))
        virtualTarget = Safe::GetComponentSafe<Combat::VirtualTarget>(*target);
    if (lineRenderer) lineRenderer->SetEnabled(false);
}

// The distance is measured to the virtual target's own position. With a virtual target present the
// hit is written even when the answer is false, so callers must go by the return value and not by
// the hit.
bool RopeController::TryFindTargetPosition(Engine::RaycastHit& targetHit) const {
    if (!virtualTarget) return false;
    targetHit = virtualTarget->Hit();
    const float reach = glm::distance(virtualTarget->Transform().Position(), Transform().Position());
    return virtualTarget->Hitting() && reach < maxTargetDistance;
}

void RopeController::Run(const Engine::RaycastHit& ropeHit) {
    hit = ropeHit;
    hitObject = hit.collider ? hit.GameObject() : nullptr;
    Run();
}

bool RopeController::Running() const {
    return animatorHandler && (animatorHandler->PullToRope() || animatorHandler->PullRope());
}

// Decides who moves. An unresolved target, a tank, or a vehicle farther than
// SelfPullVehicleDistance draws the character to it; anything else is pulled to him. A car at 20 m
// is pulled, the same car at 45 m draws the character, and a human at 45 m is still pulled.
void RopeController::Run() {
    if (!animatorHandler) return;
    Engine::Transform& character = Transform();
    WhoIsResult target;
    if (hit.collider) target = WhoIs::Resolve(*hit.collider, WhoIs::Masks().PullableByRope());
    // A human seated in a vehicle is part of that vehicle for the rope.
    if (target.Compare(WhoIs::Entities().RagdollableEnemy()) && target.Transform()->Parent()) {
        const WhoIsResult vehicle = WhoIs::ResolveGameObject(target.Transform()->Root().GameObject(), WhoIs::Masks().AllVehicles());
        if (!vehicle.IsEmpty()) target = vehicle;
    }
    const float targetDistance = target.IsEmpty() ? 0.0f : glm::distance(character.Position(), target.Transform()->Position());
    const bool vehicle = target.Compare(WhoIs::Entities().Vehicle());
    auto* components = vehicle ? target.GameObject()->GetComponent<Vehicles::VehicleComponents>() : nullptr;
    const bool tank = targetDistance <= SelfPullVehicleDistance && components && components->type == VehicleType::Tank;
    glm::vec3 farPoint = hit.point;
    if (target.IsEmpty() || tank || (targetDistance > SelfPullVehicleDistance && vehicle)) {
        animatorHandler->SetPullToRope(true);
    } else {
        Engine::Transform* pulled = nullptr;
        auto* streetVehicle = target.GameObject()->GetComponent<Vehicles::VehicleComponents>();
        if (target.Compare(WhoIs::Masks().AllStreetVehicles()) && streetVehicle)
            pulled = StartStreetVehiclePull(*streetVehicle);
        else if (vehicle && components)
            pulled = StartVehiclePull(*components);
        else
            pulled = StartHumanPull(*target.GameObject());
        // Null here means that no human is being pulled, not that nothing is: the start methods
        // have already put the vehicle in pullingBoneTransform. Only the human pull sets its own
        // stop distance and speed, so the vehicle's values are filled in here.
        if (!pulled) {
            pullRopeStopDistance = VehicleStopDistance;
            pullRopeSpeed = pullStreetVehicleSpeed;
        }
        animatorHandler->SetPullRope(true);
        pullingBoneRigidbody = pullingBoneTransform ? pullingBoneTransform->GetComponent<Engine::Rigidbody>() : nullptr;
        if (pullingBoneTransform) farPoint = pullingBoneTransform->Position();
    }
    if (lineRenderer) {
        lineRenderer->SetPositionCount(2);
        lineRenderer->SetPosition(1, farPoint);
        if (ropeOuterPosition) lineRenderer->SetPosition(0, ropeOuterPosition->Position());
        lineRenderer->SetEnabled(true);
    }
    if (_rigidbody) _rigidbody->SetVelocity(glm::vec3(0.0f));
    // Must come before StartSelfPull, which saves this facing as the one to return to and takes
    // its yaw for the tilted flight.
    FaceHitPoint();
    animatorHandler->SetRoll(false);
    if (characterRotator) characterRotator->Interrupt();
    if (animatorHandler->PullToRope()) StartSelfPull();
    if (ropeAudioSource && !ropeClips.empty())
        ropeAudioSource->PlayOneShot(ropeClips[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(ropeClips.size())))]);
}

void RopeController::FaceHitPoint() {
    Engine::Transform& character = Transform();
    glm::vec3 toHit = hit.point - character.Position();
    toHit.y = 0.0f;
    if (glm::length(toHit) > 1e-4f) character.SetRotation(Engine::Mathf::LookRotation(glm::normalize(toHit), WorldUp));
}

// Head first toward the point: the body tilts to the rope's pitch after a short delay and flies without gravity.
void RopeController::StartSelfPull() {
    Engine::Transform& character = Transform();
    if (_rigidbody) _rigidbody->SetUseGravity(false);
    pullToRopeSpeed = StartPullToRopeSpeed;
    // Zero marks a pull that has not begun to slow down; StepSelfPull relies on it to tell a short
    // pull from the end of a long one.
    t = 0.0f;
    beforeRunRotation = character.Rotation();
    rotationDelayTimer.Run(0.1f);
    const glm::vec3 toHit = hit.point - character.Position();
    // The tilt is measured from straight up: a point level with the character gives 90 degrees,
    // lying flat, and one directly overhead gives 0, upright.
    const float pitch = glm::length(toHit) > 0.0f ? Engine::Mathf::Angle(WorldUp, toHit) : 0.0f;
    targetRotation = Engine::Mathf::Euler(pitch, Engine::Mathf::EulerAngles(character.Rotation()).y, 0.0f);
    rotationPoint = bodyCenter.Get();
    fixingRotation = true;
    fixRotationAroundHead = false;
}

// The pulled body is the human's hips when it can fall as a ragdoll, else the human's own body.
Engine::Transform* RopeController::StartHumanPull(Engine::GameObject& human) {
    auto* humanRagdoll = human.GetComponent<RagdollHelper>();
    Engine::Transform* body = &human.Transform();
    if (humanRagdoll) {
        humanRagdoll->SetRagdolled(true);
        if (humanRagdoll->HipsTransform()) body = humanRagdoll->HipsTransform();
    } else {
        Engine::Debug::LogWarning("The rope pulls '{0}' as a plain body: it has no RagdollHelper.", human.Name());
    }
    pullingBoneTransform = body;
    // Taken once, at the catch, so the stop distance stays fixed while the human is dragged
    // nearer. Without a hand position the reach counts as 0.
    const float reach = ropeOuterPosition ? glm::distance(body->Position(), ropeOuterPosition->Position()) : 0.0f;
    pullRopeStopDistance = pullCurve ? pullCurve->GetHumanStopDistance(reach) : VehicleStopDistance;
    pullRopeSpeed = pullHumanSpeed;
    if (auto* humanHealth = Safe::GetComponentSafe<Health>(human)) humanHealth->ApplyDamage(HumanPullDamage, DamageTypes::Punch, &GameObject());
    return body;
}

Engine::Transform* RopeController::PullDriver(Vehicles::VehicleComponents& vehicle, bool relocate) {
    Engine::Transform* driver = vehicle.driver.Get();
    vehicle.KickOffCurrentDriver(relocate, false);
    return driver ? StartHumanPull(driver->GameObject()) : nullptr;
}

Engine::Transform* RopeController::StartStreetVehiclePull(Vehicles::VehicleComponents& vehicle) {
    SpecialVehicles::StreetVehicleModesHelper* modes = vehicle.streetVehicleModesHelper.Get();
    if (vehicle.driver) {
        Engine::Transform* driver = PullDriver(vehicle, false);
        if (modes) modes->SetFreeState();
        return driver;
    }
    // An empty street vehicle is dragged itself. fakePullTimer is not started, so unlike a flung
    // car it is steered to the hand by FixedUpdate until it is within VehicleStopDistance.
    pullingBoneTransform = &vehicle.Transform();
    if (modes) modes->SetFreeState();
    if (auto* body = vehicle.GetComponent<Engine::Rigidbody>()) body->SetAngularVelocity(RandomSpin(0, 3000));
    return nullptr;
}

// Throws the driver out and flings the vehicle toward the character for a moment; a motorbike only loses
// its rider, who is pulled instead.
Engine::Transform* RopeController::StartVehiclePull(Vehicles::VehicleComponents& vehicle) {
    pullingBoneTransform = &vehicle.Transform();
    if (vehicle.driver) {
        if (vehicle.type == VehicleType::Bike) return PullDriver(vehicle, false);
        vehicle.KickOffCurrentDriver(vehicle.type == VehicleType::Car, false);
    }
    if (auto* stopper = Safe::GetComponentSafe<Vehicles::CarStopper>(vehicle)) stopper->Paralyze();
    const glm::vec3 toCharacter = Transform().Position() - vehicle.Transform().Position();
    const float reach = ropeOuterPosition ? glm::distance(vehicle.Transform().Position(), ropeOuterPosition->Position())
                                          : glm::length(toCharacter);
    // Weights the throw between straight up and toward the character. At 15 m k is 0.5, an even
    // mix; 3 m would give 0.1 and is raised to 0.2, mostly up; 27 m would give 0.9 and is lowered
    // to 0.8, so the upward share does not vanish.
    const float k = std::clamp(reach / SelfPullVehicleDistance, 0.2f, 0.8f);
    const glm::vec3 toward = glm::length(toCharacter) > 0.0f ? glm::normalize(toCharacter) : WorldUp;
    if (auto* body = vehicle.GetComponent<Engine::Rigidbody>()) {
        body->SetVelocity(glm::normalize(glm::mix(WorldUp, toward, k)) * FlingSpeed);
        if (vehicle.type == VehicleType::Bike) {
            const float sign = Engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
            body->SetAngularVelocity({0.0f, sign * static_cast<float>(Engine::Random::Range(300, 1000)), 0.0f});
        } else {
            body->SetAngularVelocity(RandomSpin(300, 900));
        }
    }
    // While this runs FixedUpdate leaves the body's velocity alone, so the fling is not
    // overwritten, and Control ends the rope when it is done.
    fakePullTimer.Run(FakePullDuration);
    return nullptr;
}

bool RopeController::CharacterDown() const {
    return ragdollHelper && (ragdollHelper->Ragdolled() || ragdollHelper->StandingUp());
}

RopeResult RopeController::Control(bool ropeButtonPressedDown, bool climbEnabled) {
    if (CharacterDown()) {
        if (Running() || fixingRotation) {
            // Stop itself sets fixingRotation after a self-pull, so the flag is cleared after the
            // call; clearing it first would leave the turn pending on a fallen body.
            Stop();
            fixingRotation = false;
        }
    } else if (fixingRotation && !rotationDelayTimer.InProgress()) {
        StepFixRotation(Engine::Time::DeltaTime());
    }
    if (!Running()) return {};
    // Cleared each running frame so that only an arrival at a climbable wall in this same frame
    // makes Stop turn the body about the head; ending by the button brings back the old facing.
    fixRotationAroundHead = false;
    const bool selfPullState = animatorHandler->PullToRopeState().Running();
    const bool pullState = animatorHandler->PullRopeState().Running();
    // The states become current at the animator's next update, so a rope started this frame is not
    // ended by the same press that started it.
    if (ropeButtonPressedDown && (selfPullState || pullState)) {
        Stop();
        return {};
    }
    if (selfPullState && headPosition && glm::distance(headPosition->Position(), hit.point) < ReachedDistance) {
        // hit.normal.y is 0 for an upright wall and 1 for level ground, so the 0.3 limit admits
        // surfaces steeper than roughly 73 degrees, overhangs included. If the caught object is
        // gone by now there is no climb.
        const bool climb = climbEnabled && hitObject && hitObject->Layer() == Layers::Climbable && hit.normal.y < 0.3f;
        if (climb)
            fixRotationAroundHead = true;
        else
            animatorHandler->SetRoll(true);
        Stop();
        return {climb, hit};
    }
    if (pullState) {
        const bool arrived = pullingBoneTransform && ropeOuterPosition &&
                             glm::distance(pullingBoneTransform->Position(), ropeOuterPosition->Position()) < pullRopeStopDistance;
        if (!pullingBoneTransform || fakePullTimer.Done() || arrived) {
            Stop();
            return {};
        }
        if (lineRenderer) lineRenderer->SetPosition(1, pullingBoneTransform->Position());
    }
    if (lineRenderer && ropeOuterPosition) lineRenderer->SetPosition(0, ropeOuterPosition->Position());
    return {};
}

void RopeController::StepFixRotation(float deltaTime) {
    Engine::Transform& body = Transform();
    RotateAboutPivot(body, rotationPoint.Get(), targetRotation, rotationSpeed * deltaTime);
    if (Engine::Mathf::Angle(body.Rotation(), targetRotation) < 1.0f) {
        body.SetRotation(targetRotation);
        fixingRotation = false;
    }
}

void RopeController::FixedUpdate() {
    if (!Running()) return;
    if (health && health->Dead()) {
        Stop();
        return;
    }
    const float deltaTime = Engine::Time::FixedDeltaTime();
    if (animatorHandler->PullToRopeState().Running()) {
        StepSelfPull(deltaTime);
    } else if (animatorHandler->PullRopeState().Running() && !fakePullTimer.Running() && pullingBoneRigidbody &&
               ropeOuterPosition) {
        const glm::vec3 toHand = ropeOuterPosition->Position() - pullingBoneRigidbody->Transform().Position();
        if (glm::length(toHand) > 0.0f) pullingBoneRigidbody->SetVelocity(glm::normalize(toHand) * pullRopeSpeed);
    }
}

// Short pulls run at a steady 8 m/s; longer ones start at 50 m/s and slow to 8 m/s over distance / 7 seconds.
// The step never carries the head past the point, and a head already at the point does not move.
void RopeController::StepSelfPull(float deltaTime) {
    if (!headPosition) return;
    Engine::Transform& character = Transform();
    distance = glm::distance(headPosition->Position(), hit.point);
    if (distance <= 0.0f) return;
    // The distance is what is left, measured afresh. Testing t keeps a long pull in the slowing
    // branch after it comes within ShortPullDistance, where it would otherwise drop to
    // SlowPullSpeed at once.
    if (distance > 0.1f && distance < ShortPullDistance && t == 0.0f) {
        pullToRopeSpeed = SlowPullSpeed;
    } else {
        // With 28 m left and a 0.02 s step t grows by 0.005, with 14 m left by 0.01, so the
        // braking quickens toward the point. At t = 0.005 the speed is 50 - 42 * 0.005 = 49.79.
        t += ShortPullDistance / distance * deltaTime;
        pullToRopeSpeed = Engine::Mathf::Lerp(FastPullSpeed, SlowPullSpeed, t);
        // Despite its name this holds a point in the world, which SpeedParticlesManager looks at;
        // it is refreshed only while the pull is faster than ParticleSpeed.
        if (pullToRopeSpeed > ParticleSpeed) particleDir = hit.point;
    }
    // The head must land on the point, so the body aims at the point minus the head's offset. At
    // 50 m/s, 0.02 s and 10 m left the fraction is 0.1; at 8 m/s with 0.1 m left it would be 1.6
    // and is capped at 1.
    const glm::vec3 headOffset = headPosition->Position() - character.Position();
    const float fraction = std::min(pullToRopeSpeed * deltaTime / distance, 1.0f);
    character.SetPosition(glm::mix(character.Position(), hit.point - headOffset, fraction));
    if (_rigidbody) _rigidbody->SetVelocity(glm::vec3(0.0f));
}

void RopeController::Stop() {
    if (!Running()) return;
    // Read before the flags are cleared below, as it tells a self-pull, which needs a turn
    // afterwards, from dragging a body, which does not tilt the character.
    if (animatorHandler->PullToRope()) {
        fixingRotation = true;
        if (fixRotationAroundHead) {
            // The wall's normal points out of it, so its reversed horizontal part faces the wall:
            // (0.9, 0.2, 0) gives (-0.9, 0, 0). A purely vertical normal leaves the target
            // rotation as it was.
            const glm::vec3 inward{-hit.normal.x, 0.0f, -hit.normal.z};
            if (glm::length(inward) > 0.0f) targetRotation = Engine::Mathf::LookRotation(glm::normalize(inward), WorldUp);
            rotationPoint = headPosition.Get();
        } else {
            targetRotation = beforeRunRotation;
            rotationPoint = bodyCenter.Get();
        }
    }
    animatorHandler->SetPullToRope(false);
    animatorHandler->SetPullRope(false);
    if (lineRenderer) lineRenderer->SetEnabled(false);
    if (_rigidbody) _rigidbody->SetUseGravity(true);
    pullingBoneTransform = nullptr;
    pullingBoneRigidbody = nullptr;
    // Reset so that a fling's timer cannot end or stall the next pull.
    fakePullTimer.Stop();
}

}  // namespace App::Player
