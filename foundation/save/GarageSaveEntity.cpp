/*
 * Keeps one garage's two values in the store; it has no children, so saving ignores the flag.
 */
#include "foundation/save/GarageSaveEntity.h"

#include "platform/core/Debug.h"

namespace App::SaveSystem {

GarageSaveEntity::GarageSaveEntity(std::string_view parentKey, std::string_view key) {
    GenerateEntityKey(parentKey, key);
}

void GarageSaveEntity::LoadData() {
    vehicleInside = GetBool("vehicleInside", false);
    prefabTid = GetString("prefabTid");
}

void GarageSaveEntity::SaveData(bool) {
    SaveParam("vehicleInside", vehicleInside);
    SaveParam("prefabTid", prefabTid);
}

// Clears the store only: the fields keep their values until the next load. The names must match
// those used in loading and saving.
void GarageSaveEntity::Delete() {
    DeleteParam("vehicleInside");
    DeleteParam("prefabTid");
}

void GarageSaveEntity::Dump() {
    Engine::Debug::Log("{0}: vehicleInside={1} prefabTid='{2}'", EntityKey(), vehicleInside, prefabTid);
}

}  // namespace App::SaveSystem
