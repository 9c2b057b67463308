#pragma once

#include <vector>

#include "foundation/interaction/InteractiveObjectSensor.h"
#include "platform/core/Component.h"

namespace App::Vehicles {
class AbstractVehicleDriver;
class CarDriver;
class VehicleComponents;
}  // namespace App::Vehicles

namespace App::SpecialVehicles {
class BicycleDriver;
class BikeDriver;
class GyroboardDriver;
class SkateboardDriver;
}  // namespace App::SpecialVehicles

namespace App::Player {

// Answers the vehicle questions about the player (is it seated, in which vehicle) and owns the player's
// interaction sensor.
class PlayerMonitor : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Update() override;

    Interaction::InteractiveObjectSensor& InteractiveObjectSensor() { return interactiveObjectSensor; }

    float GetDistance(const glm::vec3& positionFrom) const;
    // The car, bike, bicycle, gyroboard or skateboard driver is seated; false without a car driver.
    bool SittingInVehicle() const;
    // Any driver is seated, the helicopter, tank, mech and airplane included.
    bool IsSittingInAnyVehicle() const;
    // The road or street vehicle of the first of those five drivers that has one.
    Vehicles::VehicleComponents* GetVehicle() const;

private:
    template <class T>
    T* GetDriver() const;

    Engine::Ref<Vehicles::CarDriver> carDriver;
    Engine::Ref<SpecialVehicles::BikeDriver> bikeDriver;
    Engine::Ref<SpecialVehicles::BicycleDriver> bicycleDriver;
    Engine::Ref<SpecialVehicles::GyroboardDriver> gyroboardDriver;
    Engine::Ref<SpecialVehicles::SkateboardDriver> skateboardDriver;
    std::vector<Engine::Ref<Vehicles::AbstractVehicleDriver>> drivers;
    Interaction::InteractiveObjectSensor interactiveObjectSensor;
};

}  // namespace App::Player
