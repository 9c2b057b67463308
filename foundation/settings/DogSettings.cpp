/*
 * Loads the dog catalogue from JSON and answers lookups by dog id and by level. Levels count from
 * 1 while expTable counts from 0, hence the level - 1 in the methods below.
 */
#include "foundation/settings/DogSettings.h"

namespace App {

const DogSettingsItem* DogSettings::operator[](std::string_view dogID) const {
    for (const auto& dog : dogs) {
        if (dog && dog->ID() == dogID) return dog.get();
    }
    return nullptr;
}

// Scans down from the top level. With thresholds 0, 100 and 300, experience 150 fails level 3,
// passes level 2 and gives 2. An empty table gives 1, although GetMaxLevel is then 0.
int DogSettings::GetLevel(int experience) const {
    for (int level = GetMaxLevel(); level >= 1; --level) {
        if (experience >= expTable[static_cast<std::size_t>(level - 1)]) return level;
    }
    return 1;
}

int DogSettings::GetMaxLevel() const { return static_cast<int>(expTable.size()); }

int DogSettings::GetRequiredExp(int level) const {
    if (level < 1 || level > GetMaxLevel()) return 0;
    return expTable[static_cast<std::size_t>(level - 1)];
}

std::shared_ptr<DogSettings> DogSettings::Load(std::string_view path) {
    auto settings = std::make_shared<DogSettings>();
    std::optional<nlohmann::json> json = LoadJson(path);
    // Without JSON the caller still gets an object, with an empty catalogue and the default
    // values.
    if (!json) return settings;
    const SettingsFields::Node root{*json, std::string(path), ""};
    SettingsFields::ForEachObject(root, "dogs", [&](const SettingsFields::Node& node, std::size_t) {
        auto dog = std::make_shared<DogSettingsItem>();
        dog->Read(node);
        settings->dogs.push_back(std::move(dog));
    });
    Engine::JsonReader reader = root.Reader();
    reader.Read("defaultDogID", settings->defaultDogID);
    reader.Read("expPerKill", settings->expPerKill);
    reader.Read("deathPenalty", settings->deathPenalty);
    reader.Read("expTable", settings->expTable);
    return settings;
}

}  // namespace App
