#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/rendering/Bounds.h"

namespace App::Util {

// The playable area of a scene: a box in the space of the component's transform that aircraft must not
// leave.
class SceneBorders : public Engine::Behaviour {
public:
    struct Borders {
        Engine::Bounds Bounds;
        // The scene-building tools draw the box in this colour; a transparent one hides it.
        glm::vec4 Color{0.0f};
    };

    Borders borders;

    const Engine::Bounds& BorderBounds() const { return borders.Bounds; }
    // For the scene-building tools, while the component is selected: the box as a solid cube.
    void OnDrawGizmosSelected() const;
};

}  // namespace App::Util
