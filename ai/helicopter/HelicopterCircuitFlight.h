#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Rigidbody;
class SplineFollower;
}  // namespace Engine

namespace App {
class Health;
}

namespace App::AI {

class HelicopterAI;

// Flies an enemy helicopter round its circuit: the path follower beside it carries it along the path, while
// this keeps it level and turns its nose toward the virtual player at `turnSpeed`, so that the nose gun's narrow
// arc finds him. Once its health is gone it lets go: the path and the guns stop and the kinematic body is handed
// to the physics, so that the crash can make it fall.
class HelicopterCircuitFlight : public Engine::Behaviour {
public:
    // Degrees per second.
    float turnSpeed = 90.0f;
    Engine::Ref<Engine::Transform> virtualPlayerTransform;

    void OnCreate() override;
    void Update() override;

private:
    void LetGo();

    Engine::Ref<Engine::SplineFollower> follower;
    Engine::Ref<Engine::Rigidbody> body;
    Engine::Ref<Health> health;
    Engine::Ref<HelicopterAI> fire;
};

}  // namespace App::AI
