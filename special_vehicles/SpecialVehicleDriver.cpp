/*
 * Answers the driver protocol's animation questions by calling the handler through the member
 * pointers in `animation`, so vehicle kinds differ only in data. Without a handler, the use flag
 * reads false and setting it does nothing.
 */
#include "special_vehicles/SpecialVehicleDriver.h"

#include <stdexcept>

#include "player/definition/PlayerAnimatorHandler.h"

namespace App::SpecialVehicles {

const AnimatorState& SpecialVehicleDriver::GetSittingState() const {
    return animatorHandler ? (animatorHandler.Get()->*animation.sittingState)() : NoState();
}

// The refusal is tested first, so such a kind throws even when it has no handler.
const AnimatorState& SpecialVehicleDriver::GetThrowOutDriverState() const {
    if (animation.cannotBeThrownOut) throw std::logic_error(animation.cannotBeThrownOut);
    if (!animation.throwOutState || !animatorHandler) return NoState();
    return (animatorHandler.Get()->*animation.throwOutState)();
}

bool SpecialVehicleDriver::GetUseVehicleParameter() const {
    return animatorHandler && (animatorHandler.Get()->*animation.useVehicle)();
}

void SpecialVehicleDriver::SetUseVehicleParameter(bool useVehicle) {
    if (animatorHandler) (animatorHandler.Get()->*animation.setUseVehicle)(useVehicle);
}

}  // namespace App::SpecialVehicles
