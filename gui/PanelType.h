#pragma once

#include <cstdint>

namespace App::GUI {

// The screens of the game. Scenes name them by number, so the values are fixed.
enum class PanelType : std::int32_t {
    Game = 1,
    Vehicle = 2,
    ClothesShop = 3,
    Pause = 5,
    Busted = 7,
    Map = 8,
    MainMenu = 9,
    Helicopter = 10,
    Bicycle = 11,  // also the gyroboard and the skateboard
    CharacterSelector = 13,
    Flying = 14,
    Tank = 15,
    Mech = 18,
    QuestOffer = 19,
    QuestNotification = 20,
    QuestCompleted = 21,
    QuestFailed = 22,
    ATMOffer = 23,
    HackingScreen = 24,
    HackingResult = 25,
    Airplane = 27,
};

}  // namespace App::GUI
