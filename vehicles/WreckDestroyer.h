#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App::Vehicles {

// Removes a wreck 45 s after it first comes to life, wherever the player is. A helicopter carries one switched
// off until its crash, so that its time starts then.
class WreckDestroyer : public Engine::Behaviour {
public:
    static constexpr float Lifetime = 45.0f;

    WreckDestroyer();

    void Start() override;
    void Update() override;

    // Receiver of "AddForceVehicle": kicks and laser hits push the wreck along the player's forward direction.
    void AddForceVehicle(float power);

private:
    DurationTimer timer;
    Engine::Ref<Engine::Transform> player;
};

}  // namespace App::Vehicles
