#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {
class Rigidbody;
}

namespace App::Player {

// The helicopter's motion, one physics step per Move: a push in its own frame (x sideways, y up, z forward)
// whatever its mass, a turn about its own vertical axis, and it is held level. It flies without gravity.
class HelicopterControls : public Engine::Behaviour {
public:
    // Units per second squared at full stick.
    float maxForce = 10.0f;
    // Degrees per second at a full turn axis.
    float maxTorque = 10.0f;

    void OnCreate() override;

    // `direction` longer than 1 pushes as hard as 1 (a diagonal stick is no faster).
    void Move(const glm::vec3& direction, float turn);

private:
    Engine::Ref<Engine::Rigidbody> _rigidbody;
};

}  // namespace App::Player
