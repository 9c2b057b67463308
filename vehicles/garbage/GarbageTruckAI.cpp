/*
 * Works one container at a time, its state held by the current target and four timers. FixedUpdate
 * drives it: Search reserves an approach point and makes it the target, nearness swaps the target
 * to that point's finish, SteerAndAlign then takes the wheel, BeginLift starts the timed lift, and
 * BackOut reverses away until StopCollect returns the truck to traffic. The reservation in
 * actualAIPoint and the target in the targeting controller are separate, so a job is ended through
 * ResetParameters, which drops both.
 */
#include "vehicles/garbage/GarbageTruckAI.h"

#include <algorithm>

#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/CarController.h"
#include "vehicles/garbage/AIPointController.h"
#include "vehicles/garbage/ContainerDetectorController.h"
#include "vehicles/garbage/ContainerParameters.h"
#include "vehicles/garbage/GarbageSettings.h"
#include "vehicles/garbage/GarbageTruckManager.h"
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"
#include "vehicles/traffic/ai/ManualVehicleController.h"
#include "vehicles/traffic/ai/SkidBrake.h"
#include "vehicles/traffic/ai/TargettingVehicleController.h"

namespace App::Vehicles::Garbage {

using Settings = GarbageSettings;

namespace {
glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(Flat(a - b)); }
}  // namespace

void GarbageTruckAI::OnCreate() {
    using Lookup = CustomKestruneExtensions;
    modes = GetComponent<VehicleModesHandler>();
    aiModes = Lookup::GetComponentInChildrenSafe<AIVehicleModesHandler>(*this, true);
    manual = Lookup::GetComponentInChildrenSafe<ManualVehicleController>(*this, true);
    targeting = Lookup::GetComponentInChildrenSafe<TargettingVehicleController>(*this, true);
    car = GetComponent<CarController>();
    skidBrake = Lookup::GetComponentInChildrenSafe<SkidBrake>(*this, true);
    manager = GetComponent<GarbageTruckManager>();
    detector = Lookup::GetComponentInChildrenSafe<ContainerDetectorController>(*this, true);
    // The normal speed is read once here, before the first approach lowers m_Topspeed;
    // ResetParameters restores it.
    if (car) defaultTopSpeed = car->m_Topspeed;
    for (Engine::GameObject* found : ServiceLocator::GetGameObjects(Tags::Dumpster))
        if (found->Name() == Settings::AiPointName) containers.emplace_back(found);
    searchTimer.Run(Settings::AiCheckDumpsterDelay);
}

void GarbageTruckAI::Start() { Search(); }

// A truck removed while it works a container leaves the container free for the others.
void GarbageTruckAI::OnDestroy() { ReleasePoint(); }

// The pointer is cleared together with the flag, so a second call cannot free a point that another
// truck has reserved since.
void GarbageTruckAI::ReleasePoint() {
    if (actualAIPoint) actualAIPoint->SetIsFull(false);
    actualAIPoint = nullptr;
}

Engine::Transform* GarbageTruckAI::Target() const { return targeting ? targeting->TargetTransform() : nullptr; }

// Keeps the driving mode in step with the target. Clearing the target turns only Target mode into
// Common, so a truck under manual inputs stays in Manual and can go on reversing; a new target
// brings in Target mode from either of the others.
void GarbageTruckAI::SetTarget(Engine::Transform* target) {
    if (targeting) targeting->SetTarget(target);
    if (!aiModes) return;
    if (!target) {
        if (aiModes->Mode() == AIVehicleMode::Target) aiModes->SetMode(AIVehicleMode::Common);
    } else if (aiModes->Mode() != AIVehicleMode::Target) {
        aiModes->SetMode(AIVehicleMode::Target);
    }
}

