#pragma once

#include "platform/core/Component.h"

namespace App::Util {

// Copies scene objects without waking them: a copy made under an inactive holder runs none of its creation
// steps until its owner activates it, so the owner can set it up first.
class InactiveInstantiate : public Engine::Behaviour {
public:
    static constexpr const char* HolderName = "~InactiveParent~";

    Engine::Ref<Engine::Transform> inactiveParent;
    bool initialized = false;

    void OnCreate() override { Initialize(); }

    // An inactive copy at the scene root.
    Engine::GameObject* InstantiateInactive(const Engine::GameObject& original);

private:
    // On creation or, when called before it, on first use; again after the holder was destroyed.
    void Initialize();
};

}  // namespace App::Util
