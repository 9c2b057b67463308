#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
namespace PhysicsDetail {
class State;
}

// A part of a game object. The engine calls the virtual callbacks below; all are empty by default.
class Component : public Object {
public:
    Component() = default;
    // Copies the values of a component; the copy belongs to no object until it is attached.
    Component(const Component& other);
    ~Component() override;

    Engine::GameObject& GameObject() const { return *gameObject; }
    Engine::Transform& Transform() const;
    const std::string& Name() const;
    // Class name without namespaces, for logs.
    std::string TypeName() const;
    // "name (Type)", as the engine prints objects in logs.
    std::string ToString() const;

    virtual bool IsEnabled() const { return true; }
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Methods callable by name (delayed calls, messages, animation events).
    MethodTable& Methods() { return methods; }
    const MethodTable& Methods() const { return methods; }

    // Lower runs first within each step; components of equal order run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    // Engine callbacks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Update, LateUpdate and FixedUpdate are overridden where a type has work in those passes (see below).
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact and trigger callbacks. Left as they are, they tell the physics that the type has nothing to hear there,
    // and it stops calling them on components of the type; so an override never calls them as a base step.
    virtual void OnCollisionEnter(const Collision&) { callbacksFoundEmpty |= CollisionEnterCall; }
    virtual void OnCollisionStay(const Collision&) { callbacksFoundEmpty |= CollisionStayCall; }
    virtual void OnCollisionExit(const Collision&) { callbacksFoundEmpty |= CollisionExitCall; }
    virtual void OnTriggerEnter(Collider&) { callbacksFoundEmpty |= TriggerEnterCall; }
    virtual void OnTriggerStay(Collider&) { callbacksFoundEmpty |= TriggerStayCall; }
    virtual void OnTriggerExit(Collider&) { callbacksFoundEmpty |= TriggerExitCall; }
    virtual void OnParticleCollision(Engine::GameObject&) {}

    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int layerIndex) {}
    virtual void OnGui() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnLevelWasLoaded(int buildIndex) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine::GameObject;
    friend class World;
    friend class Behaviour;
    friend class PassList;
    friend class PhysicsDetail::State;

    // Overridden, these run in their frame pass. Left as they are, they tell the pass that the type has nothing to
    // run there, and it stops calling them. They are private so that no override can call them as a base step: that
    // would mark its own type as empty.
    virtual void Update() { callbacksFoundEmpty |= UpdatePass; }
    virtual void LateUpdate() { callbacksFoundEmpty |= LateUpdatePass; }
    virtual void FixedUpdate() { callbacksFoundEmpty |= FixedUpdatePass; }

    // The frame passes and the contact and trigger callbacks, as bits.
    static constexpr std::uint8_t FixedUpdatePass = 1, UpdatePass = 2, LateUpdatePass = 4;
    static constexpr std::uint16_t CollisionEnterCall = 8, CollisionStayCall = 16, CollisionExitCall = 32,
                                   TriggerEnterCall = 64, TriggerStayCall = 128, TriggerExitCall = 256;

    static constexpr std::uint16_t ContactAndTriggerCalls = CollisionEnterCall | CollisionStayCall |
                                                            CollisionExitCall | TriggerEnterCall | TriggerStayCall |
                                                            TriggerExitCall;

    // Whether the type is known to leave the callback empty (components not yet attached are not).
    bool TypeLeavesEmpty(std::uint16_t callback) const {
        return callbacksEmptyForType && (*callbacksEmptyForType & callback);
    }
    // The contact and trigger callbacks its type is not known to leave empty.
    std::uint16_t CallbacksItMayHear() const {
        const std::uint16_t empty = callbacksEmptyForType ? *callbacksEmptyForType : 0;
        return ContactAndTriggerCalls & static_cast<std::uint16_t>(~empty);
    }
    // After a call: the base class's empty callback ran, so no component of this type has anything to run there.
    void NoteCalled(std::uint16_t callback) {
        if ((callbacksFoundEmpty & callback) && callbacksEmptyForType) *callbacksEmptyForType |= callback;
    }
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    Engine::GameObject* gameObject = nullptr;
    Cloner cloner = nullptr;
    MethodTable methods;
    bool created = false;         // OnCreate ran
    bool enableNotified = false;  // OnEnable ran and OnDisable has not
    bool started = false;         // Start ran
    bool startQueued = false;
    long long creationSequence = 0;
    // The passes whose lists hold it (it is started and enabled on an active object).
    std::uint8_t passesListed = 0;
    // The passes and callbacks it was called in and did not override.
    std::uint16_t callbacksFoundEmpty = 0;
    // The passes and callbacks its type does not override, shared by all components of the type (kept by the world).
    std::uint16_t* callbacksEmptyForType = nullptr;
};

// A component that can be enabled and disabled, run timed routines and delayed calls.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsEnabled() const override { return enabled; }

    // Starts a routine: it runs at once up to its first wait. Refused (with an error) on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls of methods registered by name, on game time.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float intervalSeconds);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

private:
    bool enabled = true;
};

}  // namespace Engine

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
