#pragma once

#include <cstdint>

namespace App::GUI {

// The screens of the game and of the menu. Scenes store a generic panel's type as its number, so every value
// keeps its number, also those no panel or caller uses.
enum class PanelType : std::int32_t {
    Unknown = 0,
    Game = 1,
    Vehicle = 2,
    ClothesShop = 3,
    GunShop = 4,
    Pause = 5,
    Dead = 6,
    Busted = 7,
    Map = 8,
    MainMenu = 9,
    Helicopter = 10,
    Bicycle = 11,  // also the gyroboard and the skateboard
    Options = 12,
    CharacterSelector = 13,
    Flying = 14,
    Tank = 15,
    RewardSelection = 16,
    Respawn = 17,
    Mech = 18,
    QuestOffer = 19,
    QuestNotification = 20,
    QuestCompleted = 21,
    QuestFailed = 22,
    ATMOffer = 23,
    HackingScreen = 24,
    HackingResult = 25,
    SkateShop = 26,
    Airplane = 27,
    AirplaneSelection = 28,
    ExitGame = 29,
    DogShop = 30,
    DogRevive = 31,
};

}  // namespace App::GUI
