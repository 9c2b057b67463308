#pragma once

#include <array>

#include "foundation/classification/VehicleType.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "special_vehicles/street/StreetVehicleMode.h"

namespace Engine {
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace App::SpecialVehicles {

class BicycleAnimator;
class SkateboardAudio;
class SkateboardStuckManager;

// On the root of every bicycle, gyroboard and skateboard: owns the vehicle's physical set-up while it stands
// empty, lies free, carries the player or carries an AI rider, and switches between them. A vehicle nobody
// keeps standing falls Free a second after the last SetEmptyStanding, so callers that hold it up (a rider
// mounting or dismounting) renew it every frame.
class StreetVehicleModesHelper : public Engine::Behaviour {
public:
    static constexpr float StandingHold = 1.0f;

    // Scene data: filled by the vehicle's template.
    std::array<Engine::Ref<Engine::WheelCollider>, 2> wheelHubs;
    // Active while nobody rides.
    Engine::Ref<Engine::GameObject> defaultColliders;
    // Active while somebody rides.
    Engine::Ref<Engine::GameObject> playerStateColliders;
    float playerStateMass = 1.0f;
    float playerStateDrag = 0.0f;
    float playerStateAngularDrag = 0.05f;
    float freeStateDrag = 0.0f;
    float freeStateAngularDrag = 0.05f;

    StreetVehicleMode Mode() const { return mode; }

    void SetEmptyStanding();
    void SetFreeState();
    void SetPlayerState();
    void SetAIState();

    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    void SetState(bool player, bool ai, bool free);
    void SetUpright();
    void SetConstraints(int flags);
    void SetControllers(bool ai, bool player);
    void StopBicycleWheels();
    // The skateboard's sound and stuck watcher run only under the player.
    void SetSkateboardWatch(bool on);

    StreetVehicleMode mode = StreetVehicleMode::EmptyStanding;
    VehicleType vehicleType = VehicleType::Bicycle;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Engine::Behaviour> aIVehicleController;
    Engine::Ref<Engine::Behaviour> playerVehicleController;
    Engine::Ref<BicycleAnimator> bicycleAnimator;
    Engine::Ref<SkateboardAudio> skateboardAudio;
    Engine::Ref<SkateboardStuckManager> skateboardStuckManager;
    DurationTimer emptyStandingTimer;
    float defaultMass = 1.0f;
    float defaultDrag = 0.0f;
    float defaultAngularDrag = 0.05f;
};

}  // namespace App::SpecialVehicles
