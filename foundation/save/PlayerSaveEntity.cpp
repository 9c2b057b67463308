/*
 * Holds the player's own values and owns the garage, weapon and dog entities beneath them. The
 * constructor builds all children once, and loading, saving, deleting and dumping then reach them
 * through ForEachChild. The player's own parameters are handled first and the children after them.
 * Children's load and save events therefore come before the player's, which the base class raises
 * last.
 */
#include "foundation/save/PlayerSaveEntity.h"

#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/SettingsManager.h"
#include "platform/core/Debug.h"

namespace App::SaveSystem {

namespace {

// The save tree has reported a scene without a configuration already.
bool TitleHasDogs() {
    auto* config = ServiceLocator::Get<ConfigContainer>(false);
    // Without a configuration the player simply gets no dog entities.
    if (!config || !config->GameConfig()) return false;
    return config->GameConfig()->title == GameTitle::Vasquine;
}

// The prefix and the type's text form the saved key, so changing either one orphans stored
// weapons.
std::string GunKey(GunType type) { return std::string(PlayerSaveEntity::GunKeyPrefix) + std::string(ToString(type)); }

}  // namespace

PlayerSaveEntity::PlayerSaveEntity(std::string_view parentKey, std::string_view key) {
    // Must come first: the children below take EntityKey() as their parent key.
    GenerateEntityKey(parentKey, key);
    // The index is part of the key, "garage0" for the first, so a garage's position ties it to its
    // saved data.
    for (std::size_t i = 0; i < garages.size(); ++i)
        garages[i] = std::make_unique<GarageSaveEntity>(EntityKey(), "garage" + std::to_string(i));
    for (GunType type : GunTypes)
        guns.emplace_back(type, std::make_unique<GunSaveEntity>(EntityKey(), GunKey(type), type, false));
    for (GunType type : GrenadeTypes)
        guns.emplace_back(type, std::make_unique<GunSaveEntity>(EntityKey(), GunKey(type), type, true));
    // Not flagged as a grenade, yet GunSaveEntity still sets IsGun to false because it tests for
    // this type.
    guns.emplace_back(GunType::StickyRocket, std::make_unique<GunSaveEntity>(EntityKey(), GunKey(GunType::StickyRocket),
                                                                             GunType::StickyRocket, false));
    if (TitleHasDogs()) {
        if (const DogSettings* catalogue = SettingsManager::DogSettings()) {
            for (const auto& dog : catalogue->Dogs()) {
                // Empty catalogue entries are skipped; the others are keyed by their ID, not by
                // their position.
                if (dog) dogs.push_back(std::make_unique<DogSaveEntity>(EntityKey(), dog->ID()));
            }
        }
    }
}

// Visits garages, then weapons, then dogs. Although const, it hands out modifiable children,
// because a const unique_ptr does not make its target const.
template <class F>
void PlayerSaveEntity::ForEachChild(F&& visit) const {
    for (const auto& garage : garages) visit(*garage);
    for (const auto& gun : guns) visit(*gun.second);
    for (const auto& dog : dogs) visit(*dog);
}

// The entity stays owned by this object. A type outside the lists built in the constructor is
// logged and gives null, so callers must check.
GunSaveEntity* PlayerSaveEntity::GetGunSave(GunType gunType) const {
    for (const auto& [type, gun] : guns) {
        if (type == gunType) return gun.get();
    }
    Engine::Debug::LogError("Gun type '{0}' is unsupported.", ToString(gunType));
    return nullptr;
}

// An unknown id gives null without a log entry, which is also the answer for every id when the
// title has no dogs.
DogSaveEntity* PlayerSaveEntity::GetDogSave(std::string_view settingsID) const {
    for (const auto& dog : dogs) {
        if (dog->SettingsID() == settingsID) return dog.get();
    }
    return nullptr;
}

void PlayerSaveEntity::LoadData() {
    score = GetInt("score");
    characterIndex = GetInt("characterIndex");
    colorIndex = GetInt("colorIndex");
    armor = GetFloat("armor", 0.0f);
    buyedClothes = GetStringHashSet("buyedClothes");
    wearedClothes = GetStringHashSet("wearedClothes");
    finishedQuests = GetStringHashSet("finishedQuests");
    bankDeposit = GetInt("bankDeposit");
    buyedAirplanes = GetStringHashSet("buyedAirplanes");
    // Loading has no flag like the one for saving: children are reloaded each time, which
    // overwrites their unsaved changes.
    ForEachChild([](AbstractSaveEntity& child) { child.Load(); });
}

void PlayerSaveEntity::SaveData(bool includeChildren) {
    SaveParam("score", score);
    SaveParam("characterIndex", characterIndex);
    SaveParam("colorIndex", colorIndex);
    SaveParam("armor", armor);
    SaveParam("buyedClothes", buyedClothes);
    SaveParam("wearedClothes", wearedClothes);
    SaveParam("finishedQuests", finishedQuests);
    SaveParam("bankDeposit", bankDeposit);
    SaveParam("buyedAirplanes", buyedAirplanes);
    // Without the flag only the player's own values are written, and changes in garages, weapons
    // and dogs stay in memory.
    if (includeChildren) ForEachChild([](AbstractSaveEntity& child) { child.Save(true); });
}

// Removes the stored values of the whole subtree. The fields in memory are untouched, so a later
// Save would write them back.
void PlayerSaveEntity::Delete() {
    for (std::string_view key : {"score", "characterIndex", "colorIndex", "armor", "buyedClothes", "wearedClothes",
                                 "finishedQuests", "bankDeposit", "buyedAirplanes"})
        DeleteParam(key);
    ForEachChild([](AbstractSaveEntity& child) { child.Delete(); });
}

void PlayerSaveEntity::Dump() {
    // Joins the items with commas in the set's sorted order; an empty set prints as [].
    auto join = [](const std::set<std::string>& items) {
        std::string text;
        for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
        return text;
    };
    Engine::Debug::Log(
        "{0}: score={1} characterIndex={2} colorIndex={3} armor={4} buyedClothes=[{5}] wearedClothes=[{6}] "
        "finishedQuests=[{7}] bankDeposit={8} buyedAirplanes=[{9}]",
        EntityKey(), score, characterIndex, colorIndex, armor, join(buyedClothes), join(wearedClothes),
        join(finishedQuests), bankDeposit, join(buyedAirplanes));
    // Each child logs its own entry after the player's.
    ForEachChild([](AbstractSaveEntity& child) { child.Dump(); });
}

}  // namespace App::SaveSystem