void GarbageTruckAI::FixedUpdate() {
    // Handed to the player, or left standing, the truck works no container: what it reserved is freed, or the
    // point would stay closed to the job and to the other trucks for good.
    if (!modes || modes->Mode() != VehicleMode::AI) {
        ResetParameters();
        // The search stopped when the truck took its target; back in the AI's hands it looks again.
        if (!searchTimer.Running()) searchTimer.Run(Settings::AiCheckDumpsterDelay);
        return;
    }

    if (searchTimer.Done()) {
        searchTimer.Run(Settings::AiCheckDumpsterDelay);
        // A target already taken in Start skips the search at the first expiry, but still leads to
        // the brake and the lowered pitchfork below.
        if (!Target()) Search();
        if (!Target()) {
            searchTimer.Run(Settings::AiCheckDumpsterDelay);
        } else {
            if (skidBrake) skidBrake->ForceBrake(Settings::AiBrakeDelay);
            if (manager) manager->LiftDown();
            searchTimer.Stop();
        }
    }
    // Too long without reaching the lift: the attempt is dropped. A running lift is left to
    // finish, since liftingTimer brings its own back-out.
    if (giveUpTimer.Done() && !liftingTimer.Running() && Target()) BackOut();
    if (!Target()) {
        // A back-out far from any container's trigger has no trigger exit to end it: it ends by itself.
        if (collecting && reversingTimer.Done()) StopCollect();
        return;
    }

    if (reversingTimer.Done()) reversingTimer.Stop();
    if (liftingTimer.Done()) {
        BackOut();
        return;
    }
    const float d = HorizontalDistance(Target()->Position(), Transform().Position());
    if (actualAIPoint && Target() == actualAIPoint->finish.Get() && canMove) SteerAndAlign(d);
    // Hands over from the approach point to its finish. The approach point must be a direct child
    // of the container here.
    if (d <= Settings::DistanceBetweenAiAndAiPoint && Target() && Target()->GameObject().Name() == Settings::AiPointName &&
        Target()->Parent() && Target()->Parent()->GameObject().GetComponent<ContainerParameters>() && actualAIPoint &&
        !liftingTimer.Running() && actualAIPoint->finish) {
        SetTarget(actualAIPoint->finish.Get());
        SetTopSpeed(Settings::AiMaxSpeedToDumpster);
        if (skidBrake) skidBrake->ForceBrake(Settings::AiBrakeDelay);
    }
}

// Close to the finish point: back to the approach point when the truck came in from behind or the side, then
// the manoeuvre, and the lift once the container stands at the pitchfork.
void GarbageTruckAI::SteerAndAlign(float d) {
    const glm::vec3 truck = Transform().Position();
    const glm::vec3 finish = actualAIPoint->finish->Position();
    // A checkpoint as near to the truck as the finish, or nearer, means a wrong approach: 3 from
    // virtualBack and 5 from the finish sends the truck back to the approach point. The target
    // then bears that point's name, so the remaining checks do nothing.
    const auto backToApproach = [&](const Engine::Ref<Engine::Transform>& checkpoint) {
        if (checkpoint && Target() && Target()->GameObject().Name() != Settings::AiPointName &&
            glm::distance(truck, checkpoint->Position()) <= glm::distance(truck, finish))
            SetTarget(&actualAIPoint->Transform());
    };
    backToApproach(actualAIPoint->virtualBack);
    if (d <= Settings::AiDistanceForReversing) backToApproach(actualAIPoint->virtualLeft);
    if (d <= Settings::AiDistanceForReversing) backToApproach(actualAIPoint->virtualRight);
    // The target may just have become the approach point; the angle is then measured to that one,
    // and Steer returns without driving.
    if (Target() && AngleToTarget() <= Settings::AngleToleranceToVirtualMove) {
        Steer();
        Align();
    }
    if (d <= Settings::DistanceBetweenAiAndDumpster && detector && detector->ActualContainer() && !liftingTimer.Running())
        BeginLift();
}

float GarbageTruckAI::AngleToTarget() const {
    return Engine::Mathf::Angle(Flat(Target()->Position() - Transform().Position()), Flat(Transform().Forward()));
}

// Beyond AiDistanceForReversing the truck drives forward and turns towards the finish unless it is
// already within the angle tolerance. Nearer, it goes straight in when lined up and backs away
// when not; the timer holds that reverse over the following steps, so the direction does not flip
// from step to step.
void GarbageTruckAI::Steer() {
    if (!actualAIPoint || Target() != actualAIPoint->finish.Get() || liftingTimer.Running()) return;
    const glm::vec3 toTarget = Flat(Target()->Position() - Transform().Position());
    const float a = AngleToTarget();
    const float s = Engine::Mathf::SignedAngle(toTarget, Flat(Transform().Forward()), {0.0f, 1.0f, 0.0f}) < 0.0f ? 1.0f : -1.0f;
    const float m = car && car->MaxSteer() > 0.0f ? car->MaxSteer() : 1.0f;
    // Steering grows with the angle up to full lock: with a MaxSteer of 30, an angle of 15 gives
    // 0.5 and 60 gives 1. The fallback of 1 above keeps the division valid when there is no car or
    // no steering limit.
    const float k = std::min(a, m) / m;
    if (reversingTimer.Running()) {
        Drive(-1.0f, -k);
    } else if (glm::length(toTarget) <= Settings::AiDistanceForReversing) {
        if (a > Settings::AiDumpsterAngleTolerance) {
            Drive(-1.0f, -k);
            reversingTimer.Run(Settings::AiReversingDelay);
        } else {
            Drive(1.0f, 0.0f);
        }
    } else {
        Drive(1.0f, a > Settings::AiDumpsterAngleTolerance ? s * k : 0.0f);
    }
}

