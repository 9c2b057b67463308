#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace Engine {

enum class Space { World, Self };

class Transform;

// Told when the pose of a transform it listens to changes (Transform::PoseVersion() grows): once, until someone
// reads the transform again.
class PoseListener {
public:
    virtual void PoseChanged(Transform& transform) = 0;

protected:
    ~PoseListener() = default;
};

// Position, rotation and scale of a game object, and its place in the hierarchy. World frame: +X right,
// +Y up, +Z forward; Euler angles are degrees applied about Z, then X, then Y.
class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value);
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& value);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& value);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns the transform so that its forward axis points along the direction.
    void SetForward(const glm::vec3& direction);

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Rotation only.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    // Rotation and scale.
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& translation, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

    // Hierarchy.
    Transform* Parent() const { return parent; }
    // Null detaches to the scene root. With worldPositionStays the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    // Finds a descendant by name or by a path of names ("Body/Head").
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    void DetachChildren();

    // Set whenever the pose of this transform or of a parent changes; cleared by whoever reads it. Writing the
    // pose it already has changes nothing.
    bool HasChanged() const { return hasChanged; }
    void SetHasChanged(bool value);
    // Grows with every change of the pose of this transform or of a parent. Whatever mirrors poses (the physics
    // world) keeps the version it last read and passes over what has not moved since, whoever reads HasChanged.
    std::uint64_t PoseVersion() const;
    // One listener at most (the physics world, for the transforms its colliders ride on, so that a push visits
    // what moved rather than everything it mirrors). Null stops listening.
    void SetPoseListener(PoseListener* listener) { poseListener = listener; }
    PoseListener* GetPoseListener() const { return poseListener; }

private:
    friend class Engine::GameObject;
    friend class World;
    void MarkDirty();
    void UpdateWorld() const;
    void RemoveChild(Transform* child);

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Transform* parent = nullptr;
    std::vector<Transform*> children;

    // Dirty marks reach the whole subtree below, and anything that reads a transform (its world pose, its
    // version, clearing HasChanged) cleans it and every transform above it. So a dirty transform has only dirty
    // descendants, none looked at since it was marked: marking it again has nothing new to tell them.
    mutable bool worldDirty = true;
    mutable glm::mat4 localToWorld{1.0f};
    mutable glm::vec3 worldPosition{0.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasChanged = true;
    std::uint64_t poseVersion = 1;
    PoseListener* poseListener = nullptr;
};

}  // namespace Engine
