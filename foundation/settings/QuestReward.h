#pragma once

namespace App::GUI {

// What a quest pays, in in-game money. The quests belong to the GUI, hence the namespace; the type lives here
// so that the quest catalogue of the settings can hold it.
struct QuestReward {
    int Amount = 0;
};

}  // namespace App::GUI
