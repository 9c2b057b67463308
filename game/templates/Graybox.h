#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

namespace Engine {
class BoxCollider;
class GameObject;
class Mesh;
class Transform;
}  // namespace Engine

namespace App::Content {

// A plain coloured shape drawn for an object of the graybox city: a child "Visual" holding a primitive mesh
// scaled to the size, so that the object's own transform and colliders keep their scale.
void AddGrayboxVisual(Engine::GameObject& owner, std::shared_ptr<Engine::Mesh> mesh, const glm::vec3& size,
                      const glm::vec3& centre, const glm::vec4& colour);

// The same with a box mesh: a vehicle's or prop's piece.
void AddGrayboxBox(Engine::GameObject& owner, const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour);

// A box collider on the object, centred at the local point: a vehicle's solid piece or, made a trigger, its handle.
Engine::BoxCollider* AddBoxCollider(Engine::GameObject& owner, const glm::vec3& centre, const glm::vec3& size);

// A static solid box of the city (a building, a kerbed slab, a bench): a box collider of the size with its
// drawn box, centred at the local position under the parent (at the top level when there is none).
Engine::GameObject* MakeStaticBox(const char* name, Engine::Transform* parent, const glm::vec3& centre,
                                  const glm::vec3& size, const glm::vec4& colour);

// An empty child placed under the parent at a local position, turned by a yaw in degrees: the points of a
// vehicle (seats, handles, camera targets).
Engine::GameObject* MakeEmpty(const char* name, Engine::Transform& parent, const glm::vec3& at, float yaw = 0.0f);

// An empty object named and tagged for what stands there (a spawn point, the player's start), for the
// services that look places up by tag.
Engine::GameObject* MakeMarker(std::string_view tag, const glm::vec3& at);

}  // namespace App::Content
