/*
 * Makes ammunition pick-ups from the gun catalogue, which it finds on the first request and keeps.
 * A failed request is logged and gives null.
 */
#include "combat/shooting/CollectableGunLoadFactory.h"

#include "foundation/catalogues/GunPrefabsScriptableObject.h"
#include "foundation/catalogues/PrefabsContainer.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace App::Combat {

GunPrefabsScriptableObject* CollectableGunLoadFactory::Catalogue() {
    // The flag, not the pointer, marks the search as done, so a scene without a container is
    // searched only once.
    if (!catalogueLookedUp) {
        catalogueLookedUp = true;
        if (auto* container = ServiceLocator::Get<PrefabsContainer>()) catalogue = container->gunPrefabs.get();
    }
    return catalogue;
}

Engine::GameObject* CollectableGunLoadFactory::Create(GunType gunType) {
    GunPrefabsScriptableObject* guns = Catalogue();
    if (guns) {
        const auto& launchers = guns->GetSortedWeaponLauncherPrefabs();
        const auto& loads = guns->GetSortedCollectableGunLoadPrefabs();
        const auto load = loads.find(gunType);
        // The launcher is required although only the pick-up is made; an empty pick-up template
        // counts as missing.
        if (launchers.contains(gunType) && load != loads.end() && load->second)
            return Engine::Instantiate(*load->second, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    Engine::Debug::LogError("Prefabs for gun type '{0}' not found", App::ToString(gunType));
    return nullptr;
}

}  // namespace App::Combat
