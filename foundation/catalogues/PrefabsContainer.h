#pragma once

#include <memory>

#include "foundation/catalogues/GunPrefabsScriptableObject.h"
#include "platform/core/Component.h"

namespace App {

// The scene's way to the gun catalogue, found through the service registry.
class PrefabsContainer : public Engine::Behaviour {
public:
    std::shared_ptr<GunPrefabsScriptableObject> gunPrefabs;
};

}  // namespace App
