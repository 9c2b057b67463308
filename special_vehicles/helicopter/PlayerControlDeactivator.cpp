/*
 * Polls health every frame and, when it reads exactly zero, disables the flight and tilt
 * controllers found in OnCreate. Without a health component it does nothing.
 */
#include "special_vehicles/helicopter/PlayerControlDeactivator.h"

#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "gui/flight/TiltController.h"
#include "special_vehicles/helicopter/HelicopterController.h"

namespace App::Player {

void PlayerControlDeactivator::OnCreate() {
    using Safe = CustomKestruneExtensions;
    controller = Safe::GetComponentSafe<HelicopterController>(*this);
    tiltController = Safe::GetComponentInChildrenSafe<TiltController>(*this);
    health = Safe::GetComponentInChildrenSafe<Health>(*this);
}

void PlayerControlDeactivator::Update() {
    if (!health || health->GetCurrentHealth() != 0.0f) return;
    // One enabled controller is enough to go on, so a control that is enabled again at zero health
    // goes off on the next update.
    const bool flying = (controller && controller->IsEnabled()) || (tiltController && tiltController->IsEnabled());
    if (!flying) return;
    if (controller) controller->SetEnabled(false);
    if (tiltController) tiltController->SetEnabled(false);
}

}  // namespace App::Player
