#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/settings/DogSettingsItem.h"
#include "foundation/settings/SettingsAsset.h"

namespace App {

// The dog catalogue and the dogs' experience rules. Placed in the scene's settings container, not loaded
// by the settings manager.
class DogSettings : public SettingsAsset {
public:
    std::vector<std::shared_ptr<DogSettingsItem>> dogs;
    // The dog given for free.
    std::string defaultDogID;
    int expPerKill = 0;
    // Share of a dog's experience lost when it dies.
    float deathPenalty = 0.2f;
    // Experience needed for level i + 1 at index i.
    std::vector<int> expTable;

    const std::vector<std::shared_ptr<DogSettingsItem>>& Dogs() const { return dogs; }
    const std::string& DefaultDogID() const { return defaultDogID; }
    int ExpPerKill() const { return expPerKill; }
    float DeathPenalty() const { return deathPenalty; }

    // The first dog with that id, or nothing.
    const DogSettingsItem* operator[](std::string_view dogID) const;
    // The highest level whose threshold the experience reaches; 1 when it reaches none.
    int GetLevel(int experience) const;
    int GetMaxLevel() const;
    // 0 for a level outside 1 to the table's length.
    int GetRequiredExp(int level) const;

    // For the scene that puts it into its settings container.
    static std::shared_ptr<DogSettings> Load(std::string_view path);
};

}  // namespace App
