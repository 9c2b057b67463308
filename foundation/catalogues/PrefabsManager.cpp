/*
 * Turns a catalogue id or category into a vehicle entry, picks one of the entry's two resource
 * paths and loads the template from it. OnCreate has to run first: it sets the catalogue pointer
 * that the lookups dereference and the quality flag that the path choice reads. The public lookups
 * all end in GetOrLoadPrefab, which searches and fills the cache.
 */
#include "foundation/catalogues/PrefabsManager.h"

#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/SettingsManager.h"
#include "platform/core/Random.h"
#include "platform/resources/Resources.h"

namespace App {

namespace {
constexpr float HighestLowQualityLevel = 1.0f;  // low and medium
}  // namespace

void PrefabsManager::OnCreate() {
    prefabData.clear();
    vehicleSettings = &SettingsManager::VehicleSettings();

    auto* saveEntities = ServiceLocator::Get<SaveSystem::SaveEntities>();
    // Without the save service the quality flag keeps its value and nothing is preloaded.
    if (!saveEntities) return;
    saveEntities->Initialize();
    isLowQuality = saveEntities->SettingsSave().graphicQuality <= HighestLowQualityLevel;

    if (!loadAllVehicles) return;
    for (const auto& [category, items] : vehicleSettings->vehicleMap)
        for (const auto& entry : items)
            if (entry) GetVehicle(category, entry->ID());
}

PrefabsManager::Prefab PrefabsManager::GetVehicle(std::string_view id) {
    const VehicleSettingsItem* entry = (*vehicleSettings)[id];
    return entry ? GetOrLoadPrefab(*entry) : nullptr;
}

PrefabsManager::Prefab PrefabsManager::GetVehicle(VehicleCategory category, std::string_view id) {
    const VehicleSettingsItem* entry = vehicleSettings->Get(category, id);
    return entry ? GetOrLoadPrefab(*entry) : nullptr;
}

PrefabsManager::Prefab PrefabsManager::GetRandomVehicle(VehicleCategory category) {
    const VehicleSettings::Items* items = (*vehicleSettings)[category];
    if (!items || items->empty()) return nullptr;
    const auto& entry = (*items)[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(items->size())))];
    return entry ? GetOrLoadPrefab(*entry) : nullptr;
}

const std::string& PrefabsManager::PrefabPath(const VehicleSettingsItem& entry) const {
    if (isLowQuality && !entry.NonDeformablePrefab().empty()) return entry.NonDeformablePrefab();
    return entry.DeformablePrefab();
}

PrefabsManager::Prefab PrefabsManager::GetOrLoadPrefab(const VehicleSettingsItem& entry) {
    const std::string& path = PrefabPath(entry);
    if (maxCacheSize <= 0) return Engine::Resources::Load<Engine::Template>(path);

    // An entry without an id is cached under the chosen path, so such entries do not share one
    // empty key.
    const std::string& key = entry.ID().empty() ? path : entry.ID();
    for (const Data& cached : prefabData)
        if (cached.ID == key) return cached.Prefab;

    // Hits do not refresh an entry's place: the oldest load goes first.
    if (static_cast<int>(prefabData.size()) >= maxCacheSize) prefabData.pop_front();
    // With a size of 2, loading A, B and then C has just dropped A, so the next request for A
    // loads it again. Holders of the dropped shared pointer keep their template.
    prefabData.push_back({key, Engine::Resources::Load<Engine::Template>(path)});
    return prefabData.back().Prefab;
}

}  // namespace App
