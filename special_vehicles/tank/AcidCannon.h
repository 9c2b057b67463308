#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Collider;
class ParticleSystem;
}  // namespace Engine
namespace App::SpecialVehicles {
class TankManager;
}

namespace App::Vehicles::Tank {

// The acid tank's sweeping spray, fired with the minigun button while the tank is switched on. Its reach grows
// 8 m a second to MaxDistance along the nozzle (its own transform), dipping by Pulse, which sweeps up and down
// while the spray hits something. A human it hits burns with acid, credited to the tank's driver; a rider of a
// street vehicle is thrown off along the nozzle and hurt once, as he is thrown.
class AcidCannon : public Engine::Behaviour {
public:
    static constexpr float GrowthSpeed = 8.0f;
    static constexpr float MinPulse = -1.0f;
    static constexpr float MaxPulse = 5.0f;
    // Units of Pulse per second.
    static constexpr float PulseSpeed = 40.0f;
    // The ray aims this much beyond the reach before it dips, so that a short spray dips steeply.
    static constexpr float AimBeyondReach = 2.0f;
    static constexpr float ThrowOffSpeed = 8.0f;
    static constexpr float ThrowOffDamage = 5.0f;

    // The jet object, shown (stretched to the hit) only in debug mode.
    Engine::Ref<Engine::Transform> waterFlowObject;
    Engine::Ref<Engine::ParticleSystem> waterFlowParticles;
    float MaxDistance = 10.0f;
    float Distance = 0.0f;
    int layerMask = 0;
    bool debug = false;
    float Pulse = MinPulse;
    // Sweep direction: false rising, true falling.
    bool PulseBool = false;

    void Start() override;
    void FixedUpdate() override;

    // One physics step of spraying (true) or stopping (false).
    void Control(bool attackPressed);
    // Hides the jet object and stops the spray.
    void Clear();

private:
    void Sweep(float deltaTime);
    void Hit(const Engine::Collider& collider);
    void ThrowOffRider(Engine::GameObject& vehicle);
    void StretchJet(float length);

    Engine::Ref<SpecialVehicles::TankManager> tankManager;
};

}  // namespace App::Vehicles::Tank
