#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class SplinePath;
class Template;
}  // namespace Engine
namespace App::Player {
class PlayerModel;
}

namespace App::Vehicles::Airplane::AI {

class AirplaneAIController;
class BoundsValidator;

// One kind of flight the airport shows: it owns a flight path (the first path below it), the boxes that must
// be clear before it starts, and the AI airplane while it exists. The flight is over when the airplane ends
// its path; the airplane stays where it ended until the player is far enough not to see it go, and only then
// is the traffic finished and ready again.
class AirTraffic : public Engine::Behaviour {
public:
    using Finished = std::function<void(AirTraffic&)>;

    float airplaneDespawnDistance = 200.0f;

    void Update() override;

    // Once: finds the path, the player and the boxes; later calls do nothing.
    void Initalize(Finished finishedCallback);
    // No flight and no airplane of its own, and every box clear.
    bool IsReady();
    // Makes the airplane at the path's start and sends it along the path; false, with an error in the log and
    // nothing made, for a template without an AI airplane or a traffic without a path.
    bool Run(const Engine::Template& airplaneTemplate);
    // Ends the flight; with force the airplane also vanishes at once.
    void Stop(bool force);

    Engine::SplinePath* Spline() const { return spline.Get(); }
    bool IsRunning() const { return isRunning; }
    AirplaneAIController* Airplane() const { return airplane.Get(); }

    virtual bool IsFallback() const { return false; }
    virtual bool IsLoop() const { return false; }

protected:
    virtual void OnInitialize() {}
    virtual void OnRun() {}
    virtual void OnStop() {}
    virtual void OnUpdate(float deltaTime) {}
    virtual void OnAirplanePathFinished() { isRunning = false; }
    // Removes the finished airplane once the player is at least airplaneDespawnDistance from it.
    virtual void TryDespawnAirplane();

    void SetIsRunning(bool value) { isRunning = value; }
    // Distance from the player to the airplane; infinite without either.
    float PlayerDistanceToAirplane() const;

private:
    void RemoveAirplane();

    bool initialized = false;
    bool isRunning = false;
    int layerMask = 0;
    Engine::Ref<Engine::SplinePath> spline;
    Engine::Ref<AirplaneAIController> airplane;
    Player::PlayerModel* player = nullptr;
    std::vector<Engine::Ref<BoundsValidator>> validators;
    Finished finished;
};

}  // namespace App::Vehicles::Airplane::AI