// The last fine pull into line: sideways onto the target's axis and turned towards it, at a slow rate.
void GarbageTruckAI::Align() {
    Engine::Transform* target = Target();
    const float step = Engine::Time::FixedDeltaTime();
    glm::vec3 local = target->InverseTransformPoint(Transform().Position());
    // In the target's own space x is the sideways offset from its axis: 0.30 with a step of 0.01
    // becomes 0.29, while the distance along the axis stays the same.
    local.x = Engine::Mathf::MoveTowards(local.x, 0.0f, Settings::AiMaxMovementSpeedToDumpster * step);
    const glm::vec3 position = target->TransformPoint(local);
    glm::quat rotation = Transform().Rotation();
    const glm::vec3 look = Flat(target->Position() - position);
    // Standing on the target leaves no direction to look in, so the rotation is kept.
    if (glm::length(look) > 1e-3f)
        rotation = Engine::Mathf::RotateTowards(rotation, Engine::Mathf::LookRotation(look),
                                                Settings::AiMaxRotateSpeedToDumpster * step);
    Transform().SetPositionAndRotation(position, rotation);
}

void GarbageTruckAI::BeginLift() {
    if (skidBrake) skidBrake->ForceBrake(Settings::AiLiftingDelay);
    // The container must be set before Collect, which takes the one the detector holds.
    if (Target() && Target()->Parent())
        detector->SetActualContainer(Target()->Parent()->GameObject().GetComponent<ContainerParameters>());
    if (manager) manager->Collect();
    liftingTimer.Run(Settings::AiLiftingDelay);
    Stand();
    collecting = true;
    // Keeps SteerAndAlign from driving during the lift; BackOut allows it again.
    canMove = false;
}

void GarbageTruckAI::BackOut() {
    // Comes first because it clears collecting. The lines below then set up a truck without a
    // target that is still reversing, a state StopCollect ends on leaving the trigger or when
    // reversingTimer runs out.
    ResetParameters();
    collecting = true;
    canMove = true;
    Reverse();
    reversingTimer.Run(Settings::AiReversingDelay);
}

void GarbageTruckAI::CheckDistanceAndRotation() {
    if (Target() && AngleToTarget() > Settings::DumpsterAngleTolerance) {
        Reverse();
        reversingTimer.Run(Settings::AiReversingDelay);
    }
}

void GarbageTruckAI::StopCollect() {
    // A truck that leaves a trigger before any lift or back-out has begun keeps its target.
    if (!collecting) return;
    if (manual) {
        manual->SetVerticalInput(0.0f);
        manual->SetHorizontalInput(0.0f);
    }
    // ResetParameters turns only Target mode into Common, so Manual has to become Target first;
    // otherwise the truck would stay under manual inputs with nothing steering it.
    if (aiModes && aiModes->Mode() == AIVehicleMode::Manual) aiModes->SetMode(AIVehicleMode::Target);
    reversingTimer.Stop();
    ResetParameters();
    if (manager) manager->LiftUp();
    searchTimer.Run(Settings::AiCheckDumpsterDelay);
}

// Also frees the reserved point: a point kept reserved by a truck that no longer works it would never be
// chosen again, by the AI or by the player's job.
void GarbageTruckAI::ResetParameters() {
    SetTopSpeed(defaultTopSpeed);
    collecting = false;
    liftingTimer.Stop();
    giveUpTimer.Stop();
    ReleasePoint();
    SetTarget(nullptr);
}

void GarbageTruckAI::Search() {
    AIPointController* chosen = nullptr;
    for (const auto& object : containers) {
        if (!object || !object->ActiveInHierarchy()) continue;
        if (glm::distance(object->Transform().Position(), Transform().Position()) > Settings::AiCheckDistance) continue;
        auto* container = CustomKestruneExtensions::GetComponentInParents<ContainerParameters>(*object);
        auto* point = object->GetComponent<AIPointController>();
        // The two IsFull calls differ: on the point it is the reservation flag set below, on the
        // container it tells whether there is something to collect.
        if (!container || !point || point->IsFull() || !container->IsFull() || container->PhysicActivated()) continue;
        // The last qualifying point in the list is the one taken; only it is reserved.
        chosen = point;
    }
    if (!chosen) return;
    chosen->SetIsFull(true);
    actualAIPoint = chosen;
    SetTarget(&chosen->Transform());
    giveUpTimer.Run(Settings::AiActionCollectDelay);
}

void GarbageTruckAI::Reverse() { Drive(-1.0f, 0.0f); }

void GarbageTruckAI::Stand() { Drive(0.0f, 0.0f); }

void GarbageTruckAI::Drive(float vertical, float horizontal) {
    // The mode is set on a change only, since Steer can come through here on each physics step.
    if (aiModes && aiModes->Mode() != AIVehicleMode::Manual) aiModes->SetMode(AIVehicleMode::Manual);
    if (!manual) return;
    manual->SetVerticalInput(vertical);
    manual->SetHorizontalInput(horizontal);
}

void GarbageTruckAI::SetTopSpeed(float value) {
    if (car) car->m_Topspeed = value;
}

}  // namespace App::Vehicles::Garbage
