/*
 * Turns the car's place on its lane into throttle, brake and steering, one physics step at a time.
 * FixedUpdate takes the remaining segment from the road seeker, derives a target speed, then
 * settles whether the car sleeps, is stuck or drives. A driving car gets its pedals and steering
 * from the const rule methods, and they go out through UpdateVehicleController only when they
 * changed enough or are due again. The sleep flag, the straight-driving flag and the last sent
 * inputs carry over from step to step.
 */
#include "vehicles/traffic/ai/CurveVehicleController.h"

#include <cmath>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicleInterfaces.h"
#include "vehicles/traffic/RoadSeeker.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/TrafficRoute.h"
#include "vehicles/traffic/ai/AICarBoxSensor.h"
#include "vehicles/traffic/ai/VehicleStuckManager.h"

namespace App::Vehicles {

namespace {
constexpr float NoNextVehicle = 999.0f;
constexpr float StandingSpeed = 0.01f;
constexpr float WakeUpSpeed = 0.05f;
constexpr float SpeedTolerance = 0.3f;
constexpr float SteeringTolerance = 0.08f;
constexpr float NearVehicleDistance = 20.0f;
constexpr float PreventStuckEventDuration = 2.0f;
constexpr float MaxAllowedHeading = 80.0f;
constexpr float Throttle = 0.8f;
constexpr float SoftBrake = -0.4f;
}  // namespace

void CurveVehicleController::OnCreate() {
    Engine::GameObject& root = ComponentsRoot().GameObject();
    _rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(root);
    vehicleController = CustomKestruneExtensions::GetComponentSafe<IVehicleController>(root);
    roadSeeker = CustomKestruneExtensions::GetComponentSafe<RoadSeeker>(*this);
    stuckManager = CustomKestruneExtensions::GetComponentSafe<VehicleStuckManager>(*this);
    boxSensor = root.GetComponentInChildren<AICarBoxSensor>(true);
}

void CurveVehicleController::OnEnable() {
    // Zero length instead of UpdateInterval lets the first command go out without waiting, while
    // stuck reports are held back for two seconds after each enabling.
    controlUpdateTimer.Run(0.0f);
    preventStuckEventTimer.Run(PreventStuckEventDuration);
    stuckSensor.Clear();
    updateSeekerCounter.PrepareToTrueFetch();
}

void CurveVehicleController::OnDisable() {
    // Takes back the sleeping mark in the stuck manager, which would otherwise outlast this
    // driver.
    if (sleeping) WakeUp();
}

bool CurveVehicleController::BoxHit() const { return boxSensor && boxSensor->Hit(); }

void CurveVehicleController::FixedUpdate() {
    // A car not yet placed on a lane has nothing to follow; the spawner connects it.
    if (!roadSeeker || !roadSeeker->Route() || !roadSeeker->RoadSegment() || !vehicleController || !_rigidbody)
        return;
    if (sleeping && !sleepCounter.Fetch()) return;

    Engine::Transform& root = ComponentsRoot();
    // Forward speed is signed, negative when rolling back; the standing and stuck checks use its
    // absolute value.
    const float speed = root.InverseTransformDirection(_rigidbody->Velocity()).z;
    const float absoluteSpeed = std::abs(speed);

    glm::vec3 remain = roadSeeker->GetSegmentRemainDistance();
    // A negative z means the segment's end has been passed, so the seeker advances at once instead
    // of waiting for its counter. A sleeping car that gets this far refreshes too, because it has
    // skipped many steps.
    if (updateSeekerCounter.Fetch() || remain.z < 0.0f || sleeping) remain = roadSeeker->UpdateStates(remain);
    const float target = TargetSpeed(roadSeeker->GetTresholdSpeed(expectedSpeed),
                                     roadSeeker->GetNextTresholdSpeed(expectedSpeed), remain.z);
    const bool boxHit = BoxHit();

    // Minus one marks the distance as not measured yet, so the sleeping branch can hand its value
    // on and spare a second measurement.
    float nextVehicleDistance = -1.0f;
    if (sleeping) {
        // A sleeping car moving faster than 0.05 m/s has been pushed and wakes without further
        // questions. The limit lies above the 0.01 m/s for falling asleep, so tiny jitter does not
        // wake it.
        if (absoluteSpeed <= WakeUpSpeed) {
            UpdateNextVehicle();
            nextVehicleFrameCounter.Reset();
            nextVehicleDistance = NextVehicleDistance();
            if (target == 0.0f || boxHit) {
                if (stuckManager) stuckManager->MarkSleeping();
                return;
            }
        }
        WakeUp();
    } else {
        if (absoluteSpeed < StandingSpeed && (target == 0.0f || boxHit)) {
            FallAsleep();
            return;
        }
        if (!preventStuckEventTimer.InProgress() && stuckSensor.Stuck()) {
            // Cleared before the event, so the next report needs a full new stuck period. No
            // command is sent in this step.
            stuckSensor.Clear();
            OnStuck.Raise();
            return;
        }
    }

    if (nextVehicleFrameCounter.Fetch()) UpdateNextVehicle();
    if (nextVehicleDistance < 0.0f) nextVehicleDistance = NextVehicleDistance();

    const float headingError = roadSeeker->GetDistanceAngle(root.Forward());
    const Pedals pedals = ChoosePedals(speed, target, nextVehicleDistance, headingError, remain.x, boxHit);

    float steering = 0.0f;
    bool forceSend = false;
    if (drivingStraight) {
        if (std::abs(remain.x) > MaxStraightOffset || std::abs(headingError) > MaxStraightAngle) {
            drivingStraight = false;
            // Straight mode wrote the yaw directly and left SteerHelper out, so the controller's
            // old rotation is updated before the helper runs again below. This step still sends
            // zero steering; Steering takes over from the next one.
            vehicleController->UpdateOldRotation();
        } else if (std::abs(headingError) < MaxStraightAngle) {
            AlignWithSegment();
        }
    } else if (std::abs(headingError) < MinStraightAngle && std::abs(remain.x) < MaxStraightOffset) {
        drivingStraight = true;
        AlignWithSegment();
        // Without forcing, a last steering of 0.05 would stay in effect, since its difference from
        // zero is within SteeringTolerance.
        forceSend = true;
    } else {
        steering = Steering(headingError, remain.x, speed);
    }

    stuckSensor.Update(pedals.throttle, absoluteSpeed);

    // Pedals are compared exactly because they take only a few fixed values; steering varies
    // continuously and needs a tolerance.
    if (forceSend || vehicleController->MoveEachFrame() || pedals.throttle != lastVerticalInput ||
        pedals.brake != lastBrakeInput || std::abs(lastHorizontalInput - steering) > SteeringTolerance ||
        controlUpdateTimer.Done())
        UpdateVehicleController(pedals.throttle, steering, pedals.brake);
    if (!drivingStraight) vehicleController->SteerHelper();
}

// Slows by speedChangeFactor m/s per metre left: with limits 14 and then 6 and a factor of 0.5, 10
// m before the end gives 6 + 5 = 11, and from 16 m outwards the full 14. A higher limit ahead is
// ignored until its segment is reached.
float CurveVehicleController::TargetSpeed(float limit, float nextLimit, float remainZ) const {
    if (limit <= nextLimit) return limit;
    const float slowed = Engine::Mathf::Clamp(nextLimit + speedChangeFactor * remainZ, nextLimit, limit);
    // Below walking pace the car stops at the segment's end instead of creeping over it.
    if (slowed < 1.0f) return remainZ < 1.0f ? 0.0f : 1.0f;
    return slowed;
}

// Only the offset beyond MaxRouteOffset counts, so the wanted heading grows from zero without a
// jump. With the default factor and full strength, an offset of 1.2 m gives -30 degrees, and 3.2 m
// would give -90 but is held at -80.
float CurveVehicleController::AllowedHeading(float laneOffset, float strength) const {
    if (std::abs(laneOffset) < MaxRouteOffset) return 0.0f;
    const float beyondTolerance = laneOffset - MaxRouteOffset * (laneOffset > 0.0f ? 1.0f : -1.0f);
    return Engine::Mathf::Clamp(-targetAngleFactor * beyondTolerance * strength, -MaxAllowedHeading,
                                MaxAllowedHeading);
}

// With the defaults, 13.25 m/s lies halfway between the two speeds and gives 0.6.
float CurveVehicleController::SteerStrength(float speed) const {
    if (speed > maxSteerAdjustSpeed) return minSteerAdjustCoeff;
    if (speed <= minSteerAdjustSpeed) return 1.0f;
    return Engine::Mathf::Lerp(minSteerAdjustCoeff, 1.0f,
                               (maxSteerAdjustSpeed - speed) / (maxSteerAdjustSpeed - minSteerAdjustSpeed));
}

// Positive steering raises the heading error towards the allowed heading. At a crawl with an
// offset of 0.6 m and no heading error, the allowed heading is -12 degrees and the steering -12 /
// 20 = -0.6.
float CurveVehicleController::Steering(float headingError, float laneOffset, float speed) const {
    const float strength = SteerStrength(speed);
    const float allowed = AllowedHeading(laneOffset, strength);
    if (headingError < allowed) return strength * Engine::Mathf::Lerp(0.0f, 1.0f, (allowed - headingError) / steerSmoothnes);
    if (headingError > allowed) return strength * Engine::Mathf::Lerp(0.0f, -1.0f, (headingError - allowed) / steerSmoothnes);
    return 0.0f;
}

CurveVehicleController::Pedals CurveVehicleController::ChoosePedals(float speed, float targetSpeed,
                                                                    float nextVehicleDistance, float headingError,
                                                                    float laneOffset, bool boxHit) const {
    // Reasons for care brake fully only above slowSpeed, so a car at 5 m/s may still close up on
    // the one ahead; a box hit brakes at any speed. Otherwise, with a target of 10, the car coasts
    // at 9.8, gets throttle at 9.5 and soft brake at 11.
    const bool needsCare = nextVehicleDistance < NearVehicleDistance || std::abs(headingError) > MinSlowSpeedAngle ||
                           std::abs(laneOffset) > MinSlowSpeedRouteDistance;
    if ((needsCare && speed > slowSpeed) || boxHit) return {0.0f, -1.0f};
    if (std::abs(targetSpeed - speed) < SpeedTolerance) return {0.0f, 0.0f};
    if (speed < targetSpeed) return {Throttle, 0.0f};
    return {0.0f, SoftBrake};
}

void CurveVehicleController::FallAsleep() {
    sleepCounter.Reset();
    sleeping = true;
    stuckSensor.Clear();
    if (stuckManager) stuckManager->MarkSleeping();
    // The full brake has to be sent now, because the skipped steps that follow send nothing and
    // the car must stay where it is.
    UpdateVehicleController(0.0f, 0.0f, -1.0f);
}

void CurveVehicleController::WakeUp() {
    sleeping = false;
    if (stuckManager) stuckManager->MarkWakeUp();
}

void CurveVehicleController::UpdateNextVehicle() {
    RoadSeeker* nextSeeker = nullptr;
    nextVehicle = roadSeeker->GetNextVehicle(nextSeeker);
    // Only the first car of a queue counts as waiting at a crossing.
    const bool queued = sleeping && nextSeeker && nextSeeker->RoadSegment() == roadSeeker->RoadSegment();
    // A car that is awake gets its reservation enabled here whatever is ahead of it.
    roadSeeker->EnableRouteReservation(!queued);
}

float CurveVehicleController::NextVehicleDistance() const {
    // Far beyond NearVehicleDistance, so an empty lane gives no reason to brake.
    if (!nextVehicle) return NoNextVehicle;
    return glm::distance(nextVehicle->Position(), ComponentsRoot().Position());
}

void CurveVehicleController::AlignWithSegment() {
    const RoadSegment* segment = roadSeeker->RoadSegment();
    const TrafficRoute* route = roadSeeker->Route();
    // On a route that is not positive the car faces against the segment: a segment yaw of 90
    // becomes 270.
    const float yaw = segment->Transform().EulerAngles().y + (route->IsPositive() ? 0.0f : 180.0f);
    Engine::Transform& root = ComponentsRoot();
    const glm::vec3 euler = root.EulerAngles();
    root.SetEulerAngles({euler.x, yaw, euler.z});
}

void CurveVehicleController::UpdateVehicleController(float vertical, float horizontal, float brake) {
    // Stored together with the sending, so FixedUpdate compares against what the car really got
    // last.
    lastVerticalInput = vertical;
    lastHorizontalInput = horizontal;
    lastBrakeInput = brake;
    vehicleController->Move(horizontal, vertical, brake, 0.0f);
    controlUpdateTimer.Run(UpdateInterval);
}

}  // namespace App::Vehicles
