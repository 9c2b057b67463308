/*
 * Starts one fight-controller move per Run and keeps the action flag up until the MagicDelay timer
 * is done; Update then lowers the flag and stops the timer.
 */
#include "combat/magic/MagicController.h"

#include "combat/AdvancedFightController.h"
#include "foundation/helpers/CustomKestruneExtensions.h"

namespace App::Combat {

void MagicController::OnCreate() {
    advancedFightController = CustomKestruneExtensions::GetComponentSafe<AdvancedFightController>(*this);
}

void MagicController::Update() {
    if (!action || !checkMagicDelayTimer.Done()) return;
    action = false;
    checkMagicDelayTimer.Stop();
}

void MagicController::Run() {
    // Raised even without a fight controller.
    action = true;
    if (advancedFightController) {
        advancedFightController->Run();
        advancedFightController->Control(true, true, true);
    }
    checkMagicDelayTimer.Run(MagicDelay);
}

}  // namespace App::Combat
