#pragma once

#include <glm/glm.hpp>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders: UseGlobal follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One hit of a ray or shape cast.
struct RaycastHit {
    Engine::Collider* collider = nullptr;
    Engine::Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    // Mesh colliders only: the triangle hit, the barycentric weights of the point in it and the
    // interpolated texture coordinates of each set the mesh has. Triangle -1 elsewhere.
    int triangleIndex = -1;
    glm::vec3 barycentricCoordinate{0.0f};
    glm::vec2 textureCoord{0.0f};
    glm::vec2 textureCoord2{0.0f};

    Engine::GameObject* GameObject() const;
    Engine::Transform* Transform() const;
};

}  // namespace Engine
