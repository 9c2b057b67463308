/*
 * Creates object hierarchies, either by running a template's recipe or by copying a live object.
 * Both ways make the root with NewObject, fill it, apply the pose if one is given, and only then
 * call FinishConstruction. Copying recurses through the children with one shared CopyContext that
 * maps originals to their copies.
 */
#include "platform/core/Template.h"

#include <string>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace Engine {

GameObject* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    World& world = World::Current();
    GameObject* root = world.NewObject(source.Name() + "(Clone)", parent, true);
    try {
        source.Build(*root);
    } catch (const std::exception& e) {
        Debug::LogException(e);
        // A recipe that throws a std::exception leaves a half-built root, so it is destroyed and
        // the caller gets null.
        world.DestroyObjectNow(*root);
        return nullptr;
    }
    root->Transform().SetPositionAndRotation(position, rotation);
    world.FinishConstruction(*root);
    return root;
}

GameObject* World::CopyHierarchy(const GameObject& original, Transform* parent, bool isRoot,
                                 Detail::CopyContext& copies) {
    GameObject* copy = NewObject(isRoot ? original.Name() + "(Clone)" : original.Name(), parent, isRoot);
    // The new tag is in place before Retag receives the old one; equal tags skip the call.
    if (const std::string made = std::exchange(copy->tag, original.tag); made != copy->tag) Retag(*copy, made);
    copy->layer = original.layer;
    copy->activeSelf = original.activeSelf;
    copy->activeInHierarchy = false;
    const Engine::Transform& from = original.Transform();
    copy->Transform().SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
    copy->Transform().SetLocalScale(from.LocalScale());
    copies.Map(&original, copy);
    copies.Map(&from, &copy->Transform());

    for (const auto& component : original.components) {
        if (!component->IsAlive()) continue;
        std::unique_ptr<Component> clone;
        if (component->cloner) {
            copies.SetRecording(true);
            clone = component->cloner(*component);
            copies.SetRecording(false);
        }
        // A missing cloner and one that returns null end alike: the component is left out and the
        // rest of the copy goes on.
        if (!clone) {
            Debug::LogWarning("Component '{0}' cannot be copied and was left out of the copy of '{1}'.",
                              component->TypeName(), original.Name());
            continue;
        }
        // The raw pointer is read before std::move hands the clone to Attach.
        copies.Map(component.get(), clone.get());
        copy->Attach(std::move(clone));
    }
    // Children hang under the new transform and keep their plain names, since isRoot is false;
    // destroyed ones are skipped.
    for (const Engine::Transform* child : from.Children())
        if (child->GameObject().IsAlive()) CopyHierarchy(child->GameObject(), &copy->Transform(), false, copies);
    return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    World& world = World::Current();
    Detail::CopyContext copies;
    GameObject* copy = world.CopyHierarchy(original, parent, true, copies);
    // Resolved only after the whole hierarchy is mapped, since a handle may name an object copied
    // later than its holder.
    copies.Resolve();
    world.FinishConstruction(*copy);
    return copy;
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    World& world = World::Current();
    Detail::CopyContext copies;
    GameObject* copy = world.CopyHierarchy(original, parent, true, copies);
    copies.Resolve();
    // Replaces the local pose that CopyHierarchy carried over from the original.
    copy->Transform().SetPositionAndRotation(position, rotation);
    world.FinishConstruction(*copy);
    return copy;
}

}  // namespace Engine
