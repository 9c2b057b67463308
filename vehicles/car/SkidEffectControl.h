#pragma once

#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class AudioSource;
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace App::Vehicles {

class IHandbrakeVehicle;
class VehicleModesHandler;
class WheelEffects;

// Decides when an AI car's or motorbike's tyres smoke, leave trails and screech: only while the AI switched the
// effect on, only in AI mode, and only while the handbrake is pulled, the vehicle moves and a wheel touches the
// ground, tested twice a second. Disables itself when neither switch is on, so idle vehicles cost nothing.
class SkidEffectControl : public Engine::Behaviour {
public:
    static constexpr float CheckInterval = 0.5f;

    Engine::Ref<Engine::AudioSource> audioSource;  // the screech loop
    // A motorbike: read through its drive, and only its rear wheel tells whether it skids.
    bool isBike = false;

    void OnCreate() override;
    void Update() override;

    // On: the next frame checks at once. Off: the check stops and so does a running effect.
    bool EffectEnabled() const { return checkTimer.Running(); }
    void SetEffectEnabled(bool value);
    // On: the effect runs in AI mode whatever the handbrake does.
    bool EffectForced() const { return effectForced; }
    void SetEffectForced(bool value);

    bool SkidActive() const { return skidActive; }

private:
    bool InAIMode() const;
    bool Skids() const;
    void StartEffect();
    void StopEffect();

    Engine::Ref<VehicleModesHandler> vehicleModesHandler;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<IHandbrakeVehicle> handbrakeVehicle;
    std::vector<Engine::Ref<Engine::WheelCollider>> wheelColliders;
    std::vector<Engine::Ref<WheelEffects>> wheelEffects;
    bool effectForced = false;
    bool skidActive = false;
    DurationTimer checkTimer{false};
};

}  // namespace App::Vehicles
