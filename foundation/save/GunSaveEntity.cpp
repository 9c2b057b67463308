/*
 * Stores one weapon's ownership and ammunition, with the ownership default depending on the kind
 * of weapon.
 */
#include "foundation/save/GunSaveEntity.h"

#include "platform/core/Debug.h"

namespace App::SaveSystem {

// buyed is initialised from IsGun, so IsGun must stay declared before it in the class.
GunSaveEntity::GunSaveEntity(std::string_view parentKey, std::string_view key, App::GunType gunType, bool isGrenade)
    : GunType(gunType),
      IsGrenade(isGrenade),
      IsGun(!isGrenade && gunType != App::GunType::StickyRocket),
      buyed(!IsGun) {
    GenerateEntityKey(parentKey, key);
}

void GunSaveEntity::LoadData() {
    // Without a saved value a grenade or sticky rocket reads as owned and a gun as not owned; a
    // saved value wins over both.
    buyed = GetBool("buyed", !IsGun);
    ammo = GetInt("ammo");
    ammoReserve = GetInt("ammoReserve");
}

void GunSaveEntity::SaveData(bool) {
    SaveParam("buyed", buyed);
    SaveParam("ammo", ammo);
    SaveParam("ammoReserve", ammoReserve);
}

void GunSaveEntity::Delete() {
    DeleteParam("buyed");
    DeleteParam("ammo");
    DeleteParam("ammoReserve");
}

void GunSaveEntity::Dump() {
    Engine::Debug::Log("{0}: buyed={1} ammo={2} ammoReserve={3}", EntityKey(), buyed, ammo, ammoReserve);
}

}  // namespace App::SaveSystem
