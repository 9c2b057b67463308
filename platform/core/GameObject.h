#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"

namespace Engine {

class Component;
class Transform;
class Scene;
class World;

// A scene object: name, tag, layer, active flag, one transform and an ordered list of components.
class GameObject final : public Object {
public:
    // Creates an object in the active scene (under the parent when one is given).
    static GameObject* Create(std::string name = "GameObject", Engine::Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    // Throws UndefinedTagError for a tag that is not declared.
    void SetTag(std::string_view value);
    bool CompareTag(std::string_view value) const;
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Engine::Transform& Transform() const { return *transform; }
    Engine::Scene* Scene() const { return scene; }
    std::string ToString() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The first live component of the type that passes the test, without building a list (for hot paths).
    template <class T, class Test>
    T* FindComponent(Test&& test) const;
    // Pre-order over the hierarchy, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Live components, in order (the transform is not in this list).
    std::vector<Component*> Components() const;
    // Calls `visit` on the components the object has when the walk begins, each if still alive at its turn,
    // until `visit` returns false. Builds no list (for hot paths); components added meanwhile are not visited.
    template <class Visit>
    void VisitComponents(Visit&& visit) const;
    // The same walk over the components that may hear a contact or trigger callback (`callback`, one of
    // Component's bits), passing over the types known to leave it empty; `visit` makes the call and returns true,
    // or returns false, without calling, to stop. Most objects a contact reaches (a road, a walker) have no
    // component that hears it: a summary the object keeps, set as components join and cleared by the walk that
    // finds none left that hears (dead, or of a type now known to leave it empty), lets it be passed over whole.
    template <class Visit>
    void VisitListeners(std::uint16_t callback, Visit&& visit);

    // Calls the method of that name on every component that registered it. Returns whether any did.
    bool SendMessage(std::string_view method, const MessageArg& argument = {});

private:
    friend class World;
    friend class Engine::Transform;
    friend class Component;
    friend class Behaviour;
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    static std::unique_ptr<Component> CloneComponent(const Component& c) {
        if constexpr (std::is_copy_constructible_v<T>)
            return std::make_unique<T>(static_cast<const T&>(c));
        else
            return nullptr;
    }
    void SetCloner(Component* c, std::unique_ptr<Component> (*cloner)(const Component&));
    GameObject* ParentObject() const;
    // The transform moved under another parent: scene, activation and parent-changed notices follow.
    void OnParentChanged();
    int RootIndex() const;
    std::vector<GameObject*> ChildObjects() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool constructing = false;  // a template or copy is being built: not active until it is done
    std::unique_ptr<Engine::Transform> transform;
    std::vector<std::unique_ptr<Component>> components;
    Engine::Scene* scene = nullptr;
    World* world = nullptr;
    // The contact and trigger callbacks some component here may hear (VisitListeners).
    std::uint16_t callbacksHeard = 0;
};

}  // namespace Engine

namespace Engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    static_assert(!std::is_same_v<T, Engine::Transform>, "every object has exactly one transform");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    SetCloner(raw, &CloneComponent<T>);
    Attach(std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Engine::Transform>) {
        return transform.get();
    } else {
        for (auto& c : components)
            if (c->IsAlive())
                if (auto typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    if constexpr (std::is_same_v<T, Engine::Transform>) {
        result.push_back(transform.get());
    } else {
        for (auto& c : components)
            if (c->IsAlive())
                if (auto typed = dynamic_cast<T*>(c.get())) result.push_back(typed);
    }
    return result;
}

template <class T, class Test>
T* GameObject::FindComponent(Test&& test) const {
    for (auto& c : components)
        if (c->IsAlive())
            if (auto typed = dynamic_cast<T*>(c.get()); typed && test(*typed)) return typed;
    return nullptr;
}

template <class Visit>
void GameObject::VisitComponents(Visit&& visit) const {
    // Indices rather than iterators: a callback may add components. None is removed before the frame ends.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = components[i].get(); c->IsAlive() && !visit(*c)) return;
}

template <class Visit>
void GameObject::VisitListeners(std::uint16_t callback, Visit&& visit) {
    if (!(callbacksHeard & callback)) return;
    // Set again by each component that still hears it, and by any that joins during the walk (Attach).
    callbacksHeard &= static_cast<std::uint16_t>(~callback);
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        // The type's test first: it spares most components the read of their life.
        if (c->TypeLeavesEmpty(callback) || !c->IsAlive()) continue;
        if (!visit(*c)) {
            // The rest were not looked at.
            callbacksHeard |= callback;
            return;
        }
        c->NoteCalled(callback);
        if (!c->TypeLeavesEmpty(callback)) callbacksHeard |= callback;
    }
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy) return;
    if constexpr (std::is_same_v<T, Engine::Transform>) {
        out.push_back(transform.get());
    } else {
        for (auto& c : components) {
            if (!c->IsAlive()) continue;
            if (auto typed = dynamic_cast<T*>(c.get())) {
                out.push_back(typed);
                if (firstOnly) return;
            }
        }
    }
    for (GameObject* child : ChildObjects()) {
        if (firstOnly && !out.empty()) return;
        child->CollectInChildren(out, includeInactive, firstOnly);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->activeInHierarchy) continue;
        if (auto found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine
