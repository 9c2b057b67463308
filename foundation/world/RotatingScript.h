#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace App {

// Turns its object by a fixed angle every frame about a local axis, so the speed follows the frame rate:
// props that only need to look busy.
class RotatingScript : public Engine::Behaviour {
public:
    float xRotation = 0.0f;
    float yRotation = 0.0f;
    float zRotation = 0.0f;
    // Degrees per frame.
    float SpeedRotation = 5.0f;

    void Update() override;
};

}  // namespace App
