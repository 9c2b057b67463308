/*
 * Registers the vehicle templates first, then creates the scene object whose two components hold
 * the vehicle settings and the guns. The gun catalogue is a single static that later calls reuse,
 * while each BuildCatalogues call creates another "Prefabs" object.
 */
#include "game/templates/Catalogues.h"

#include "foundation/catalogues/GunPrefabsScriptableObject.h"
#include "foundation/catalogues/PrefabsContainer.h"
#include "foundation/catalogues/PrefabsManager.h"
#include "game/templates/AirplaneTemplates.h"
#include "game/templates/CarTemplates.h"
#include "game/templates/EnemyWarVehicleTemplates.h"
#include "game/templates/FiretruckTemplate.h"
#include "game/templates/MotorbikeTemplates.h"
#include "game/templates/StreetVehicleTemplates.h"
#include "game/templates/WarVehiclePoints.h"
#include "platform/core/GameObject.h"

namespace App::Content {

namespace {
// The vehicles one scene keeps loaded: the traffic's few kinds with room to spare.
constexpr int VehicleCacheSize = 8;
}  // namespace

const std::shared_ptr<GunPrefabsScriptableObject>& GunCatalogue() {
    // Constructed on the first call only; later calls return this same pointer, so entries already
    // listed stay listed.
    static const auto catalogue = std::make_shared<GunPrefabsScriptableObject>();
    return catalogue;
}

void BuildCatalogues() {
    RegisterCarTemplates();
    RegisterFiretruckTemplate();
    RegisterMotorbikeTemplates();
    RegisterStreetVehicleTemplates();
    RegisterAirplaneTemplates();
    RegisterParkedWarVehicleTemplates();
    RegisterEnemyWarVehicleTemplates();
    auto* catalogues = Engine::GameObject::Create("Prefabs");
    // The manager reads its scene values when it is created.
    catalogues->SetActive(false);
    auto* vehicles = catalogues->AddComponent<PrefabsManager>();
    vehicles->maxCacheSize = VehicleCacheSize;
    // The static keeps its own reference, so the gun catalogue outlives this scene object.
    catalogues->AddComponent<PrefabsContainer>()->gunPrefabs = GunCatalogue();
    catalogues->SetActive(true);
}

}  // namespace App::Content
