#pragma once

#include <glm/glm.hpp>

#include "special_vehicles/OwnedVehicleManager.h"

namespace App::SpecialVehicles {

class MechCabinRotator;
class MechController;

// The mech's on/off switch. While it has an owner the mech walks, its cabin follows the player's aim and its
// guns fire; the owner sits inside hidden, scaled to nothing, and gets his own scale back when he leaves.
class MechManager : public OwnedVehicleManager {
public:
    void OnCreate() override;

    // Gives the owner his scale back.
    void ExitVehicle();

    MechController* Controller() const { return controller.Get(); }
    MechCabinRotator* CabinRotator() const { return cabinRotator.Get(); }

protected:
    void OnSwitched(bool active) override;

private:
    glm::vec3 driverScale{1.0f};
    Engine::Ref<MechController> controller;
    Engine::Ref<MechCabinRotator> cabinRotator;
};

}  // namespace App::SpecialVehicles
