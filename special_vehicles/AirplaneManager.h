#pragma once

#include "special_vehicles/OwnedVehicleManager.h"

namespace App::Vehicles::Airplane {
class AirplaneController;
}

namespace App::SpecialVehicles {

// The airplane's on/off switch: while it has an owner, its flight model is active and takes the owner's input.
class AirplaneManager : public OwnedVehicleManager {
public:
    void OnCreate() override;
    Vehicles::Airplane::AirplaneController* Controller() const { return controller.Get(); }

protected:
    void OnSwitched(bool active) override;

private:
    Engine::Ref<Vehicles::Airplane::AirplaneController> controller;
};

}  // namespace App::SpecialVehicles
