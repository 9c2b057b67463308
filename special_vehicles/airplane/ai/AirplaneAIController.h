#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "special_vehicles/airplane/IAirplaneController.h"

namespace Engine {
class SplineFollower;
}

namespace App::Vehicles::Airplane::AI {

class AirTraffic;

// Flies an air-traffic airplane along its traffic's path through the path follower beside it. The path's
// control points carry what the airplane does there: user value 0's x is the nose's pitch in degrees, user
// value 1's z the share of the authored speed (0 or less: full speed); yaw and bank come from the path's own
// shape. The end of an open path is reported to the traffic once.
class AirplaneAIController : public Engine::Behaviour, public IAirplaneController {
public:
    using PathFinished = std::function<void(AirplaneAIController&)>;

    void Update() override;

    // Takes the follower, switched off, and its speed as the full speed.
    void Initialize();
    // Follows the traffic's path from its start, turned like the path's first control point.
    void Run(AirTraffic& traffic, PathFinished onPathFinished);
    void Pause(bool isPaused);
    // Forgets the traffic and stops reporting.
    void Clean();
    bool IsFinished() const { return GetIsFinished(); }

    bool SetOrientation() const;
    void SetSetOrientation(bool value);

    // IAirplaneController: the follower's speed as engine power and forward speed, 0 while it stands.
    bool IsActive() const override { return isRunning; }
    float EnginePower() const override { return CurrentSpeed(); }
    float MaxEnginePower() const override { return maxSpeed; }
    float ForwardSpeed() const override { return CurrentSpeed(); }
    float Throttle() const override;

    AirTraffic* Traffic() const { return path.Get(); }
    Engine::SplineFollower* Follower() const { return follower.Get(); }

private:
    bool GetIsFinished() const;
    float CurrentSpeed() const;
    void FinishPath();
    void ApplyAttitude();
    void ApplySpeed();

    Engine::Ref<Engine::SplineFollower> follower;
    Engine::Ref<AirTraffic> path;
    float maxSpeed = 0.0f;
    bool isRunning = false;
    PathFinished pathFinished;
};

}  // namespace App::Vehicles::Airplane::AI
