/*
 * Loads the quest catalogue from JSON and finds quests by id. The pointer a lookup returns belongs
 * to Quests, so it must not outlive its entry there.
 */
#include "foundation/settings/QuestSettings.h"

#include "platform/core/Debug.h"

namespace App {

const QuestSettingsItem* QuestSettings::operator[](std::string_view questID) const {
    // An empty id skips the search and goes straight to the error.
    if (!questID.empty()) {
        for (std::size_t i = 0; i < Quests.size(); ++i) {
            // Only empty slots ahead of the match are reported: with the quest at index 2, a null
            // at 4 goes unnoticed.
            if (!Quests[i]) {
                Engine::Debug::LogError("Null Quest Settings found at index {0}", i);
                continue;
            }
            if (Quests[i]->ID() == questID) return Quests[i].get();
        }
    }
    Engine::Debug::LogError("QuestID [{0}] does not exist", questID);
    return nullptr;
}

std::shared_ptr<QuestSettings> QuestSettings::Load(std::string_view path) {
    auto settings = std::make_shared<QuestSettings>();
    if (std::optional<nlohmann::json> json = LoadJson(path)) {
        SettingsFields::ForEachObject(
            {*json, std::string(path), ""}, "Quests", [&](const SettingsFields::Node& node, std::size_t) {
                settings->Quests.push_back(std::make_shared<QuestSettingsItem>(QuestSettingsItem::Read(node)));
            });
    }
    return settings;
}

}  // namespace App
