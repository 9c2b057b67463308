#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/WorldModule.h"
#include "platform/physics/Aabb.h"

namespace Engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class WheelCollider;
class World;

namespace PhysicsDetail {
class State;
}

// The physics world of one engine world: the bodies, colliders, joints and wheels of its scenes, stepped
// once per fixed step after every FixedUpdate. A step pushes moved transforms into the simulation, runs it,
// writes the poses of moving bodies back (parents first, sleeping bodies untouched), then sends the contact
// and trigger callbacks of that step. Game code reaches it through Physics and the components.
class PhysicsWorld final : public WorldModule {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    int Priority() const override { return 0; }
    void FixedStep(float fixedDeltaTime) override;
    // Game code moved things: the next query pushes the transforms first.
    void AfterUpdate(float deltaTime) override;
    void EndOfFrame(float deltaTime) override;
    void SceneUnloading(Scene& scene) override;

    // World-space triangles of every enabled, non-trigger collider on the mask's layers that has no dynamic
    // body (kinematic bodies count as static here): boxes as 12 triangles, meshes as they are, spheres and
    // capsules as coarse polyhedra. Appended to the buffers; cross(b - a, c - a) points out of the solid.
    void CollectStaticTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices, int layerMask) const;

    // The body a component of this object moves with: the nearest Rigidbody in the simulation on it or above.
    static Rigidbody* OwnerBodyOf(const GameObject& object);

    // Registration by the physics components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Shape, trigger flag or place in the hierarchy changed.
    void RefreshCollider(Collider& collider);
    Aabb BoundsOf(const Collider& collider) const;
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    // The wheel, or an object above it, was re-parented: it may ride on another body.
    void WheelReparented();
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    PhysicsDetail::State& Internal() { return *state; }
    const PhysicsDetail::State& Internal() const { return *state; }

private:
    std::unique_ptr<PhysicsDetail::State> state;
};

}  // namespace Engine
