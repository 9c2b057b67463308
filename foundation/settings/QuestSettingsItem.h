#pragma once

#include <vector>

#include "foundation/classification/GameTitle.h"
#include "foundation/settings/QuestReward.h"
#include "foundation/settings/SettingsItem.h"

namespace App {

enum class QuestType : std::int32_t {
    Unrepeatable = 0,
    Repeatable = 1,
};

// A quest of the quest catalogue: its texts, its rewards and the titles that do not offer it.
class QuestSettingsItem : public SettingsItem {
public:
    QuestType Type = QuestType::Unrepeatable;
    int NameID = 0;
    int DescriptionID = 0;
    GUI::QuestReward StartReward;
    GUI::QuestReward FinishReward;
    std::vector<GameTitle> UnsupportedGames;

    bool IsGameSupported(GameTitle title) const;

    // "Type" and "UnsupportedGames" by name; "UnsupportedGames" may be left out.
    static QuestSettingsItem Read(const SettingsFields::Node& node);
};

}  // namespace App
