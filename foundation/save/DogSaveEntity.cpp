/*
 * One dog's fields are copied to and from the store under the shared key constants. A new field
 * has to be added to loading, saving and deleting alike.
 */
#include "foundation/save/DogSaveEntity.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace App::SaveSystem {

DogSaveEntity::DogSaveEntity(std::string_view parentKey, std::string_view settingsID) : settingsID(settingsID) {
    GenerateEntityKey(parentKey, settingsID);
}

void DogSaveEntity::LoadData() {
    experience = GetInt(ExperienceKey);
    isDead = GetBool(IsDeadKey, false);
    // A missing level, zero or a negative one becomes 1, while 5 stays 5.
    level = std::max(GetInt(LevelKey), 1);
    isOwned = GetBool(IsOwnedKey, false);
    name = GetString(NameKey);
    // Stored as the enum's number, so renumbering DogSlot would change the meaning of existing
    // saves.
    slot = static_cast<Dogs::DogSlot>(GetInt(SlotKey));
}

// The flag is ignored because a dog has no child entities.
void DogSaveEntity::SaveData(bool) {
    SaveParam(ExperienceKey, experience);
    SaveParam(IsDeadKey, isDead);
    SaveParam(LevelKey, level);
    SaveParam(IsOwnedKey, isOwned);
    SaveParam(NameKey, name);
    SaveParam(SlotKey, static_cast<int>(slot));
}

void DogSaveEntity::Delete() {
    for (std::string_view key : {ExperienceKey, IsDeadKey, LevelKey, IsOwnedKey, NameKey, SlotKey}) DeleteParam(key);
}

void DogSaveEntity::Dump() {
    Engine::Debug::Log("{0}: experience={1} isDead={2} level={3} isOwned={4} name='{5}' slot={6}", EntityKey(),
                       experience, isDead, level, isOwned, name, static_cast<int>(slot));
}

}  // namespace App::SaveSystem
