/*
 * Loads the control mode and the vehicle icons from JSON, and finds the icon for a vehicle type.
 * Load always returns an object; without JSON it holds the defaults.
 */
#include "foundation/settings/GameSettings.h"

#include <array>

#include "foundation/settings/SettingsFields.h"

namespace App {

std::shared_ptr<Engine::Sprite> GameSettings::GetVehicleIcon(VehicleType type) const {
    for (const VehicleIcon& icon : VehicleIcons) {
        // An entry without a picture is passed over, so a later entry of the same type can still
        // supply one.
        if (icon.Icon && icon.Type == type) return icon.Icon;
    }
    return nullptr;
}

std::shared_ptr<GameSettings> GameSettings::Load(std::string_view path) {
    // ReadEnum receives names without their values, so the order here has to follow the enum. The
    // same holds for the vehicle types below.
    static constexpr std::array<std::string_view, 4> controlModeNames{"", "simple", "touch", "keyboard"};
    static constexpr std::array<std::string_view, 9> vehicleTypeNames{
        "Car", "Bike", "Helicopter", "Bicycle", "Gyroboard", "Tank", "Skateboard", "Mech", "Airplane"};

    auto settings = std::make_shared<GameSettings>();
    std::optional<nlohmann::json> json = LoadJson(path);
    if (!json) return settings;
    const SettingsFields::Node root{*json, std::string(path), ""};
    SettingsFields::ReadEnum(root, "ControlMode", settings->ControlMode, controlModeNames);
    SettingsFields::ForEachObject(root, "VehicleIcons", [&](const SettingsFields::Node& node, std::size_t) {
        VehicleIcon icon;
        // An entry without a known type would stand for the wrong vehicle: leave it out.
        if (!SettingsFields::ReadEnum(node, "Type", icon.Type, vehicleTypeNames)) return;
        icon.Icon = SettingsFields::ReadSprite(node, "Icon");
        settings->VehicleIcons.push_back(std::move(icon));
    });
    return settings;
}

}  // namespace App
