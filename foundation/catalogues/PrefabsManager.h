#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/classification/VehicleCategory.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace App {

class VehicleSettings;
class VehicleSettingsItem;

// Hands out vehicle templates by catalogue id or category, loading them from the vehicle catalogue's resource
// paths at the moment of the request. Low graphics levels get the variant without body deformation when the
// entry has one. With a cache size, the last templates loaded are kept first in, first out; the scene may also
// ask for every vehicle to be loaded when the manager is created.
class PrefabsManager : public Engine::Behaviour {
public:
    using Prefab = std::shared_ptr<Engine::Template>;

    // One cached template under its key (the entry's id, or its path when the id is empty); a path that
    // failed to load is cached as nothing.
    struct Data {
        std::string ID;
        std::shared_ptr<Engine::Template> Prefab;
    };

    // Scene values. 0 keeps no cache.
    int maxCacheSize = 0;
    bool loadAllVehicles = false;

    void OnCreate() override;

    // The entry with this id in any category, or nothing.
    Prefab GetVehicle(std::string_view id);
    // The entry with this id in this category only, or nothing.
    Prefab GetVehicle(VehicleCategory category, std::string_view id);
    // A uniformly random entry of the category (repeats allowed), or nothing for an absent or empty category.
    Prefab GetRandomVehicle(VehicleCategory category);

    // Fixed when the manager is created; a new graphics level applies from the next scene.
    bool IsLowQuality() const { return isLowQuality; }

private:
    Prefab GetOrLoadPrefab(const VehicleSettingsItem& entry);
    const std::string& PrefabPath(const VehicleSettingsItem& entry) const;

    const VehicleSettings* vehicleSettings = nullptr;
    bool isLowQuality = false;
    std::deque<Data> prefabData;  // oldest first
};

}  // namespace App
