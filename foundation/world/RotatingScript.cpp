#include "foundation/world/RotatingScript.h"

#include "platform/core/Transform.h"

namespace App {

// Without an axis there is nothing to turn about.
void RotatingScript::Update() {
    const glm::vec3 axis(xRotation, yRotation, zRotation);
    if (axis != glm::vec3(0.0f)) Transform().Rotate(axis, SpeedRotation);
}

}  // namespace App
