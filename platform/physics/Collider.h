#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/ColliderShape.h"

namespace Engine {

class Rigidbody;
namespace PhysicsDetail {
struct ColliderSlot;
class State;
}

// Base of the colliders. A collider is in the physics world while it is enabled on an active object. The
// colliders of an object and of its children that have no body of their own form one compound body with
// the nearest Rigidbody above them; the others are static. Each keeps its identity in hits and contacts,
// and collides on its own object's layer.
class Collider : public Behaviour {
public:
    Collider() = default;
    // A copy has the same settings and is not yet in any world.
    Collider(const Collider& other);
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    // The body this collider moves with, or null when it is static.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the collider as the physics world last placed it (the transform's pose before
    // the first step); zero size when the collider is not in the world.
    Aabb WorldBounds() const;

    // The geometry in the collider's own space; the transform's scale is applied on top.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

protected:
    // Subclasses call this when a setting of the shape changed; it takes effect before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsDetail::State;
    friend class PhysicsWorld;

    bool isTrigger = false;
    PhysicsDetail::ColliderSlot* slot = nullptr;
};

}  // namespace Engine
