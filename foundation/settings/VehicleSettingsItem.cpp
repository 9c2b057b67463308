/*
 * Reads the base fields, then the two prefab paths, asking Has before the one that may be absent.
 */
#include "foundation/settings/VehicleSettingsItem.h"

namespace App {

void VehicleSettingsItem::Read(const SettingsFields::Node& node) {
    ReadItem(node);
    Engine::JsonReader reader = node.Reader();
    reader.Read("deformablePrefab", deformablePrefab);
    if (reader.Has("nonDeformablePrefab")) reader.Read("nonDeformablePrefab", nonDeformablePrefab);
}

}  // namespace App
