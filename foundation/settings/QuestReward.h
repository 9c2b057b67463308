#pragma once

namespace App::GUI {

// What a quest pays, in in-game money.
struct QuestReward {
    int Amount = 0;
};

}  // namespace App::GUI
