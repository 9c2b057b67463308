#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/rendering/Bounds.h"

namespace Engine {
class Collider;
}

namespace App::Vehicles::Airplane::AI {

// A box that must be clear before its air traffic may start, such as the runway or the gate the airplane
// stands at: a parked car there keeps the traffic from flying into it.
class BoundsValidator : public Engine::Behaviour {
public:
    // Relative to the validator: the centre is added to its position unrotated, the box turns with it.
    Engine::Bounds bounds{glm::vec3(0.0f), glm::vec3(1.0f)};
    // For the scene editor.
    glm::vec4 color{0.0f, 1.0f, 0.0f, 1.0f};

    // No solid collider of the mask overlaps the box.
    bool Validate(int layerMask);
    // For the scene-building tools, while the validator is selected.
    void OnDrawGizmosSelected() const;

private:
    std::array<Engine::Collider*, 10> colliders{};
};

}  // namespace App::Vehicles::Airplane::AI
