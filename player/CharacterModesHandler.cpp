#include "player/CharacterModesHandler.h"

#include "combat/AdvancedFightController.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "player/GlideController.h"
#include "player/PlayerController.h"
#include "special_vehicles/AirplaneDriver.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/BikeDriver.h"
#include "special_vehicles/GyroboardDriver.h"
#include "special_vehicles/HelicopterDriver.h"
#include "special_vehicles/MechDriver.h"
#include "special_vehicles/SkateboardDriver.h"
#include "special_vehicles/TankDriver.h"
#include "vehicles/CarDriver.h"

namespace App::Player {

namespace {
bool Runs(const Vehicles::AbstractVehicleDriver* driver) { return driver && driver->Running(); }

void StopIfRunning(Vehicles::AbstractVehicleDriver* driver) {
    if (Runs(driver)) driver->Stop();
}
}  // namespace

void CharacterModesHandler::OnCreate() {
    using Safe = CustomKestruneExtensions;
    const Engine::GameObject& go = GameObject();
    playerController = go.GetComponent<PlayerController>();
    bikeDriver = Safe::GetComponentSafe<SpecialVehicles::BikeDriver>(go);
    carDriver = Safe::GetComponentSafe<Vehicles::CarDriver>(go);
    bicycleDriver = Safe::GetComponentSafe<SpecialVehicles::BicycleDriver>(go);
    gyroboardDriver = Safe::GetComponentSafe<SpecialVehicles::GyroboardDriver>(go);
    skateboardDriver = Safe::GetComponentSafe<SpecialVehicles::SkateboardDriver>(go);
    helicopterDriver = go.GetComponent<SpecialVehicles::HelicopterDriver>();
    tankDriver = go.GetComponent<SpecialVehicles::TankDriver>();
    mechDriver = go.GetComponent<SpecialVehicles::MechDriver>();
    airplaneDriver = go.GetComponent<SpecialVehicles::AirplaneDriver>();
    advancedFightController = go.GetComponent<AdvancedFightController>();
    glideController = go.GetComponent<GlideController>();
}

CharacterMode CharacterModesHandler::GetRunningMode() const {
    if (Runs(bikeDriver.Get())) return CharacterMode::Bike;
    if (Runs(carDriver.Get())) return CharacterMode::Car;
    if (Runs(bicycleDriver.Get())) return CharacterMode::Bicycle;
    if (Runs(gyroboardDriver.Get())) return CharacterMode::Gyroboard;
    if (Runs(skateboardDriver.Get())) return CharacterMode::Skateboard;
    if (Runs(helicopterDriver.Get())) return CharacterMode::Helicopter;
    if (Runs(tankDriver.Get())) return CharacterMode::Tank;
    if (Runs(mechDriver.Get())) return CharacterMode::Mech;
    if (Runs(airplaneDriver.Get())) return CharacterMode::Airplane;
    if (advancedFightController && advancedFightController->Running()) return CharacterMode::AdvancedFight;
    if (glideController && glideController->Running()) return CharacterMode::Glide;
    if (!playerController) return CharacterMode::Default;
    return playerController->controlled ? CharacterMode::Default : CharacterMode::Uncontrolled;
}

void CharacterModesHandler::TryStopAll() {
    StopIfRunning(bikeDriver.Get());
    StopIfRunning(carDriver.Get());
    StopIfRunning(bicycleDriver.Get());
    StopIfRunning(gyroboardDriver.Get());
    StopIfRunning(skateboardDriver.Get());
    StopIfRunning(helicopterDriver.Get());
    if (advancedFightController && advancedFightController->Running()) advancedFightController->Stop();
}

}  // namespace App::Player
