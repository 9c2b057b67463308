#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace App::Vehicles::Tank {

// On the hint that tells the player to find a tank: it shows for 6 s the first two times the game scene starts,
// and never after. The count of showings is kept in the persistent store under "FindTank".
class FindTank : public Engine::Behaviour {
public:
    static constexpr std::string_view StoreKey = "FindTank";
    static constexpr int TimesShown = 2;
    static constexpr float ShowTime = 6.0f;

    void OnCreate() override;

private:
    // Counts the showing as it ends; a hint hidden before then is not counted.
    Engine::Routine HideLater();
};

}  // namespace App::Vehicles::Tank
