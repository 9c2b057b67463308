#pragma once

#include <string>
#include <string_view>

#include "foundation/save/AbstractSaveEntity.h"

namespace App::SaveSystem {

// One garage: whether a vehicle is parked inside, and its vehicle catalogue id.
class GarageSaveEntity : public AbstractSaveEntity {
public:
    GarageSaveEntity(std::string_view parentKey, std::string_view key);

    bool vehicleInside = false;
    std::string prefabTid;

    void Delete() override;
    void Dump() override;

protected:
    void SaveData(bool includeChildren) override;
    void LoadData() override;
};

}  // namespace App::SaveSystem
