#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace App::AI {

// Swivels a gun part toward the virtual player within its mount's arc: at most 30 degrees up, 45 down and 30
// to either side of its mount's forward, keeping the roll it was built with.
class HelicopterAim : public Engine::Behaviour {
public:
    // Local Euler limits, degrees in 0..360: an angle past a limit is held at it.
    static constexpr float MaxPitchDown = 45.0f;
    static constexpr float MaxPitchUp = 330.0f;
    static constexpr float MaxYawRight = 30.0f;
    static constexpr float MaxYawLeft = 330.0f;

    Engine::Ref<Engine::Transform> virtualPlayerTransform;

    void OnCreate() override;
    void Update() override;

    // The last local Euler angles the part was given.
    const glm::vec3& Angles() const { return angles; }

private:
    glm::vec3 angles{0.0f};
    glm::vec3 initialEuler{0.0f};
};

}  // namespace App::AI
