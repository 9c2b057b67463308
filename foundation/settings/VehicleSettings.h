#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/classification/VehicleCategory.h"
#include "foundation/settings/AirplaneSettingsItem.h"
#include "foundation/settings/SettingsAsset.h"
#include "foundation/settings/VehicleSettingsItem.h"

namespace App {

// The vehicle catalogue ("Settings/VehicleSettings"): one array per category.
class VehicleSettings : public SettingsAsset {
public:
    using Items = std::vector<std::shared_ptr<VehicleSettingsItem>>;

    Items commonCars;
    Items sportCars;
    Items policeCars;
    Items taxiCars;
    Items ambulanceCars;
    Items firetruckCars;
    Items garbageTruckCars;
    Items motorbikes;
    Items skateboards;
    Items bicycles;
    Items gyroboards;
    std::vector<std::shared_ptr<AirplaneSettingsItem>> airplanes;
    Items tanks;
    Items mechs;
    Items tanksAI;
    Items mechsAI;
    std::vector<std::shared_ptr<AirplaneSettingsItem>> airplanesAI;

    // Category to its items, in insertion order (which breaks ties between categories in [id]).
    std::vector<std::pair<VehicleCategory, Items>> vehicleMap;

    // Fills vehicleMap from the arrays.
    void Initialize();

    // The first entry with that id in any category, or nothing.
    const VehicleSettingsItem* operator[](std::string_view id) const;
    // The category's items; nothing, with "No items found for Vehicle Category {0}" logged, when the map
    // has no entry for it.
    const Items* operator[](VehicleCategory category) const;
    // The first entry with that id in that category, or nothing.
    const VehicleSettingsItem* Get(VehicleCategory category, std::string_view id) const;

    // Not initialised: SettingsManager does that once all catalogues are loaded.
    static std::shared_ptr<VehicleSettings> Load(std::string_view path);

    static std::string_view CategoryName(VehicleCategory category);

private:
    const Items* Find(VehicleCategory category) const;
};

}  // namespace App
