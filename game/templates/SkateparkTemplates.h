#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Transform;
}

namespace App::Content {

// The skatepark's vert ramp: a quarter-pipe whose face turns vertical below the coping, with a deck behind.
namespace Skatepark {
// Radius of the curved part; the face is vertical from this height up to the coping.
constexpr float CurveRadius = 4.0f;
constexpr float CopingHeight = CurveRadius + 0.6f;
constexpr float RampWidth = 6.0f;
constexpr float DeckDepth = 2.0f;
// How high a board rushing at the face must be before the ramp sends it up along the face.
constexpr float VertThresholdHeight = CopingHeight - 0.2f;
}  // namespace Skatepark

// A vert ramp under the parent, its coping line through `at`, its face looking along the yaw (degrees).
void BuildVertRamp(Engine::Transform& parent, const glm::vec3& at, float yaw);

}  // namespace App::Content
