#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace Engine

namespace App::AI {
class NavmeshWalker;
}

namespace App::Vehicles {
class VehicleHandleSensor;
class VehicleSensor;
}  // namespace App::Vehicles

namespace App::Player {

// Walks the player, without input, to the door handle of a car that stands in reach but cannot be entered
// from where the player is. The component stays disabled except during a walk.
class PlayerNavigator : public Engine::Behaviour {
public:
    static constexpr float PreventInterruptDuration = 0.5f;
    static constexpr float WalkTimeLimit = 20.0f;

    // The walk ended: handle reached, handle gone, or time out.
    Engine::Event<> OnReachTargetHandle;

    bool Navigating() const { return navigating; }

    void OnCreate() override;
    void Update() override;

    void NavigateToVehicle();
    void NavigateTo(Engine::Transform* target);
    // Ignored during the walk's first half second unless forced; raises nothing.
    void Interrupt(bool force);

private:
    bool navigating = false;
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<Engine::NavMeshObstacle> obstacle;
    Engine::Ref<AI::NavmeshWalker> walker;
    Engine::Ref<Vehicles::VehicleHandleSensor> vehicleHandleSensor;
    Engine::Ref<Vehicles::VehicleSensor> playerCarSensor;
    Engine::Ref<Engine::Transform> target;
    DurationTimer preventInterruptTimer;
    DurationTimer interruptTimer;
};

}  // namespace App::Player
