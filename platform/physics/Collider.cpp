/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it, and changes refresh it. A non-null slot marks a registered collider, and without one the
 * refreshes do nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsState.h"

namespace Engine {

// The slot is not copied and stays null, so two colliders never share one registration.
Collider::Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger) {}

Collider::~Collider() {
    if (slot) slot->state->RemoveCollider(*this, false);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Before registration there is no recorded body, so the owner is looked up from the object
    // instead.
    return slot ? slot->attachedBody : PhysicsWorld::OwnerBodyOf(GameObject());
}

Aabb Collider::WorldBounds() const {
    if (!slot) return {};
    return World::Current().Module<PhysicsWorld>().BoundsOf(*this);
}

void Collider::OnEnable() { World::Current().Module<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() { World::Current().Module<PhysicsWorld>().RemoveCollider(*this); }

void Collider::OnTransformParentChanged() {
    // A new parent can put the collider under a different body.
    if (slot) slot->state->RefreshCollider(*this);
}

void Collider::ShapeChanged() {
    if (slot) slot->state->RefreshCollider(*this);
}

}  // namespace Engine
