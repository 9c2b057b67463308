#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/helpers/TypeNames.h"
#include "platform/core/Component.h"
#include "platform/core/Debug.h"

namespace App {

// Component lookups. The "Safe" forms log what is missing, with the type's full name and the object's name,
// and return null; the plain forms return null silently.
class CustomKestruneExtensions {
public:
    template <class T>
    static T* GetComponentSafe(const Engine::GameObject& gameObject) {
        T* found = gameObject.GetComponent<T>();
        if (!found)
            Engine::Debug::LogError("Component '{0}' not found on game object with name '{1}'.", TypeNames::Of<T>(),
                                    gameObject.Name());
        return found;
    }
    template <class T>
    static T* GetComponentSafe(const Engine::Component& component) {
        return GetComponentSafe<T>(component.GameObject());
    }

    // The object itself first, then its descendants; inactive ones only with includeInactive.
    template <class T>
    static T* GetComponentInChildrenSafe(const Engine::GameObject& gameObject, bool includeInactive = false) {
        T* found = gameObject.GetComponentInChildren<T>(includeInactive);
        if (!found)
            Engine::Debug::LogError("Component '{0}' not found in children of game object with name '{1}'.",
                                    TypeNames::Of<T>(), gameObject.Name());
        return found;
    }
    template <class T>
    static T* GetComponentInChildrenSafe(const Engine::Component& component, bool includeInactive = false) {
        return GetComponentInChildrenSafe<T>(component.GameObject(), includeInactive);
    }

    // The object itself, else the nearest ancestor that has a T, active or not.
    template <class T>
    static T* GetComponentInParents(const Engine::GameObject& gameObject) {
        for (const Engine::Transform* t = &gameObject.Transform(); t; t = t->Parent())
            if (T* found = t->GameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    static T* GetComponentInParents(const Engine::Component& component) {
        return GetComponentInParents<T>(component.GameObject());
    }

    template <class T>
    static T* GetComponentInParentsSafe(const Engine::GameObject& gameObject) {
        T* found = GetComponentInParents<T>(gameObject);
        if (!found)
            Engine::Debug::LogError("Component '{0}' not found on parents of game object with name '{1}'.",
                                    TypeNames::Of<T>(), gameObject.Name());
        return found;
    }
    template <class T>
    static T* GetComponentInParentsSafe(const Engine::Component& component) {
        return GetComponentInParentsSafe<T>(component.GameObject());
    }

    // Breadth-first from the receiver for an object of that name carrying a T. The first such object ends
    // the search; its T is returned only when includeInactive is set or the object itself is switched on
    // (its own active flag; a switched-off parent does not matter).
    template <class T>
    static T* GetComponentInChildren(const Engine::Component* receiver, std::string_view name,
                                     bool includeInactive = false) {
        if (!Engine::IsAlive(receiver)) return nullptr;
        std::vector<Engine::Transform*>& queue = SearchQueue();
        queue.clear();
        queue.push_back(&receiver->Transform());
        for (std::size_t head = 0; head < queue.size(); ++head) {
            Engine::Transform* current = queue[head];
            Engine::GameObject& object = current->GameObject();
            if (object.Name() == name) {
                if (T* found = object.GetComponent<T>())
                    return includeInactive || object.ActiveSelf() ? found : nullptr;
            }
            for (Engine::Transform* child : current->Children()) queue.push_back(child);
        }
        return nullptr;
    }

    // False for a missing or destroyed object. An undeclared tag is the engine's error.
    static bool CompareTagSafe(const Engine::GameObject* gameObject, std::string_view tag);
    // Names from the root of the hierarchy down to the object, joined with "/".
    static std::string GetFullPath(const Engine::GameObject& gameObject);

private:
    // One queue reused by every search, so that searches allocate nothing once it has grown.
    static std::vector<Engine::Transform*>& SearchQueue();
};

}  // namespace App
