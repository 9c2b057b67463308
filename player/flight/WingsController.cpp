/*
 * Ends flap cycles as a group through one list of pointers to the controller's own members, so
 * both methods reach the same six cycles.
 */
#include "player/flight/WingsController.h"

namespace App::Player {

std::array<WingsAnimationSettings*, 6> WingsController::Cycles() {
    return {&upWingsAnimationSettings,   &idleWingsAnimationSettings,  &leftWingsAnimationSettings,
            &rightWingsAnimationSettings, &frontWingsAnimationSettings, &backWingsAnimationSettings};
}

void WingsController::DeactivateOther(const WingsAnimationSettings& actualWingsAnimatorSetting) {
    // Cycles are told apart by address, so the argument must be this controller's own member; a
    // copy would match none and all would end.
    for (WingsAnimationSettings* cycle : Cycles())
        if (cycle != &actualWingsAnimatorSetting) cycle->End();
}

void WingsController::DeactivateAll() {
    for (WingsAnimationSettings* cycle : Cycles()) cycle->End();
}

}  // namespace App::Player
