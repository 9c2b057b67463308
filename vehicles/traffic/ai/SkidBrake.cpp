/*
 * Ties a smoke effect to a brake timer: ForceBrake starts both, and Update ends the effect once
 * the time is up.
 */
#include "vehicles/traffic/ai/SkidBrake.h"

#include "vehicles/car/SkidEffectControl.h"

namespace App::Vehicles {

void SkidBrake::OnCreate() { skidEffectControl = ComponentsRoot().GameObject().GetComponent<SkidEffectControl>(); }

void SkidBrake::ForceBrake(float duration) {
    forceBrakeTimer.Run(duration);
    if (skidEffectControl && !skidEffectControl->EffectEnabled()) skidEffectControl->SetEffectEnabled(true);
}

void SkidBrake::Update() {
    if (skidEffectControl && !forceBrakeTimer.InProgress() && skidEffectControl->EffectEnabled())
        skidEffectControl->SetEffectEnabled(false);
}

void SkidBrake::OnDisable() {
    // Update no longer runs while disabled, so the hold and the smoke must both end here.
    forceBrakeTimer.Stop();
    if (skidEffectControl && skidEffectControl->EffectEnabled()) skidEffectControl->SetEffectEnabled(false);
}

}  // namespace App::Vehicles
