#pragma once

#include <string_view>

#include "foundation/save/AbstractSaveEntity.h"

namespace App::SaveSystem {

// The options, shared by every title on the device.
class SettingsSaveEntity : public AbstractSaveEntity {
public:
    SettingsSaveEntity(std::string_view parentKey, std::string_view key);

    float screenSensitivyX = 0.38f;
    float screenSensitivyY = 0.38f;
    float sightSetting = 0.3f;
    float soundVolume = 1.0f;
    float musicVolume = 0.35f;
    // Graphics level 0 to 3: low, medium, high, very high.
    float graphicQuality = 1.0f;
    // The device's memory in megabytes, written by the memory probe at start-up.
    float memoryRam = 1024.0f;
    // Set once the options have chosen the first graphics level.
    bool firstLaunch = false;

    void Delete() override;
    void Dump() override;

protected:
    void SaveData(bool includeChildren) override;
    void LoadData() override;
};

}  // namespace App::SaveSystem
