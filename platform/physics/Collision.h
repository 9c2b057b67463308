#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a contact, seen from the receiving side.
struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points out of the other collider into the receiver's.
    glm::vec3 normal{0.0f};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    // Negative when the shapes interpenetrate.
    float separation = 0.0f;
};

// What a contact callback receives about the other side of a touching pair. Pointers live for the call
// only; an exit whose other side has been destroyed is not sent.
struct Collision {
    Collider* collider = nullptr;
    Engine::GameObject* gameObject = nullptr;
    Engine::Transform* transform = nullptr;
    // The body the other collider belongs to; null for a static collider.
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    // Sum of the solver's impulses over the contact points, along the receiver's normals.
    glm::vec3 impulse{0.0f};
    // Velocity of the other body minus that of the receiver's body, both read before the solver ran.
    glm::vec3 relativeVelocity{0.0f};

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace Engine
