/*
 * Keeps a joint's settings and turns them into a Bullet constraint when the physics world asks. A
 * changed setting drops the constraint at once and flags the state's pending joints;
 * EnsureConstraint() then works out both frames, lets the subclass's Build() make the constraint
 * and adds it to the simulation. The connected side's frame outlives the constraint, so a rebuild
 * keeps the original rest pose.
 */
#include "platform/physics/Joint.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/JointLink.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Rotation whose x axis is `primary` and whose y axis is `secondary` made perpendicular to it.
glm::quat FrameRotation(glm::vec3 primary, glm::vec3 secondary) {
    primary = glm::normalize(primary);
    secondary -= primary * glm::dot(primary, secondary);
    // Nothing is left when the two are parallel, as with axis (0, 1, 0) and the default secondary.
    // Here |y| is 1, so x takes over as the helper; for other axes y serves.
    if (glm::length(secondary) < 1e-5f) {
        secondary = std::abs(primary.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        secondary -= primary * glm::dot(primary, secondary);
    }
    secondary = glm::normalize(secondary);
    return glm::quat_cast(glm::mat3(primary, secondary, glm::cross(primary, secondary)));
}

}  // namespace

Joint::Joint() = default;

// The connected frame, the link and the registration are not copied: the copy takes its own frame
// from its own pose.
Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      enableCollision(other.enableCollision) {}

Joint::~Joint() {
    ReleaseConstraint();
    if (registered && World::HasCurrent())
        if (auto* physics = World::Current().FindModule<PhysicsWorld>()) physics->RemoveJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    // The old frame needs no reset here, since EnsureConstraint() compares framedTo with the new
    // body.
    connectedBody = body;
    SettingsChanged();
}

void Joint::SetAnchor(const glm::vec3& value) {
    anchor = value;
    // Forces the connected side to be measured again from the current poses.
    hasConnectedFrame = false;
    SettingsChanged();
}

void Joint::SetAxis(const glm::vec3& value) {
    if (glm::length(value) < 1e-6f) throw std::invalid_argument("A joint's axis cannot be zero.");
    axis = value;
    hasConnectedFrame = false;
    SettingsChanged();
}

void Joint::SetEnableCollision(bool value) {
    enableCollision = value;
    SettingsChanged();
}

bool Joint::IsLinked() const { return link && link->constraint; }

void Joint::OnEnable() {
    registered = true;
    World::Current().Module<PhysicsWorld>().AddJoint(*this);
}

void Joint::OnDisable() {
    registered = false;
    World::Current().Module<PhysicsWorld>().RemoveJoint(*this);
}

void Joint::SettingsChanged() {
    ReleaseConstraint();
    if (registered) World::Current().Module<PhysicsWorld>().Internal().jointsPending = true;
}

// The constraint must leave the dynamics world before link.reset() destroys it, and the counts
// drop only if it was added. Calling this with no link does nothing.
void Joint::ReleaseConstraint() {
    if (!link) return;
    if (link->constraint) {
        link->state->dynamics->removeConstraint(link->constraint.get());
        --link->entryA->linkedJoints;
        if (link->entryB) --link->entryB->linkedJoints;
    }
    link.reset();
}

void Joint::ReleaseConstraintOf(const Rigidbody& body) {
    if (!link || !body.body) return;
    btRigidBody* rb = body.body->Rigid();
    if (link->a == rb || link->b == rb) ReleaseConstraint();
}

// Does nothing if a link exists, if a body is not ready yet, or if the joint would connect a body
// to itself.
void Joint::EnsureConstraint() {
    if (link) return;
    Rigidbody* own = GetComponent<Rigidbody>();
    if (!own || !own->body) return;
    Rigidbody* other = connectedBody.Get();
    if (other && !other->body) return;
    if (other == own) return;
    State& state = *own->body->state;
    // Between bodies that only the game moves, a constraint would hold nothing, yet every step's island solver
    // would scan it: it is made once one side is dynamic, from the frames taken when the joint first could link.
    const bool holdsSomething = own->body->IsDynamic() || (other && other->body->IsDynamic());
    const bool framed = hasConnectedFrame && framedTo == other;
    if (!holdsSomething && framed) return;

    // Out of the simulation a body's pose is only brought up to date when needed, as now.
    state.CatchUp(*own->body);
    if (other) state.CatchUp(*other->body);
    const Engine::Transform& t = Transform();
    glm::vec3 anchorWorld = t.TransformPoint(anchor);
    glm::quat frameWorld = t.Rotation() * FrameRotation(axis, SecondaryAxis());
    // Taken once per connected body. Changing a hinge limit after the bodies have moved therefore
    // does not redefine where they belong.
    if (!hasConnectedFrame || framedTo != other) {
        if (other) {
            glm::quat inverse = glm::conjugate(other->Transform().Rotation());
            // Undoes position and rotation but not scale, matching how the world pose is put
            // together again below. With the other body unrotated at (10, 0, 0), an anchor at (12,
            // 0, 0) is kept as (2, 0, 0).
            connectedPosition = inverse * (anchorWorld - other->Transform().Position());
            connectedRotation = inverse * frameWorld;
        } else {
            connectedPosition = anchorWorld;
            connectedRotation = frameWorld;
        }
        hasConnectedFrame = true;
        framedTo = other;
    }
    if (!holdsSomething) return;
    auto made = std::make_unique<JointLink>();
    made->state = &state;
    made->entryA = own->body;
    made->entryB = other ? other->body : nullptr;
    made->a = own->body->Rigid();
    made->b = other ? other->body->Rigid() : &btTypedConstraint::getFixedBody();
    // Bullet wants each frame relative to its rigid body's transform, which need not equal the
    // object's.
    made->frameA = made->a->getWorldTransform().inverse() * ToBt(anchorWorld, frameWorld);
    if (other) {
        const Engine::Transform& ot = other->Transform();
        btTransform world = ToBt(ot.Position() + ot.Rotation() * connectedPosition, ot.Rotation() * connectedRotation);
        made->frameB = made->b->getWorldTransform().inverse() * world;
    } else {
        // Bullet's fixed body sits at the identity, so the world pose is already its frame.
        made->frameB = ToBt(connectedPosition, connectedRotation);
    }
    link = std::move(made);
    Build(*link);
    if (link->constraint) {
        ++link->entryA->linkedJoints;
        if (link->entryB) ++link->entryB->linkedJoints;
        // Bullet's flag disables collision between the linked bodies, hence the negation.
        state.dynamics->addConstraint(link->constraint.get(), !enableCollision);
    }
    link->a->activate(true);
}

}  // namespace Engine
