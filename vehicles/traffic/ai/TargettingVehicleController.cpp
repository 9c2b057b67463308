/*
 * Steers a car to a transform, a free point or a point on the road, feeling its way with five
 * front rays and one back ray. In each physics step FixedUpdate finds the signed angle to the aim
 * point, chooses pedals from the speed, and then either backs up for a set time or lets
 * ForwardSteering go around obstacles. A hold by the skid brake or a lacking target overrides the
 * pedals with full brake and handbrake. The reverse timer and the chosen escape side persist
 * between steps, so that the car finishes a manoeuvre it has begun.
 */
#include "vehicles/traffic/ai/TargettingVehicleController.h"

#include <algorithm>
#include <cmath>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicleInterfaces.h"
#include "vehicles/traffic/RoadSeeker.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/TrafficRoute.h"
#include "vehicles/traffic/ai/SkidBrake.h"
#include "vehicles/traffic/ai/VehicleStuckManager.h"

namespace App::Vehicles {

namespace {
constexpr float Throttle = 0.8f;
constexpr float SpeedTolerance = 0.3f;
constexpr float SteeringTolerance = 0.1f;
// Rays are recast at most this often at standstill, and at every use from FullRaySpeed on.
constexpr float StandingRayDelay = 1.2f;
constexpr float FullRaySpeed = 15.0f;
// Closer than this to the thing right ahead at a crawl, the car backs up.
constexpr float BlockedDistance = 1.2f;
constexpr float BlockedSpeed = 0.1f;
// Something closer than this right ahead makes the car steer around it.
constexpr float EscapeDistance = 2.5f;
// At speed the car brakes for what is this close ahead.
constexpr float FastBrakeDistance = 3.0f;
constexpr float SideTouchDistance = 0.4f;
// A side counts as free when its inner ray sees nothing within 4 m and its outer one nothing within 2 m.
constexpr float FreeInnerDistance = 4.0f;
constexpr float FreeOuterDistance = 2.0f;
constexpr float EscapeAngle = 25.0f;
constexpr float SqueezeDistance = 0.8f;
constexpr float SoftSideDistance = 1.5f;
constexpr float SoftSideSteering = 0.6f;
constexpr float FastReverseSpeed = -5.0f;
constexpr float FastReverseBrake = -0.3f;
// A road target closer ahead than this is moved on, RoadTargetLead ahead of the car.
constexpr float RoadTargetReach = 3.0f;
constexpr float RoadTargetLead = 5.0f;

bool SideFree(const NavigationRayReading& inner, const NavigationRayReading& outer) {
    // Farther hits still leave a side free: inner at 4.5 m and outer at 2.5 m pass, but an outer
    // hit at 1.5 m blocks the side however far the inner one is.
    const bool hit = inner.hit || outer.hit;
    return !hit || ((!inner.hit || inner.distance > FreeInnerDistance) && (!outer.hit || outer.distance > FreeOuterDistance));
}
}  // namespace

void TargettingVehicleController::OnCreate() {
    Engine::GameObject& root = ComponentsRoot().GameObject();
    _rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(root);
    vehicleController = CustomKestruneExtensions::GetComponentSafe<IVehicleController>(root);
    raycasts = CustomKestruneExtensions::GetComponentInChildrenSafe<CarNavigationRaycasts>(root, true);
    skidBrake = CustomKestruneExtensions::GetComponentSafe<SkidBrake>(*this);
    roadSeeker = CustomKestruneExtensions::GetComponentSafe<RoadSeeker>(*this);
    stuckManager = CustomKestruneExtensions::GetComponentSafe<VehicleStuckManager>(*this);
}

void TargettingVehicleController::OnEnable() {
    forceControlTimer.Run(ForceControlInterval);
    stuckSensor.Clear();
}

void TargettingVehicleController::OnDisable() {
    // The stuck manager is fed from FixedUpdate, so an immobile mark left at disabling would not
    // be updated from here any more.
    if (stuckManager) stuckManager->ClearImobile();
}

void TargettingVehicleController::SetTarget(Engine::Transform* value) {
    // Null leaves the car without a target and also puts the mode back to Default.
    hasTarget = value != nullptr;
    followsTransform = hasTarget;
    targetTransform = value;
    target = glm::vec3(0.0f);
    targetMode = App::Vehicles::TargetMode::Default;
}

void TargettingVehicleController::SetTarget(const glm::vec3& value, App::Vehicles::TargetMode mode, TrafficRoute*,
                                            RoadSegment*) {
    hasTarget = true;
    followsTransform = false;
    // FixedUpdate prefers the transform over the point, so an old one must go or the new point
    // would be ignored.
    targetTransform = nullptr;
    target = value;
    targetMode = mode;
    updateSeekerCounter.Reset();
}

void TargettingVehicleController::ClearTarget() {
    // The target mode stays as it was, unlike after SetTarget with null.
    targetTransform = nullptr;
    hasTarget = false;
    followsTransform = false;
    target = glm::vec3(0.0f);
}

bool TargettingVehicleController::IsRoadTarget() const {
    return targetMode == App::Vehicles::TargetMode::Road || targetMode == App::Vehicles::TargetMode::RoadPoint;
}

glm::vec3 TargettingVehicleController::SeekerReferencePosition() const {
    // Callers must have checked roadSeeker. Road distances are measured from this point, which may
    // differ from the car's root.
    return roadSeeker->referencePoint ? roadSeeker->referencePoint->Position() : roadSeeker->ComponentsRoot().Position();
}

float TargettingVehicleController::TargetSpeed(float absoluteAngle) const {
    // Either reason is enough for slowSpeed: a large angle to the target, or a road target at
    // whatever angle. The angle must come in without its sign.
    return absoluteAngle > SlowAngle || targetMode != App::Vehicles::TargetMode::Default ? slowSpeed : expectedSpeed;
}

void TargettingVehicleController::RefreshRoadTarget() {
    // The seeker is off in this mode, so it is advanced here, without touching the lane counters.
    roadSeeker->UpdateStates();
    const TrafficRoute* route = roadSeeker->Route();
    const RoadSegment* segment = roadSeeker->RoadSegment();
    if (!route || !segment) return;
    // A target already passed has a negative z and is moved on as well. One 4 m ahead is kept; at
    // 2.5 m it is replaced by a point 5 m ahead.
    if (route->GetRelativeDistance(*segment, target, SeekerReferencePosition()).z >= RoadTargetReach) return;
    TrafficRoute* forwardRoute = nullptr;
    RoadSegment* forwardSegment = nullptr;
    target = roadSeeker->GetForwardPosition(RoadTargetLead, forwardRoute, forwardSegment);
}

void TargettingVehicleController::StartReversing() {
    reverseTimer.Run(reverseDuration);
    // Reversing starts out straight; FixedUpdate may change the steering while the timer runs.
    reverseHorizontalInput = 0.0f;
}

void TargettingVehicleController::FixedUpdate() {
    if (!vehicleController || !_rigidbody || !raycasts) return;
    if (IsRoadTarget() && roadSeeker && updateSeekerCounter.Fetch()) RefreshRoadTarget();

    Engine::Transform& root = ComponentsRoot();
    const glm::vec3 aimPoint = targetTransform ? targetTransform->Position() : target;
    const glm::vec3 toAim = aimPoint - root.Position();
    float angle = Engine::Mathf::Angle(root.Forward(), toAim);
    // Mathf::Angle has no sign, so the side comes from the local x: a target 30 degrees to the
    // left gives -30.
    if (root.InverseTransformDirection(toAim).x < 0.0f) angle = -angle;

    const float targetSpeed = TargetSpeed(std::abs(angle));
    const float speed = root.InverseTransformDirection(_rigidbody->Velocity()).z;
    const float absoluteSpeed = std::abs(speed);
    const bool holding = skidBrake && skidBrake->IsBreaking();
    const bool released = holding || !HasTarget();

    // The faster the car, the fresher the rays: at 7.5 m/s the delay is 0.6 s.
    raycasts->SetDelay(Engine::Mathf::Lerp(StandingRayDelay, 0.0f, speed / FullRaySpeed));
    const NavigationRayReadings rays = raycasts->ReadFront();

    float vertical = std::abs(targetSpeed - speed) < SpeedTolerance || holding ? 0.0f : (speed < targetSpeed ? Throttle : 0.0f);
    // Throttle stops just below the target speed, but the brake waits until it is reached. With a
    // target of 6, a speed of 5 gives throttle, 5.8 coasts and 6.1 brakes fully.
    float brake = speed < targetSpeed ? 0.0f : -1.0f;

    if (speed < BlockedSpeed && !reverseTimer.InProgress() && rays.middle.hit && rays.middle.distance < BlockedDistance)
        StartReversing();
    // This catches a car that is held by something the front rays do not see; it backs up just as
    // if it were blocked.
    if (stuckSensor.Stuck()) {
        stuckSensor.Clear();
        StartReversing();
    }
    const bool reversing = reverseTimer.InProgress();
    // Time spent reversing must not count as being stuck, or the car could start a new reverse as
    // soon as this one ends.
    if (reversing)
        stuckSensor.Clear();
    else
        stuckSensor.Update(vertical, absoluteSpeed);

    float steering = 0.0f;
    if (reversing) {
        // The reverse steering changes now and then, to the left or straight: never to the right.
        if (Engine::Random::Value() < reverseSteerPerMinute / 60.0f * Engine::Time::FixedDeltaTime())
            reverseHorizontalInput = static_cast<float>(Engine::Random::Range(-1, 1));
        // An obstacle behind stops the car, but the reverse timer runs on, so it waits with the
        // brake on until the time is over. Without one, throttle is cut beyond 5 m/s backwards and
        // a light brake holds the speed down.
        if (raycasts->BackHit()) {
            vertical = 0.0f;
            brake = -1.0f;
        } else if (speed < FastReverseSpeed) {
            vertical = 0.0f;
            brake = FastReverseBrake;
        } else {
            vertical = -1.0f;
        }
        steering = reverseHorizontalInput;
    } else {
        // Called only while driving forward, because it updates escapeDirection; the side chosen
        // before a reverse is therefore still known after it.
        const Steer steer = ForwardSteering(rays, angle, speed);
        steering = steer.steering;
        const bool touching = rays.middle.hit || rays.left0.distance < SideTouchDistance ||
                              rays.right0.distance < SideTouchDistance;
        // Closeness looks at the middle ray alone, and a miss reads 999, so a touch at the side
        // does not brake by itself. Something 1 m ahead brakes at any speed, something 2.5 m ahead
        // only above slowSpeed.
        const bool close = rays.middle.distance < BlockedDistance ||
                           (rays.middle.distance < FastBrakeDistance && speed > slowSpeed);
        if (steer.slowDown || (touching && close)) {
            vertical = 0.0f;
            brake = -1.0f;
        }
    }

    // Reported after the overrides above, so a car that brakes for an obstacle is passed on with
    // zero throttle.
    if (stuckManager) stuckManager->UpdateStates(vertical, absoluteSpeed);

    const float handbrake = released ? 1.0f : 0.0f;
    // Steering is compared with the last value sent, not the last one computed, so slow changes
    // add up: after 0.00, a value of 0.06 is held back and 0.12 is sent.
    if (vertical != lastVerticalInput || std::abs(lastHorizontalInput - steering) > SteeringTolerance ||
        handbrake != lastHandbrakeInput || forceControlTimer.Done()) {
        lastVerticalInput = vertical;
        lastHorizontalInput = steering;
        lastHandbrakeInput = handbrake;
        vehicleController->Move(steering, vertical, released ? -1.0f : brake, handbrake);
        forceControlTimer.Run(ForceControlInterval);
    } else {
        vehicleController->SteerHelper();
    }

    // Comes last, so a handler that changes the target or the mode cannot disturb the step in
    // progress.
    CheckCloseToRoute();
}

void TargettingVehicleController::CheckCloseToRoute() {
    if (!OnCloseToRoute.HasHandlers() || !IsRoadTarget() || !roadSeeker) return;
    const TrafficRoute* route = roadSeeker->Route();
    const RoadSegment* segment = roadSeeker->RoadSegment();
    if (!route || !segment) return;
    const glm::vec3 reference = SeekerReferencePosition();
    // Only the sideways offset from the lane counts here; a RoadPoint target must also be near
    // itself. The event is raised again in each step for as long as this holds.
    if (std::abs(route->GetSegmentRemainDistance(*segment, reference).x) >= CloseToRouteDistance) return;
    if (targetMode == App::Vehicles::TargetMode::RoadPoint && glm::distance(reference, target) >= CloseToRouteDistance)
        return;
    OnCloseToRoute.Raise();
}

TargettingVehicleController::Steer TargettingVehicleController::ForwardSteering(const NavigationRayReadings& rays,
                                                                              float angle, float speed) {
    const NavigationRayReading& middle = rays.middle;
    const NavigationRayReading& left0 = rays.left0;
    const NavigationRayReading& left1 = rays.left1;
    const NavigationRayReading& right0 = rays.right0;
    const NavigationRayReading& right1 = rays.right1;

    if (middle.hit && middle.distance < EscapeDistance) {
        // Something right ahead: keep to the side already chosen while it stays free, else prefer the side
        // of the target, else whichever side is clear.
        const bool rightHit = right0.hit || right1.hit;
        const bool leftHit = left0.hit || left1.hit;
        const bool rightFree = SideFree(right0, right1);
        const bool leftFree = SideFree(left0, left1);
        Steer steer;
        // Sides without any hit are tried before those that are merely free. With no side chosen
        // yet, a target at 10 degrees and a right inner hit at 5 m, the right is free but not
        // empty, so a clear left wins.
        if (escapeDirection > 0.0f && rightFree) steer.steering = 1.0f;
        else if (escapeDirection < 0.0f && leftFree) steer.steering = -1.0f;
        else if (angle > 0.0f && !rightHit) steer.steering = 1.0f;
        else if (angle < 0.0f && !leftHit) steer.steering = -1.0f;
        else if (angle > -EscapeAngle && !rightHit) steer.steering = 1.0f;
        else if (angle < EscapeAngle && !leftHit) steer.steering = -1.0f;
        else if (angle > 0.0f && rightFree) steer.steering = 1.0f;
        else if (angle < 0.0f && leftFree) steer.steering = -1.0f;
        else if (angle > -EscapeAngle && rightFree) steer.steering = 1.0f;
        else if (rightFree) steer.steering = leftFree && angle < EscapeAngle ? -1.0f : 1.0f;
        else if (leftFree) steer.steering = -1.0f;
        else {
            // Trapped on both sides: squeeze towards the roomier one, if either has room at all.
            const float left = std::min(left0.distance, left1.distance);
            const float right = std::min(right0.distance, right1.distance);
            // A side needs more than 0.8 m: left 0.9 and right 0.7 steers left, while 0.7 and 0.6
            // keeps the wheels straight.
            steer.steering = right > left && right > SqueezeDistance ? 1.0f : (left > SqueezeDistance ? -1.0f : 0.0f);
            steer.slowDown = speed > slowSpeed;
        }
        // Remembered so that the car does not waver between two open sides from step to step; zero
        // leaves the next choice open.
        escapeDirection = steer.steering;
        return steer;
    }
    // Something on the left and at least one right ray clear: steer right, gently if the outer
    // left ray sees it beyond 1.5 m, else fully.
    if ((left0.hit || left1.hit) && !(right0.hit && right1.hit)) {
        escapeDirection = 1.0f;
        return {left1.hit && left1.distance > SoftSideDistance ? SoftSideSteering : 1.0f, false};
    }
    // With nothing seen, or with all four side rays hit, the car simply steers for the target. The
    // formula gives 0 straight ahead, 0.5 at half of SharpAngle and full right at SharpAngle.
    if ((!right0.hit && !right1.hit && !middle.hit) || (left0.hit && left1.hit)) {
        escapeDirection = 0.0f;
        return {Engine::Mathf::Lerp(-1.0f, 1.0f, (angle + SharpAngle) / SharpAngle * 0.5f), false};
    }
    // What remains is mostly an obstacle on the right. Something in the middle at 2.5 m or more
    // with both sides clear ends here too and is passed on the left.
    escapeDirection = -1.0f;
    return {right1.hit && right1.distance > SoftSideDistance ? -SoftSideSteering : -1.0f, false};
}

}  // namespace App::Vehicles
