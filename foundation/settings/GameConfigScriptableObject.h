#pragma once

#include <memory>
#include <string_view>

#include "foundation/classification/GameTitle.h"
#include "foundation/settings/SettingsAsset.h"

namespace App {

// The configuration of one build title: the title, and the money a killed person may drop (drawn when a
// roll of 0 to 100 is at most killMoneyPercentage, between the two amounts, both included).
class GameConfigScriptableObject : public SettingsAsset {
public:
    GameTitle title = GameTitle::Unspecified;
    int killMoneyPercentage = 0;
    int minKillMoney = 0;
    int maxKillMoney = 0;

    // "title" by name ("Vasquine").
    static std::shared_ptr<GameConfigScriptableObject> Load(std::string_view path);
};

}  // namespace App
