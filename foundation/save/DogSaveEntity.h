#pragma once

#include <string>
#include <string_view>

#include "foundation/save/AbstractSaveEntity.h"
#include "foundation/save/DogSlot.h"

namespace App::SaveSystem {

// One dog of the dog catalogue, keyed by the catalogue entry's id.
class DogSaveEntity final : public AbstractSaveEntity {
public:
    static constexpr std::string_view ExperienceKey = "experience";
    static constexpr std::string_view IsDeadKey = "isDead";
    static constexpr std::string_view LevelKey = "level";
    static constexpr std::string_view IsOwnedKey = "isOwned";
    static constexpr std::string_view NameKey = "name";
    static constexpr std::string_view SlotKey = "slot";

    DogSaveEntity(std::string_view parentKey, std::string_view settingsID);

    const std::string& SettingsID() const { return settingsID; }
    Dogs::DogSlot Slot() const { return slot; }
    void SetSlot(Dogs::DogSlot value) { slot = value; }

    // Given by the player.
    std::string name;
    int experience = 0;
    // At least 1 after loading.
    int level = 1;
    // Dead and waiting for revival.
    bool isDead = false;
    // Bought or given.
    bool isOwned = false;

    void Delete() override;
    void Dump() override;

protected:
    void SaveData(bool includeChildren) override;
    void LoadData() override;

private:
    std::string settingsID;
    Dogs::DogSlot slot = Dogs::DogSlot::None;
};

}  // namespace App::SaveSystem
