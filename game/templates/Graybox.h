#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
class Mesh;
}  // namespace Engine

namespace App::Content {

// A plain coloured shape drawn for an object of the graybox city: a child "Visual" holding a primitive mesh
// scaled to the size, so that the object's own transform and colliders keep their scale.
void AddGrayboxVisual(Engine::GameObject& owner, std::shared_ptr<Engine::Mesh> mesh, const glm::vec3& size,
                      const glm::vec3& centre, const glm::vec4& colour);

}  // namespace App::Content
