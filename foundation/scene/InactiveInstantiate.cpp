/*
 * Makes copies under a switched-off holder, then moves them to the scene root.
 */
#include "foundation/scene/InactiveInstantiate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace App::Util {

void InactiveInstantiate::Initialize() {
    if (initialized && inactiveParent) return;
    Engine::GameObject* holder = Engine::GameObject::Create(HolderName);
    holder->SetActive(false);
    inactiveParent = &holder->Transform();
    initialized = true;
}

Engine::GameObject* InactiveInstantiate::InstantiateInactive(const Engine::GameObject& original) {
    Initialize();
    Engine::GameObject* copy = Engine::Instantiate(original, inactiveParent.Get());
    // Must come before the move: a copy that is itself active would wake as soon as it left the
    // inactive holder.
    copy->SetActive(false);
    copy->Transform().SetParent(nullptr);
    return copy;
}

}  // namespace App::Util
