#pragma once

#include <memory>
#include <string>

#include "foundation/settings/VehicleSettingsItem.h"
#include "platform/rendering/Sprite.h"

namespace App {

// An airplane of the vehicle catalogue, with what the hangar sells and charges for it.
class AirplaneSettingsItem final : public VehicleSettingsItem {
public:
    std::string name;
    int price = 0;
    int respawnPrice = 0;
    int repairPrice = 0;
    std::shared_ptr<Engine::Sprite> image;

    const std::string& Name() const { return name; }
    int Price() const { return price; }
    int RespawnPrice() const { return respawnPrice; }
    int RepairPrice() const { return repairPrice; }
    const std::shared_ptr<Engine::Sprite>& Image() const { return image; }

    // "image" is a sprite's resource path and may be left out.
    void Read(const SettingsFields::Node& node);
};

}  // namespace App
