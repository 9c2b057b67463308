/*
 * Builds the vehicle catalogue and answers lookups by id, by category or by both. Load reads one
 * JSON array per category into the matching member; Initialize then copies these arrays into
 * vehicleMap. Lookups search only that map, so they find nothing until Initialize has run. They
 * are linear scans, and the pointers they return belong to the catalogue.
 */
#include "foundation/settings/VehicleSettings.h"

#include <array>

#include "platform/core/Debug.h"

namespace App {

namespace {

// Null entries are skipped, and the first of several entries with the same id wins.
const VehicleSettingsItem* FindItem(const VehicleSettings::Items& items, std::string_view id) {
    for (const auto& item : items) {
        if (item && item->ID() == id) return item.get();
    }
    return nullptr;
}

// A vector of airplane pointers does not convert to Items, so each pointer is converted into a new
// vector. The items themselves are shared, not copied.
template <class Item>
VehicleSettings::Items Upcast(const std::vector<std::shared_ptr<Item>>& items) {
    return {items.begin(), items.end()};
}

template <class Item>
void ReadItems(const SettingsFields::Node& root, std::string_view field, std::vector<std::shared_ptr<Item>>& items) {
    // Each item is made as the array's own element type, so airplanes get their own Read. Items
    // are appended in authored order, and elements that are not objects leave no gap.
    SettingsFields::ForEachObject(root, field, [&](const SettingsFields::Node& node, std::size_t) {
        auto item = std::make_shared<Item>();
        item->Read(node);
        items.push_back(std::move(item));
    });
}

}  // namespace

void VehicleSettings::Initialize() {
    // Clearing first keeps a second call from doubling the categories. The map holds copies of the
    // vectors, so a later change to an array shows in lookups only after another call, which also
    // invalidates Items pointers given out before.
    vehicleMap.clear();
    vehicleMap.emplace_back(VehicleCategory::CommonCar, commonCars);
    vehicleMap.emplace_back(VehicleCategory::SportCar, sportCars);
    vehicleMap.emplace_back(VehicleCategory::PoliceCar, policeCars);
    vehicleMap.emplace_back(VehicleCategory::TaxiCar, taxiCars);
    vehicleMap.emplace_back(VehicleCategory::AmbulanceCar, ambulanceCars);
    vehicleMap.emplace_back(VehicleCategory::FiretruckCar, firetruckCars);
    vehicleMap.emplace_back(VehicleCategory::GarbageTruckCar, garbageTruckCars);
    vehicleMap.emplace_back(VehicleCategory::Motorbike, motorbikes);
    vehicleMap.emplace_back(VehicleCategory::Skateboard, skateboards);
    vehicleMap.emplace_back(VehicleCategory::Bicycle, bicycles);
    vehicleMap.emplace_back(VehicleCategory::Gyroboard, gyroboards);
    vehicleMap.emplace_back(VehicleCategory::Tank, tanks);
    vehicleMap.emplace_back(VehicleCategory::Mech, mechs);
    vehicleMap.emplace_back(VehicleCategory::Airplane, Upcast(airplanes));
    vehicleMap.emplace_back(VehicleCategory::TankAI, tanksAI);
    vehicleMap.emplace_back(VehicleCategory::MechAI, mechsAI);
    vehicleMap.emplace_back(VehicleCategory::AirplaneAI, Upcast(airplanesAI));
}

// A category whose array is empty still has an entry after Initialize, so the result is then an
// empty list and not null.
const VehicleSettings::Items* VehicleSettings::Find(VehicleCategory category) const {
    for (const auto& [mapped, items] : vehicleMap) {
        if (mapped == category) return &items;
    }
    return nullptr;
}

// The order of vehicleMap decides between categories: an id present in both commonCars and
// sportCars gives the common car.
const VehicleSettingsItem* VehicleSettings::operator[](std::string_view id) const {
    for (const auto& entry : vehicleMap) {
        if (const VehicleSettingsItem* item = FindItem(entry.second, id)) return item;
    }
    return nullptr;
}

const VehicleSettings::Items* VehicleSettings::operator[](VehicleCategory category) const {
    const Items* items = Find(category);
    if (!items) Engine::Debug::LogError("No items found for Vehicle Category {0}", CategoryName(category));
    return items;
}

// Goes through Find and not operator[], so an unmapped category gives null without an error in the
// log.
const VehicleSettingsItem* VehicleSettings::Get(VehicleCategory category, std::string_view id) const {
    const Items* items = Find(category);
    return items ? FindItem(*items, id) : nullptr;
}

std::shared_ptr<VehicleSettings> VehicleSettings::Load(std::string_view path) {
    auto settings = std::make_shared<VehicleSettings>();
    std::optional<nlohmann::json> json = LoadJson(path);
    // A catalogue without its asset is still an object with empty arrays, so SettingsManager can
    // call Initialize on the result without a null check.
    if (!json) return settings;
    const SettingsFields::Node root{*json, std::string(path), ""};
    ReadItems(root, "commonCars", settings->commonCars);
    ReadItems(root, "sportCars", settings->sportCars);
    ReadItems(root, "policeCars", settings->policeCars);
    ReadItems(root, "taxiCars", settings->taxiCars);
    ReadItems(root, "ambulanceCars", settings->ambulanceCars);
    ReadItems(root, "firetruckCars", settings->firetruckCars);
    ReadItems(root, "garbageTruckCars", settings->garbageTruckCars);
    ReadItems(root, "motorbikes", settings->motorbikes);
    ReadItems(root, "skateboards", settings->skateboards);
    ReadItems(root, "bicycles", settings->bicycles);
    ReadItems(root, "gyroboards", settings->gyroboards);
    ReadItems(root, "airplanes", settings->airplanes);
    ReadItems(root, "tanks", settings->tanks);
    ReadItems(root, "mechs", settings->mechs);
    ReadItems(root, "tanksAI", settings->tanksAI);
    ReadItems(root, "mechsAI", settings->mechsAI);
    ReadItems(root, "airplanesAI", settings->airplanesAI);
    return settings;
}

std::string_view VehicleSettings::CategoryName(VehicleCategory category) {
    static constexpr std::array<std::string_view, 17> names{
        "CommonCar", "SportCar", "PoliceCar", "TaxiCar", "AmbulanceCar", "FiretruckCar",
        "GarbageTruckCar", "Motorbike", "Skateboard", "Bicycle", "Gyroboard", "Tank",
        "TankAI", "Mech", "MechAI", "Airplane", "AirplaneAI"};
    // The value is the position in the table: 12 gives "TankAI", 17 gives an empty view. A
    // negative value would wrap to a huge index and also give an empty view.
    const auto index = static_cast<std::size_t>(category);
    return index < names.size() ? names[index] : std::string_view();
}

}  // namespace App
