#pragma once

#include <glm/glm.hpp>

#include "ai/AbstractAIScript.h"
#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/FrameCounter.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "vehicles/traffic/ai/StuckSensor.h"

namespace Engine {
class Rigidbody;
}

namespace App::Vehicles {

class AICarBoxSensor;
class IVehicleController;
class RoadSeeker;
class VehicleStuckManager;

// Drives an AI car along its lane in normal traffic: a target speed from the limits ahead and the right of
// way at the next crossing, braking for the car ahead, big heading errors and the obstacle box, steering back
// to the lane centre. A car with nothing to do falls asleep and then looks again only every 76th physics
// step; a car that is given throttle without moving reports itself through OnStuck.
class CurveVehicleController : public AI::AbstractAIScript {
public:
    static constexpr float MinSlowSpeedAngle = 40.0f;
    static constexpr float MinSlowSpeedRouteDistance = 2.5f;
    static constexpr float UpdateInterval = 2.0f;
    static constexpr float MaxStraightOffset = 0.35f;
    static constexpr float MaxStraightAngle = 1.5f;
    static constexpr float MinStraightAngle = 1.5f;
    static constexpr float MaxRouteOffset = 0.2f;
    static constexpr float NextVehicleSearchDistance = 30.0f;

    struct Pedals {
        float throttle = 0.0f;  // 0 to 1
        float brake = 0.0f;     // 0 (none) to -1 (full)
    };

    Engine::Event<> OnStuck;

    // Cruising speed asked of the seeker's limits (m/s).
    float expectedSpeed = 25.0f;
    // Above this forward speed the car brakes for near cars, big heading errors and big lane offsets (m/s).
    float slowSpeed = 6.0f;
    // Metres of remaining segment per m/s of speed change when slowing for a lower limit ahead.
    float speedChangeFactor = 0.5f;
    // Degrees of wanted heading per metre of lane offset.
    float targetAngleFactor = 30.0f;
    // Degrees of heading error that give full steering.
    float steerSmoothnes = 20.0f;
    // Below this speed steering is at full strength; above maxSteerAdjustSpeed at minSteerAdjustCoeff.
    float minSteerAdjustSpeed = 1.5f;
    float maxSteerAdjustSpeed = 25.0f;
    float minSteerAdjustCoeff = 0.2f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    bool Sleeping() const { return sleeping; }
    bool DrivingStraight() const { return drivingStraight; }
    Engine::Transform* NextVehicle() const { return nextVehicle.Get(); }

    // The driving rules, free of the scene so that each can be checked alone.
    // The speed to drive at with the limit here, the one to reach before the next segment and the metres
    // left on this one: slowing linearly towards a lower limit, stopping before a crossing it may not enter.
    float TargetSpeed(float limit, float nextLimit, float remainZ) const;
    // Heading (degrees) that brings the car back from a lane offset, at a steering strength.
    float AllowedHeading(float laneOffset, float strength) const;
    // Full strength at a crawl, minSteerAdjustCoeff at speed.
    float SteerStrength(float speed) const;
    float Steering(float headingError, float laneOffset, float speed) const;
    Pedals ChoosePedals(float speed, float targetSpeed, float nextVehicleDistance, float headingError,
                        float laneOffset, bool boxHit) const;

private:
    void FallAsleep();
    void WakeUp();
    void UpdateNextVehicle();
    float NextVehicleDistance() const;
    // Holds the car on the lane's heading in straight mode, keeping its pitch and roll.
    void AlignWithSegment();
    void UpdateVehicleController(float vertical, float horizontal, float brake);
    bool BoxHit() const;

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<IVehicleController> vehicleController;
    Engine::Ref<RoadSeeker> roadSeeker;
    Engine::Ref<VehicleStuckManager> stuckManager;
    Engine::Ref<AICarBoxSensor> boxSensor;
    float lastVerticalInput = 999.0f;
    float lastHorizontalInput = 999.0f;
    float lastBrakeInput = 0.0f;
    bool drivingStraight = false;
    DurationTimer controlUpdateTimer{true};
    DurationTimer preventStuckEventTimer;
    StuckSensor stuckSensor;
    Engine::Ref<Engine::Transform> nextVehicle;
    FrameCounter nextVehicleFrameCounter{40, 40};
    FrameCounter sleepCounter{75, 0};
    FrameCounter updateSeekerCounter{5, 5};
    bool sleeping = false;
};

}  // namespace App::Vehicles
