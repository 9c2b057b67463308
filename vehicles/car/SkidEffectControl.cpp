/*
 * Starts and stops the tyre effects of an AI-driven vehicle. The two setters flip a switch and
 * wake the component; Update then looks at the switches, the mode, the forced flag and the timed
 * check, in that order, and calls StartEffect or StopEffect when the state has to change.
 * skidActive keeps those two calls paired, so that smoke, trails and sound start once and end once
 * per skid.
 */
#include "vehicles/car/SkidEffectControl.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "special_vehicles/motorbike/MotorbikeControl.h"
#include "vehicles/VehicleInterfaces.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/CarController.h"
#include "vehicles/car/WheelEffects.h"

namespace App::Vehicles {

namespace {
constexpr float PulledHandbrake = 0.5f;
constexpr float MovingSpeed = 0.3f;
}  // namespace

void SkidEffectControl::OnCreate() {
    // A car without a mode switch logs here once and never skids: the effect belongs to AI mode only.
    vehicleModesHandler = CustomKestruneExtensions::GetComponentSafe<VehicleModesHandler>(*this);
    _rigidbody = CustomKestruneExtensions::GetComponentInChildrenSafe<Engine::Rigidbody>(*this);
    // Without a drive component handbrakeVehicle stays empty and Skids answers false; a forced
    // effect then has no wheels to smoke and only plays the sound.
    if (isBike) {
        using SpecialVehicles::MotorbikeControl;
        if (MotorbikeControl* bike = CustomKestruneExtensions::GetComponentSafe<MotorbikeControl>(*this)) {
            handbrakeVehicle = bike;
            wheelColliders = {bike->backWheel};
            for (WheelEffects* effects : GetComponentsInChildren<WheelEffects>(true))
                wheelEffects.emplace_back(effects);
        }
    } else if (CarController* car = CustomKestruneExtensions::GetComponentSafe<CarController>(*this)) {
        handbrakeVehicle = car;
        wheelColliders = car->WheelColliders();
        wheelEffects = car->WheelEffects();
    }
}

void SkidEffectControl::SetEffectEnabled(bool value) {
    if (value) {
        // The timer doubles as the switch that EffectEnabled reads, so it has to be running yet
        // already elapsed for the next Update to test at once.
        checkTimer.FakeDone(1.0f);
        SetEnabled(true);
        return;
    }
    checkTimer.Stop();
    if (skidActive) StopEffect();
}

void SkidEffectControl::SetEffectForced(bool value) {
    effectForced = value;
    if (value) {
        SetEnabled(true);
        return;
    }
    // With the normal switch still on, the effect is left running and the next timed check decides
    // about it.
    if (!EffectEnabled() && skidActive) StopEffect();
}

bool SkidEffectControl::InAIMode() const {
    return vehicleModesHandler && vehicleModesHandler->Mode() == VehicleMode::AI;
}

bool SkidEffectControl::Skids() const {
    if (!handbrakeVehicle || !_rigidbody) return false;
    if (handbrakeVehicle->HandbreakInput() <= PulledHandbrake) return false;
    if (glm::length(_rigidbody->Velocity()) <= MovingSpeed) return false;
    for (const auto& wheel : wheelColliders)
        if (wheel && wheel->IsGrounded()) return true;
    return false;
}

void SkidEffectControl::Update() {
    if (!EffectEnabled() && !effectForced) {
        SetEnabled(false);
        return;
    }
    // Leaving AI mode clears both switches, so the effect doesn't resume on its return; a setter
    // has to be called again.
    if (!InAIMode()) {
        SetEffectEnabled(false);
        SetEffectForced(false);
        return;
    }
    if (effectForced) {
        if (!skidActive) StartEffect();
        return;
    }
    if (checkTimer.InProgress()) return;
    // Restarted before the test, so its result stands for a whole interval and smoke can outlast
    // the skid by up to half a second.
    checkTimer.Run(CheckInterval);
    if (Skids()) {
        if (!skidActive) StartEffect();
    } else if (skidActive) {
        StopEffect();
    }
}

void SkidEffectControl::StartEffect() {
    skidActive = true;
    for (const auto& effects : wheelEffects)
        if (effects) effects->EmitTyreSmoke();
    if (audioSource) audioSource->Play();
}

void SkidEffectControl::StopEffect() {
    skidActive = false;
    for (const auto& effects : wheelEffects)
        if (effects) effects->EndSkidTrail();
    if (audioSource) audioSource->Stop();
}

}  // namespace App::Vehicles
