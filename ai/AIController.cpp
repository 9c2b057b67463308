/*
 * Announces the controller's destruction to its subscribers before dropping them.
 */
#include "ai/AIController.h"

namespace App::AI {

void AIController::OnDestroy() {
    if (!ControllerDestroy.HasHandlers()) return;
    ControllerDestroy.Raise(this);
    ControllerDestroy.Clear();
}

}  // namespace App::AI
