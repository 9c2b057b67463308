#pragma once

#include <glm/glm.hpp>

#include "ai/AbstractAIScript.h"
#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/FrameCounter.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "vehicles/traffic/ai/CarNavigationRaycasts.h"
#include "vehicles/traffic/ai/StuckSensor.h"
#include "vehicles/traffic/ai/TargetMode.h"

namespace Engine {
class Rigidbody;
}

namespace App::Vehicles {

class IVehicleController;
class RoadSeeker;
class RoadSegment;
class SkidBrake;
class TrafficRoute;
class VehicleStuckManager;

// Drives an AI car straight to a target instead of along its lane: the job vehicles to a body, a fire or a
// container, a traffic car around an immobile obstacle to a point further on its lane. It steers by the angle
// to the target, avoids obstacles with its rays (keeping the side it chose to escape to), backs up when
// blocked or stuck, and for a target on the road tells its owner when the car is back near its lane.
class TargettingVehicleController : public AI::AbstractAIScript {
public:
    static constexpr float ForceControlInterval = 2.0f;
    static constexpr float SharpAngle = 30.0f;
    static constexpr float SlowAngle = 30.0f;
    static constexpr float CloseToRouteDistance = 5.0f;

    // What forward steering decided: the steering, and whether the car must slow down (trapped ahead and on
    // both sides).
    struct Steer {
        float steering = 0.0f;
        bool slowDown = false;
    };

    Engine::Event<> OnCloseToRoute;

    // Target speed towards a Default target (m/s).
    float expectedSpeed = 14.0f;
    // Target speed in sharp turns and for road targets; above it the car brakes for near obstacles.
    float slowSpeed = 6.0f;
    float reverseDuration = 2.5f;
    // Expected changes of the reverse steering per minute.
    float reverseSteerPerMinute = 30.0f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // A transform to follow (none clears the target), for the job vehicles.
    void SetTarget(Engine::Transform* targetTransform);
    // A point of the given kind. The route and segment are accepted for the callers' convenience; the car's
    // own seeker says where it is.
    void SetTarget(const glm::vec3& target, App::Vehicles::TargetMode targetMode, TrafficRoute* targetRoute,
                   RoadSegment* targetSegment);
    void ClearTarget();

    // A transform target destroyed since it was set counts as none: the car stops instead of heading for the
    // world's origin.
    bool HasTarget() const { return hasTarget && (!followsTransform || targetTransform); }
    Engine::Transform* TargetTransform() const { return targetTransform.Get(); }
    glm::vec3 Target() const { return target; }
    App::Vehicles::TargetMode TargetMode() const { return targetMode; }
    float EscapeDirection() const { return escapeDirection; }
    bool Reversing() const { return reverseTimer.InProgress(); }
    float ReverseSteering() const { return reverseHorizontalInput; }

    // Steering towards a signed angle (degrees, negative left) at forward speed, around what the front rays
    // see; remembers the escape side for the next step.
    Steer ForwardSteering(const NavigationRayReadings& rays, float angle, float speed);
    // Target speed for the unsigned angle to the aim point.
    float TargetSpeed(float absoluteAngle) const;

private:
    bool IsRoadTarget() const;
    void RefreshRoadTarget();
    void StartReversing();
    void CheckCloseToRoute();
    glm::vec3 SeekerReferencePosition() const;

    bool hasTarget = false;
    bool followsTransform = false;
    Engine::Ref<Engine::Transform> targetTransform;
    glm::vec3 target{0.0f};
    App::Vehicles::TargetMode targetMode = App::Vehicles::TargetMode::Default;

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<IVehicleController> vehicleController;
    Engine::Ref<CarNavigationRaycasts> raycasts;
    Engine::Ref<SkidBrake> skidBrake;
    Engine::Ref<RoadSeeker> roadSeeker;
    Engine::Ref<VehicleStuckManager> stuckManager;
    float lastVerticalInput = 999.0f;
    float lastHorizontalInput = 999.0f;
    float lastHandbrakeInput = 0.0f;
    float reverseHorizontalInput = 0.0f;
    float escapeDirection = 0.0f;
    DurationTimer forceControlTimer{true};
    DurationTimer reverseTimer{true};
    StuckSensor stuckSensor;
    FrameCounter updateSeekerCounter{12, 0};
};

}  // namespace App::Vehicles
