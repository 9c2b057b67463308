#pragma once

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
class NavMeshAgent;
}  // namespace Engine

namespace App::AI {

class Blackboard;
class ITargetManager;

// What a state of a state machine may ask of its body: states never reach into the scene but through this,
// the body's agent and its owner object.
class IAIEntity {
public:
    virtual ~IAIEntity() = default;

    virtual Engine::GameObject& Owner() = 0;
    virtual ITargetManager* TargetManager() = 0;
    virtual Engine::NavMeshAgent* NavMeshAgent() = 0;
    // Current health as a share of the maximum; 0 without a health component, and 0 means dead.
    virtual float Health() = 0;
    // Null for a body that keeps no memory between states.
    virtual Blackboard* GetBlackboard() = 0;
    // Move along a world direction this frame; the zero vector stands.
    virtual void Move(const glm::vec3& direction) = 0;
    // Turn the body, or what carries its weapon, toward a world point.
    virtual void RotateTo(const glm::vec3& position) = 0;
    virtual void Attack(Engine::GameObject* target) = 0;
    // The reach within which the body attacks.
    virtual float GetWeaponRange() = 0;
};

}  // namespace App::AI
