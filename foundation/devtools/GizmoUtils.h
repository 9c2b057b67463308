#pragma once

#include <glm/vec4.hpp>

#include "platform/rendering/Bounds.h"

namespace Engine {
class Transform;
}

namespace App {

// Drawing aids shared by scene components for the scene editor; they have no effect on play.
class GizmoUtils {
public:
    // A solid box of the bounds in the transform's space (its position, rotation and scale), in that colour.
    // The colour is put back afterwards; the drawing space stays the transform's.
    static void DrawBounds(const Engine::Transform& transform, const Engine::Bounds& bounds, const glm::vec4& color);
};

}  // namespace App
