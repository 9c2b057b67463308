#pragma once

#include "platform/core/Component.h"

namespace App::Vehicles {
class VehicleModesHandler;
}

namespace App::Vehicles::Garbage {

class GarbageTruckManager;

// The player's hands on the garbage truck's gear: five held buttons into the gear's operations while the
// player drives, and which of the five on-screen buttons apply now. Its presence on the vehicle hub marks a
// vehicle as a garbage truck.
class PlayerGarbageTruckControl : public Engine::Behaviour {
public:
    void OnCreate() override;
    void FixedUpdate() override;

    bool CanLift() const;
    bool CanPitchforkUp() const;
    bool CanPitchforkDown() const;
    bool CanDumpStart() const;
    bool CanDumpEnd() const;

private:
    Engine::Ref<VehicleModesHandler> modes;
    Engine::Ref<GarbageTruckManager> manager;
};

}  // namespace App::Vehicles::Garbage
