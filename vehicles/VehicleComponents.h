#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/classification/VehicleType.h"
#include "platform/core/Component.h"
#include "vehicles/CameraViewSetting.h"

namespace Engine {
class AudioClip;
class Collider;
}  // namespace Engine

namespace App {
class Health;
}
namespace App::SpecialVehicles {
class AIBicycleController;
class AIGyroboardController;
class AirplaneManager;
class HelicopterManager;
class MechManager;
class SkateboardAnimatorHandler;
class StreetVehicleModesHelper;
class TankManager;
}  // namespace App::SpecialVehicles

namespace App::Vehicles {

class AbstractVehicleDriver;
class CarDriver;
class CarSounds;
class DoorReservator;
class IFollowingVehicle;
class VehicleModesHandler;
class VehicleStuckManager;
namespace Garbage {
class PlayerGarbageTruckControl;
}

// The hub on the root of every drivable vehicle: what kind it is, where a character grips, enters and sits,
// who drives and who rides along, and the links to the vehicle's own parts, so that drivers, AI, weapons, the
// camera and the GUI reach a vehicle's parts through one object. The references are set by the vehicle's
// template; driver and passenger are written by the drivers.
class VehicleComponents : public Engine::Behaviour {
public:
    using CameraViewSetting = Vehicles::CameraViewSetting;

    VehicleType type = VehicleType::Car;
    // Shown when the vehicle is given as a reward.
    std::string displayName;
    // The driver-side handle, a trigger tagged "HandleTrigger"; also where a thrown-out driver lands.
    Engine::Ref<Engine::Transform> handleTrigger;
    // The second handle of the street vehicles.
    Engine::Ref<Engine::Transform> rightHandleTrigger;
    Engine::Ref<Engine::Transform> passengerHandleTrigger;
    // Turned about its local vertical axis when opened.
    Engine::Ref<Engine::Transform> door;
    Engine::Ref<Engine::Transform> passengerDoor;
    // The seated character is parented to his seat.
    Engine::Ref<Engine::Transform> sitPoint;
    Engine::Ref<Engine::Transform> passengerSitPoint;
    Engine::Ref<Engine::Transform> driver;
    Engine::Ref<Engine::Transform> passenger;
    // Stands for the driver's body: hits on it reach the driver.
    Engine::Ref<Engine::Collider> driverCollider;
    Engine::Ref<DoorReservator> doorReservator;
    Engine::Ref<DoorReservator> passengerDoorReservator;
    // None on vehicles that are not car-like.
    Engine::Ref<VehicleModesHandler> vehicleModesHandler;
    // The AI's stuck bookkeeping, so that another car's box analysis can ask whether this one is stuck.
    Engine::Ref<VehicleStuckManager> vehicleStuckManager;
    // None on vehicles that are not street vehicles (bicycle, gyroboard, skateboard).
    Engine::Ref<SpecialVehicles::StreetVehicleModesHelper> streetVehicleModesHelper;
    // AI rider control of a bicycle, and of a gyroboard or skateboard.
    Engine::Ref<SpecialVehicles::AIBicycleController> aIBicycleController;
    Engine::Ref<SpecialVehicles::AIGyroboardController> aiGyroboardController;
    // The skateboard's own deck animation, switched on by its rider's driver.
    Engine::Ref<SpecialVehicles::SkateboardAnimatorHandler> skateboardAnimatorHandler;
    Engine::Ref<Health> health;
    Engine::Ref<CarSounds> carSounds;
    // Set on garbage trucks: the player's gear controls; seated in such a truck the player sees its load gauge.
    Engine::Ref<Garbage::PlayerGarbageTruckControl> playerGarbageTruckControl;
    // The point the special-vehicle cameras look at.
    Engine::Ref<Engine::Transform> cameraTarget;
    Engine::Ref<SpecialVehicles::HelicopterManager> helicopterManager;
    Engine::Ref<SpecialVehicles::TankManager> tankManager;
    Engine::Ref<SpecialVehicles::MechManager> mechManager;
    Engine::Ref<SpecialVehicles::AirplaneManager> airplaneManager;
    // Grips and pedals for the rider's hands and feet.
    Engine::Ref<Engine::Transform> leftHandle;
    Engine::Ref<Engine::Transform> rightHandle;
    Engine::Ref<Engine::Transform> leftPedal;
    Engine::Ref<Engine::Transform> rightPedal;
    // Copied into the rider's animator on bikes and bicycles.
    float sittingBlend = 0.0f;
    std::vector<std::shared_ptr<Engine::AudioClip>> deathSoundClips;
    CameraViewSetting cameraViewSetting;
    // Filled by GetFollowingVehicle.
    Engine::Ref<IFollowingVehicle> followingVehicle;

    // Hands the seated driver the kick-out, through his driver component of this vehicle's kind (any kind
    // outside the known ones counts as a tank). None, and nothing done, without a driver or when his object
    // lacks that component (logged by the lookup).
    AbstractVehicleDriver* KickOffCurrentDriver(bool relocateCharacter, bool relocateForward);
    // Kicks the passenger out beside his door; none when nobody rides along.
    CarDriver* KickOffPassenger(bool relocateCharacter);
    // Slower than 4 km/h: slow enough for a door to be opened.
    bool OpenableVelocity() const;
    // The driver's object when the collider stands for the seated driver's body, else none.
    Engine::GameObject* GetPersonByCollider(const Engine::Collider* collider) const;
    // The cached following vehicle; a street vehicle fills the cache from its AI rider control on the first
    // call. None on other vehicles, which cache nothing.
    IFollowingVehicle* GetFollowingVehicle();
};

}  // namespace App::Vehicles
