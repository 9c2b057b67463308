/*
 * Moves the options between their fields and the store, one entry per field. Loading, saving,
 * deleting and dumping each spell out the same eight names, so a new option has to be added in all
 * four, and a name that differs between them would leave a saved value unread or undeleted.
 */
#include "foundation/save/SettingsSaveEntity.h"

#include "platform/core/Debug.h"

namespace App::SaveSystem {

SettingsSaveEntity::SettingsSaveEntity(std::string_view parentKey, std::string_view key) {
    GenerateEntityKey(parentKey, key);
}

void SettingsSaveEntity::LoadData() {
    // These defaults repeat the field initializers in the header; change both together.
    screenSensitivyX = GetFloat("screenSensitivyX", 0.38f);
    screenSensitivyY = GetFloat("screenSensitivyY", 0.38f);
    sightSetting = GetFloat("sightSetting", 0.3f);
    soundVolume = GetFloat("soundVolume", 1.0f);
    musicVolume = GetFloat("musicVolume", 0.35f);
    graphicQuality = GetFloat("graphicQuality", 1.0f);
    memoryRam = GetFloat("memoryRam", 1024.0f);
    firstLaunch = GetBool("firstLaunch", false);
}

// The flag has no use here, since the options have no child entities.
void SettingsSaveEntity::SaveData(bool) {
    SaveParam("screenSensitivyX", screenSensitivyX);
    SaveParam("screenSensitivyY", screenSensitivyY);
    SaveParam("sightSetting", sightSetting);
    SaveParam("soundVolume", soundVolume);
    SaveParam("musicVolume", musicVolume);
    SaveParam("graphicQuality", graphicQuality);
    SaveParam("memoryRam", memoryRam);
    SaveParam("firstLaunch", firstLaunch);
}

// Removes the stored entries only: the fields keep their values, and a later save would write them
// back.
void SettingsSaveEntity::Delete() {
    for (std::string_view key : {"screenSensitivyX", "screenSensitivyY", "sightSetting", "soundVolume", "musicVolume",
                                 "graphicQuality", "memoryRam", "firstLaunch"})
        DeleteParam(key);
}

void SettingsSaveEntity::Dump() {
    Engine::Debug::Log(
        "{0}: screenSensitivyX={1} screenSensitivyY={2} sightSetting={3} soundVolume={4} musicVolume={5} "
        "graphicQuality={6} memoryRam={7} firstLaunch={8}",
        EntityKey(), screenSensitivyX, screenSensitivyY, sightSetting, soundVolume, musicVolume, graphicQuality,
        memoryRam, firstLaunch);
}

}  // namespace App::SaveSystem
