#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace App {

// Spins its object about its own axes while enabled: a wheel, a rotor, a propeller. Each frame it turns by
// axis × rate × frame time degrees.
class RotateObject : public Engine::Behaviour {
public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float rate = 0.0f;

    void Update() override;
};

// The same behaviour under the other name the scenes use.
using Rotate = RotateObject;

}  // namespace App
