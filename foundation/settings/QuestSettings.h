#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "foundation/settings/QuestSettingsItem.h"
#include "foundation/settings/SettingsAsset.h"

namespace App {

// The quest catalogue ("Settings/QuestSettings").
class QuestSettings : public SettingsAsset {
public:
    // An empty slot is an authoring error that the look-up reports.
    std::vector<std::shared_ptr<QuestSettingsItem>> Quests;

    // The first entry with that id; nothing, with "QuestID [{0}] does not exist" logged, when there is none.
    const QuestSettingsItem* operator[](std::string_view questID) const;

    static std::shared_ptr<QuestSettings> Load(std::string_view path);
};

}  // namespace App
