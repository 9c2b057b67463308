#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/classification/GunType.h"
#include "foundation/save/AbstractSaveEntity.h"
#include "foundation/save/DogSaveEntity.h"
#include "foundation/save/GarageSaveEntity.h"
#include "foundation/save/GunSaveEntity.h"

namespace App::SaveSystem {

// The player's progress, with the garages, the weapons and (in the one title that has dogs) the dogs as
// children one level below it.
class PlayerSaveEntity : public AbstractSaveEntity {
public:
    static constexpr std::string_view GunKeyPrefix = "Gun@";

    // Builds the whole subtree; the dog entries follow the scene's dog catalogue when the scene's title has
    // dogs.
    PlayerSaveEntity(std::string_view parentKey, std::string_view key);

    // The weapons with an entry, in the order of the weapon map (the inventory's next and previous). Entries are
    // stored by name, so a store written before the beam gun had one loads unchanged, the beam gun not owned.
    const std::vector<GunType> GunTypes{GunType::Pistol,  GunType::Revolver, GunType::Cq16,
                                        GunType::Qk47,    GunType::Carbine,  GunType::Shotgun,
                                        GunType::Minigun, GunType::Rpg,      GunType::Flamethrower,
                                        GunType::Beam};
    const std::vector<GunType> GrenadeTypes{GunType::Grenade, GunType::Molotov};

    // Money carried.
    int score = 0;
    // Money kept in the bank.
    int bankDeposit = 0;
    int characterIndex = 0;
    int colorIndex = 0;
    float armor = 0.0f;
    std::set<std::string> buyedClothes;
    std::set<std::string> wearedClothes;
    // Finished quests that cannot be repeated.
    std::set<std::string> finishedQuests;
    std::set<std::string> buyedAirplanes;
    // In insertion order: the guns, the throwables, the sticky rocket.
    std::vector<std::pair<GunType, std::unique_ptr<GunSaveEntity>>> guns;
    std::array<std::unique_ptr<GarageSaveEntity>, 4> garages;
    std::vector<std::unique_ptr<DogSaveEntity>> dogs;

    // Nothing, with "Gun type '{0}' is unsupported." logged, for a type without an entry.
    GunSaveEntity* GetGunSave(GunType gunType) const;
    // The first dog entry of that catalogue id, or nothing.
    DogSaveEntity* GetDogSave(std::string_view settingsID) const;

    void Delete() override;
    void Dump() override;

protected:
    void SaveData(bool includeChildren) override;
    void LoadData() override;

private:
    template <class F>
    void ForEachChild(F&& visit) const;
};

}  // namespace App::SaveSystem
