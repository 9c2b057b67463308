#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshAreas.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshQueryFilter.h"

namespace Engine {

class NavigationWorld;
class NavMesh;

// Moves an object along paths of the navigation mesh of its agent type. It steers toward the next corner of its
// corridor at its speed, accelerating and braking at its acceleration, and turns the object toward its motion at
// its angular speed. With position update off it leaves the object alone: its simulated position (the next
// position) runs ahead on its own and whoever moves the object writes the next position back.
class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent();
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    // Movement.
    float Speed() const { return speed; }
    void SetSpeed(float value);
    float Acceleration() const { return acceleration; }
    void SetAcceleration(float value);
    // Degrees per second.
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float value);
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value);
    bool AutoRepath() const { return autoRepath; }
    void SetAutoRepath(bool value) { autoRepath = value; }
    bool UpdatePosition() const { return updatePosition; }
    void SetUpdatePosition(bool value);
    bool UpdateRotation() const { return updateRotation; }
    void SetUpdateRotation(bool value) { updateRotation = value; }
    int AgentTypeId() const { return agentTypeId; }
    void SetAgentTypeId(int value);

    // Areas the agent walks on, and its own cost of each.
    int AreaMask() const { return areaMask; }
    void SetAreaMask(int mask);
    float GetAreaCost(int area) const;
    void SetAreaCost(int area, float cost);

    // Paths.
    // Asks for a path to the point (placed on the mesh), pending until a navigation update has room for its search:
    // this frame's, unless many agents asked at once. False (and an error in the log) when the agent is not on the
    // mesh; false when no mesh lies near the point.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 Destination() const { return destination; }
    // Takes over a calculated path that crosses the agent's polygon. False when it is refused.
    bool SetPath(const NavMeshPath& path);
    // Path from the agent's position with its areas and costs, without following it.
    bool CalculatePath(const glm::vec3& target, NavMeshPath& path) const;
    void ResetPath();
    bool HasPath() const { return hasPath; }
    bool PathPending() const { return pathPending; }
    NavMeshPathStatus PathStatus() const { return pathStatus; }
    // The corners ahead, from the agent's position to the end of its path.
    NavMeshPath Path() const;
    // Along the path as of the last navigation update; 0 without a path.
    float RemainingDistance() const;
    bool IsStopped() const { return stopped; }
    void SetIsStopped(bool value) { stopped = value; }

    // State.
    bool IsOnNavMesh() const;
    glm::vec3 Velocity() const { return velocity; }
    glm::vec3 DesiredVelocity() const { return desiredVelocity; }
    glm::vec3 NextPosition() const { return nextPosition; }
    // Moves the simulated position along the mesh surface toward the point.
    void SetNextPosition(const glm::vec3& position);
    // Places the agent at the nearest mesh point to the position (and the object there); drops its path.
    bool Warp(const glm::vec3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    struct Runtime;

    // One navigation update: placement, corridor checks, the pending path request when the frame still has room
    // for one (planningBudget is decreased), steering and moving. True when a request had to wait.
    bool Simulate(float deltaTime, int& planningBudget);
    NavMesh* CurrentMesh() const;
    // Placed on this mesh, which is the current mesh of the agent's type (null for none).
    bool PlacedOn(const NavMesh* mesh) const;
    NavMeshQueryFilter Filter() const;
    bool Place(const glm::vec3& position);
    void PlanPath();
    void Steer(NavMesh& mesh, float deltaTime);
    void ApplyToTransform(float deltaTime);
    void RequestRepath();
    void SetRemainingDistance(float value);
    // Hardly anyone reads the distance left after a move, so a move keeps its corridor and the distance is measured
    // on first read. The navigation world settles it before it changes the mesh under that corridor.
    void SettleRemainingDistance() const;

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    bool autoRepath = true;
    bool updatePosition = true;
    bool updateRotation = true;
    int agentTypeId = 0;
    int areaMask = NavMeshAreas::AllAreas;
    NavMeshAreas::Costs areaCosts = NavMeshAreas::DefaultCosts();

    glm::vec3 destination{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 desiredVelocity{0.0f};
    glm::vec3 nextPosition{0.0f};
    mutable float remainingDistance = 0.0f;
    NavMeshPathStatus pathStatus = NavMeshPathStatus::Invalid;
    bool hasPath = false;
    bool pathPending = false;
    bool stopped = false;
    std::unique_ptr<Runtime> runtime;
};

}  // namespace Engine
