#pragma once

#include "platform/core/Component.h"
#include "vehicles/VehicleMode.h"

namespace App::Vehicles {

class AIVehicleModesHandler;
class CarAudio;
class IPlayerVehicleController;

// Switches a car-like vehicle between nobody, the player and the AI by enabling exactly the matching input
// source and the engine sound. The drivers switch it when a driver sits down and when he leaves.
class VehicleModesHandler : public Engine::Behaviour {
public:
    // Authored start mode, applied when the handler is created.
    VehicleMode mode = VehicleMode::Empty;

    void OnCreate() override;

    VehicleMode Mode() const { return mode; }
    // The player or the AI drives it.
    bool Held() const { return mode == VehicleMode::Player || mode == VehicleMode::AI; }
    // Player: the player's input and the engine sound on, the AI off. AI: the AI (when the car has one) and
    // the engine sound on, the player's input off. Empty: all three off. Any other value is only stored.
    void SetMode(VehicleMode value);

private:
    // The parts are looked up once, on first use; a missing one is logged by the lookup and then skipped.
    void Initialize();

    Engine::Ref<IPlayerVehicleController> playerControl;
    // On the vehicle's AI child, inactive ones included; optional, as not every car-like vehicle drives itself.
    Engine::Ref<AIVehicleModesHandler> aiModesHandler;
    Engine::Ref<CarAudio> carAudio;
    bool initialized = false;
};

}  // namespace App::Vehicles
