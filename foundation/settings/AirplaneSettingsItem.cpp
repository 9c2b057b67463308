/*
 * Fills an airplane entry from its JSON node, the common vehicle fields first through the base
 * class, then its own.
 */
#include "foundation/settings/AirplaneSettingsItem.h"

namespace App {

void AirplaneSettingsItem::Read(const SettingsFields::Node& node) {
    VehicleSettingsItem::Read(node);
    Engine::JsonReader reader = node.Reader();
    reader.Read("name", name);
    reader.Read("price", price);
    reader.Read("respawnPrice", respawnPrice);
    reader.Read("repairPrice", repairPrice);
    if (reader.Has("image")) image = SettingsFields::ReadSprite(node, "image");
}

}  // namespace App
