#pragma once

#include <string_view>

#include "foundation/classification/GunType.h"
#include "foundation/save/AbstractSaveEntity.h"

namespace App::SaveSystem {

// What the player owns and carries of one weapon.
class GunSaveEntity : public AbstractSaveEntity {
public:
    GunSaveEntity(std::string_view parentKey, std::string_view key, App::GunType gunType, bool isGrenade);

    const App::GunType GunType;
    const bool IsGrenade;
    // Held and switched to; throwables and sticky rockets are not.
    const bool IsGun;
    // Throwables and sticky rockets count as owned from the first run, guns do not.
    bool buyed;
    // Rounds in the clip (for throwables and rockets: the count carried).
    int ammo = 0;
    int ammoReserve = 0;

    void Delete() override;
    void Dump() override;

protected:
    void SaveData(bool includeChildren) override;
    void LoadData() override;
};

}  // namespace App::SaveSystem
