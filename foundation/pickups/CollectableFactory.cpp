/*
 * Instantiates the scene's template, or logs the owner's name and returns null, which callers must
 * handle.
 */
#include "foundation/pickups/CollectableFactory.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace App {

Engine::GameObject* CollectableFactory::Create() {
    if (!prefab) {
        Engine::Debug::LogError("Pick-up factory on '{0}' has no template", GameObject().Name());
        return nullptr;
    }
    return Engine::Instantiate(*prefab);
}

}  // namespace App
