#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "foundation/classification/VehicleType.h"
#include "foundation/input/ControlMode.h"
#include "foundation/settings/SettingsAsset.h"
#include "platform/rendering/Sprite.h"

namespace App {

// The HUD's vehicle button picture for one kind of vehicle.
struct VehicleIcon {
    VehicleType Type = VehicleType::Car;
    std::shared_ptr<Engine::Sprite> Icon;
};

// The game settings ("Settings/GameSettings"): how the game is controlled and the vehicle icons.
class GameSettings : public SettingsAsset {
public:
    App::ControlMode ControlMode = App::ControlMode::touch;
    std::vector<VehicleIcon> VehicleIcons;

    // The icon of the first entry of that type that has one; nothing when there is none.
    std::shared_ptr<Engine::Sprite> GetVehicleIcon(VehicleType type) const;

    // "ControlMode" ("simple", "touch", "keyboard") and "VehicleIcons" ({"Type": "Car", "Icon": sprite path}).
    static std::shared_ptr<GameSettings> Load(std::string_view path);
};

}  // namespace App
