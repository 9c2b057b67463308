/*
 * Each frame the agent's desired speed and the change of heading since the last frame become a
 * wheel speed and a handlebar angle for the animator. Paralysis comes first in Update: while it
 * lasts, neither destination nor steering is touched. The base class chooses the targets and owns
 * both the agent and the paralysis timer.
 */
#include "special_vehicles/street/AIBicycleController.h"

#include <algorithm>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "special_vehicles/street/BicycleAnimator.h"

namespace App::SpecialVehicles {

namespace {
// The handlebar follows the turning rate at this share, within +-30 degrees.
constexpr float SteerPerTurnRate = 0.5f;
constexpr float MaxSteerAngle = 30.0f;
}  // namespace

void AIBicycleController::OnCreate() {
    AIStreetVehicleController::OnCreate();
    bicycleAnimator = CustomKestruneExtensions::GetComponentSafe<BicycleAnimator>(GameObject());
}

void AIBicycleController::OnEnable() {
    // The first frame compares with the heading at enabling, so the handlebar does not jump.
    lastYAngle = Transform().EulerAngles().y;
    AIStreetVehicleController::OnEnable();
}

void AIBicycleController::OnDisable() {
    AIStreetVehicleController::OnDisable();
    // Update no longer feeds the animator once disabled, so the wheels would keep their last rate.
    StopWheels();
}

void AIBicycleController::StopWheels() {
    if (BicycleAnimator* wheels = bicycleAnimator.Get()) wheels->SetSpeed(0.0f, 0.0f);
}

void AIBicycleController::Paralyze(float duration) {
    AIStreetVehicleController::Paralyze(duration);
    if (Engine::NavMeshAgent* navigation = Agent()) navigation->SetIsStopped(true);
    StopWheels();
}

void AIBicycleController::Update() {
    DurationTimer& paralysis = ParalyzeTimer();
    if (paralysis.Done()) {
        // Stopping the finished timer lets the agent be released once, not on every later frame.
        paralysis.Stop();
        if (Engine::NavMeshAgent* navigation = Agent()) navigation->SetIsStopped(false);
    }
    if (paralysis.InProgress()) return;
    UpdateDestination();

    const float dt = Engine::Time::DeltaTime();
    // The turning rate below divides by dt.
    if (dt <= 0.0f) return;
    // The heading as the rotation reads it, not unwrapped.
    const float heading = Transform().EulerAngles().y;
    // A turn of 40 degrees per second asks for 20 degrees of handlebar; 80 would ask for 40 and is
    // held at 30.
    float steer = std::clamp((heading - lastYAngle) / dt * SteerPerTurnRate, -MaxSteerAngle, MaxSteerAngle);
    // Limits the change from the last angle: at dt 0.02 the handlebar moves at most 2 degrees this
    // frame.
    steer = std::clamp(steer, lastSteerAngle - SteerSpeed * dt, lastSteerAngle + SteerSpeed * dt);
    lastSteerAngle = steer;
    lastYAngle = heading;
    const Engine::NavMeshAgent* navigation = Agent();
    if (BicycleAnimator* wheels = bicycleAnimator.Get())
        wheels->SetSpeed(navigation ? glm::length(navigation->DesiredVelocity()) : 0.0f, steer);
}

}  // namespace App::SpecialVehicles
