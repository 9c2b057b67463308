/*
 * Swaps two optional model objects on Explode; an unset one is skipped without holding up the
 * other.
 */
#include "special_vehicles/helicopter/WreckModelSwap.h"

#include "platform/core/GameObject.h"

namespace App::SpecialVehicles {

void WreckModelSwap::Explode() {
    if (liveModel) liveModel->SetActive(false);
    if (burnedModel) burnedModel->SetActive(true);
}

}  // namespace App::SpecialVehicles
