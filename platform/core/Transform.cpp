/*
 * Keeps a local pose per transform and derives the world pose from it on demand. Setters store
 * local values and call MarkDirty, which flags the subtree; world getters go through UpdateWorld,
 * which brings the ancestors up to date first and then caches the result until the next mark.
 * World-space setters convert through the parent's inverse and end in the local ones.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace Engine {

namespace {
glm::quat EulerToQuat(const glm::vec3& degrees) { return Mathf::Euler(degrees); }
glm::vec3 QuatToEuler(const glm::quat& rotation) { return Mathf::EulerAngles(rotation); }
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) { return Mathf::LookRotation(forward, up); }
constexpr float Deg2Rad = Mathf::Deg2Rad;
}  // namespace

// Copies the local pose only. The copy starts without parent, children or listener, and dirty, so
// its world pose is computed on first read.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition(other.localPosition),
      localRotation(other.localRotation),
      localScale(other.localScale) {}

void Transform::MarkDirty() {
    hasChanged = true;
    // A skeleton's animator writes each bone of a chain in turn: only the first write walks the subtree.
    if (worldDirty) return;
    worldDirty = true;
    ++poseVersion;
    if (poseListener) poseListener->PoseChanged(*this);
    for (Transform* child : children) child->MarkDirty();
}

std::uint64_t Transform::PoseVersion() const {
    // The update also cleans this transform and those above it. Only then does the next change get
    // past the early return in MarkDirty and raise the version again.
    UpdateWorld();
    return poseVersion;
}

void Transform::SetHasChanged(bool value) {
    // Cleaning comes first: under a parent left dirty, a later write to that parent would stop
    // there and the flag here would stay cleared.
    UpdateWorld();
    hasChanged = value;
}

void Transform::UpdateWorld() const {
    if (!worldDirty) return;
    // Read from right to left: a point is scaled, then rotated, then moved.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    if (parent) {
        // Reading the parent's matrix updates the parent first, so the recursion climbs until it
        // meets a clean transform or the root.
        localToWorld = parent->LocalToWorldMatrix() * local;
        // Rotation is multiplied separately rather than taken from the matrix, which also holds
        // scale. Normalizing keeps rounding errors from growing down a long chain.
        worldRotation = glm::normalize(parent->Rotation() * localRotation);
    } else {
        localToWorld = local;
        worldRotation = localRotation;
    }
    worldPosition = glm::vec3(localToWorld[3]);
    worldDirty = false;
}

// Animators write every bone on every update, most of them unchanged: a write that changes nothing leaves the
// hierarchy below clean.
void Transform::SetLocalPosition(const glm::vec3& value) {
    if (value == localPosition) return;
    localPosition = value;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& value) {
    // Normalized before the comparison, because the stored rotation is of unit length and a scaled
    // input would otherwise look like a change.
    const glm::quat rotation = glm::normalize(value);
    if (rotation == localRotation) return;
    localRotation = rotation;
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& value) {
    if (value == localScale) return;
    localScale = value;
    MarkDirty();
}
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    const glm::quat normalized = glm::normalize(rotation);
    // Both values are stored before a single MarkDirty, so a listener sees the new position and
    // rotation together.
    if (position == localPosition && normalized == localRotation) return;
    localPosition = position;
    localRotation = normalized;
    MarkDirty();
}

glm::vec3 Transform::Position() const {
    UpdateWorld();
    return worldPosition;
}
void Transform::SetPosition(const glm::vec3& value) {
    // The fourth component of 1 makes the parent's translation count, as a position needs.
    SetLocalPosition(parent ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(value, 1.0f)) : value);
}
glm::quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}
void Transform::SetRotation(const glm::quat& value) {
    // World rotation is parent * local, so the local part is the parent's inverse times the wanted
    // rotation.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}
glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    if (!parent) {
        SetLocalPositionAndRotation(position, rotation);
        return;
    }
    SetLocalPositionAndRotation(glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(position, 1.0f)),
                                glm::inverse(parent->Rotation()) * rotation);
}
glm::vec3 Transform::LossyScale() const {
    // Multiplies scales axis by axis and ignores rotations between the levels: 2 on the parent's x
    // and 3 here give 6.
    return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
void Transform::SetForward(const glm::vec3& direction) { SetRotation(LookRotation(direction, glm::vec3(0, 1, 0))); }

const glm::mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return localToWorld;
}
// Inverted anew on each call; only the forward matrix is cached.
glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}
glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    // A fourth component of 0 leaves translation out.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(vector, 0.0f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(vector, 0.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - Position();
    // A target at nearly the same place gives no direction to face, so the rotation stays.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, worldUp));
}
void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.Position(), worldUp); }

void Transform::Translate(const glm::vec3& translation, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}
void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    glm::quat delta = EulerToQuat(eulerDegrees);
    // A delta multiplied on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation * delta);
    else
        SetRotation(delta * Rotation());
}
void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    glm::quat delta = glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation * delta);
    else
        SetRotation(delta * Rotation());
}
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat delta = glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
    // Turns the offset from the pivot and adds the pivot back. With the pivot at the origin,
    // position (1, 0, 0) and 90 degrees about +Y, the result is (0, 0, -1).
    SetPositionAndRotation(point + delta * (Position() - point), delta * Rotation());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    for (Transform* t = newParent; t; t = t->parent)
        if (t == this) return;  // a transform cannot become its own descendant
    // The world pose is read while the old parent is still linked. The read also leaves this
    // transform clean, so the MarkDirty at the end reaches the whole subtree.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    if (parent) parent->RemoveChild(this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    if (worldPositionStays) {
        if (parent) {
            localPosition = glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(position, 1.0f));
            localRotation = glm::normalize(glm::inverse(parent->Rotation()) * rotation);
            glm::vec3 parentScale = parent->LossyScale();
            // Divides out the parent's scale: a world scale of 6 under a parent scale of 2 becomes
            // 3. An axis where the parent has zero scale keeps the world value to avoid dividing
            // by zero.
            localScale = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                   parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                   parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
        } else {
            localPosition = position;
            localRotation = rotation;
            localScale = scale;
        }
    }
    MarkDirty();
    // Comes last, once links and local pose are final, since activation callbacks may follow.
    GameObject().OnParentChanged();
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Each round matches one name against direct children. "Body/Head" picks the first child named
    // "Body", then looks for "Head" below it; there is no going back to a second "Body". An empty
    // path gives null.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children)
            if (child->GameObject().Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
    if (!parent) return GameObject().RootIndex();
    auto& siblings = parent->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the index counts among the other siblings. With A, B, C,
    // moving A to 2 leaves B, C and then gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count is one past the last valid index; the clamp brings it down.
    if (parent) SetSiblingIndex(parent->ChildCount());
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at the transform itself, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChildren() {
    // SetParent removes each child from the list, so the loop runs over a copy.
    auto copy = children;
    for (Transform* child : copy) child->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
    // Only the list changes here; the caller must reset the child's parent pointer.
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

}  // namespace Engine
