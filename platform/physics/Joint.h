#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {

class Rigidbody;
namespace PhysicsDetail {
struct JointLink;
}

// Base of the joints: links the body of this object to a connected body, or to the world when there is
// none. The anchor and axis are in this object's space; the connected side is fixed where the anchor sits
// when the joint first could link. Connected bodies do not collide with each other unless EnableCollision is
// set. The link is (re)made at the next fixed step after a change; between two kinematic bodies (or a kinematic
// body and the world) there is none until one side turns dynamic, since it could hold nothing.
class Joint : public Component {
public:
    Joint();
    Joint(const Joint& other);
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    glm::vec3 Anchor() const { return anchor; }
    void SetAnchor(const glm::vec3& value);
    glm::vec3 Axis() const { return axis; }
    void SetAxis(const glm::vec3& value);
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool value);
    // Whether the constraint is in the simulation (never while no side is dynamic).
    bool IsLinked() const;

    void OnEnable() override;
    void OnDisable() override;

    // Used by the physics world.
    void EnsureConstraint();
    void ReleaseConstraint();
    void ReleaseConstraintOf(const Rigidbody& body);

protected:
    // Builds the constraint for the link's frames (x along Axis(), y along SecondaryAxis()).
    virtual void Build(PhysicsDetail::JointLink& link) = 0;
    virtual glm::vec3 SecondaryAxis() const { return glm::vec3(0.0f, 1.0f, 0.0f); }
    // A setting changed: the constraint is rebuilt at the next step.
    void SettingsChanged();
    PhysicsDetail::JointLink* Link() const { return link.get(); }

private:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    bool enableCollision = false;
    bool registered = false;
    // The anchor frame in the connected object's space (in the world when unconnected), kept once linked.
    bool hasConnectedFrame = false;
    Rigidbody* framedTo = nullptr;
    glm::vec3 connectedPosition{0.0f};
    glm::quat connectedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<PhysicsDetail::JointLink> link;
};

}  // namespace Engine
