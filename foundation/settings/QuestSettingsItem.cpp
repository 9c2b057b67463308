/*
 * Turns one JSON node into a quest, returned by value, and tells whether the quest may appear in a
 * given game title.
 */
#include "foundation/settings/QuestSettingsItem.h"

#include <algorithm>
#include <array>


namespace App {

// The list names exclusions, so a quest with an empty list is supported in every title.
bool QuestSettingsItem::IsGameSupported(GameTitle title) const {
    return std::find(UnsupportedGames.begin(), UnsupportedGames.end(), title) == UnsupportedGames.end();
}

QuestSettingsItem QuestSettingsItem::Read(const SettingsFields::Node& node) {
    static constexpr std::array<std::string_view, 2> typeNames{"Unrepeatable", "Repeatable"};
    QuestSettingsItem item;
    item.ReadItem(node);
    Engine::JsonReader reader = node.Reader();
    SettingsFields::ReadEnum(node, "Type", item.Type, typeNames);
    reader.Read("NameID", item.NameID);
    reader.Read("DescriptionID", item.DescriptionID);
    // Without this object the amount stays 0, so the quest pays nothing at its start; the finish
    // reward works alike.
    if (std::optional<Engine::JsonReader> reward = reader.Child("StartReward"))
        reward->Read("Amount", item.StartReward.Amount);
    if (std::optional<Engine::JsonReader> reward = reader.Child("FinishReward"))
        reward->Read("Amount", item.FinishReward.Amount);
    if (reader.Has("UnsupportedGames")) {
        // Made when the first quest with this field is read, then reused for the others.
        static const auto titleNames = SettingsFields::NamesOf<GameTitle, 9>(ToString);
        SettingsFields::ReadEnumArray(node, "UnsupportedGames", item.UnsupportedGames, titleNames);
    }
    return item;
}

}  // namespace App
