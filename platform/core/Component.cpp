/*
 * Connects components to their game object and, through it, to the world that runs them. Enabling
 * is reported to the world, while routines and delayed calls go to its schedulers with the
 * behaviour as their owner. An unattached component has no game object: the scheduling calls then
 * do nothing or return an empty result, whereas Transform and Name need one.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"

namespace Engine {

// The game object, lifecycle flags and pass records keep their defaults, so a copy of a started
// component counts as neither created nor started.
Component::Component(const Component& other) : Object(other), cloner(other.cloner), methods(other.methods) {}

Component::~Component() = default;

Engine::Transform& Component::Transform() const { return gameObject->Transform(); }

const std::string& Component::Name() const { return gameObject->Name(); }

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    // "Engine::AudioSource" becomes "AudioSource"; a name without a namespace is kept whole.
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

std::string Component::ToString() const { return (gameObject ? gameObject->Name() : std::string()) + " (" + TypeName() + ")"; }

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && gameObject && gameObject->ActiveInHierarchy() && IsEnabled();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    // Set before the world is told, so IsEnabled already gives the new value during the
    // notification. On an inactive object only the flag changes.
    enabled = value;
    if (!gameObject || !gameObject->ActiveInHierarchy() || !IsAlive()) return;
    World& world = *gameObject->world;
    if (value)
        world.NotifyCreatedAndEnabled(*this);
    else
        world.NotifyDisabled(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Only the object's activity counts: a disabled behaviour on an active object can still start
    // routines.
    if (!gameObject || !gameObject->ActiveInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '{0}' is inactive!",
                        gameObject ? gameObject->Name() : std::string());
        return {};
    }
    return gameObject->world->Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (gameObject) gameObject->world->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (gameObject) gameObject->world->Routines().StopAll(*this);
}

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
    if (!gameObject) return;
    World& world = *gameObject->world;
    // The scheduler gets an absolute game time: at 10 seconds, a delay of 2 is passed as 12.
    world.Invokes().Add(*this, method, world.Clock().gameTime + delaySeconds, 0.0f, false);
}

void Behaviour::InvokeRepeating(std::string_view method, float delaySeconds, float intervalSeconds) {
    if (!gameObject) return;
    World& world = *gameObject->world;
    world.Invokes().Add(*this, method, world.Clock().gameTime + delaySeconds, intervalSeconds, true);
}

void Behaviour::CancelInvoke(std::string_view method) {
    if (gameObject) gameObject->world->Invokes().Cancel(*this, method);
}

void Behaviour::CancelInvoke() {
    if (gameObject) gameObject->world->Invokes().CancelAll(*this);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return gameObject && gameObject->world->Invokes().IsInvoking(*this, method);
}

bool Behaviour::IsInvoking() const { return gameObject && gameObject->world->Invokes().IsInvoking(*this); }

}  // namespace Engine
