#include "game/templates/PlayerTemplate.h"

#include "ai/NavmeshWalker.h"
#include "combat/AdvancedFightController.h"
#include "foundation/physics/AttackZone.h"
#include "foundation/classification/Tags.h"
#include "game/templates/HumanoidTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/CharacterControl.h"
#include "player/CharacterModesHandler.h"
#include "player/CharacterRotator.h"
#include "player/GlideController.h"
#include "player/PlayerController.h"
#include "player/PlayerMonitor.h"
#include "player/PlayerNavigator.h"
#include "special_vehicles/AirplaneDriver.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/BikeDriver.h"
#include "special_vehicles/GyroboardDriver.h"
#include "special_vehicles/HelicopterDriver.h"
#include "special_vehicles/MechDriver.h"
#include "special_vehicles/SkateboardDriver.h"
#include "special_vehicles/TankDriver.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleHandleSensor.h"
#include "vehicles/VehicleSensor.h"

namespace App::Content {

namespace {
// How far around the player a car counts as in reach for the walk to its door.
constexpr float CarSensorRadius = 6.0f;

void BuildPlayer(Engine::GameObject& root) {
    HumanoidTemplate().Build(root);
    root.SetTag(Tags::Player);
    root.GetComponent<Player::CharacterControl>()->optimizedForAI = false;
    root.GetComponent<AdvancedFightController>()->isPlayer = true;
    root.GetComponentInChildren<AttackZone>(true)->targetTags = {std::string(Tags::Enemy)};
    root.AddComponent<Player::GlideController>();
    root.AddComponent<Vehicles::VehicleHandleSensor>();
    root.AddComponent<Vehicles::CarDriver>();
    root.AddComponent<SpecialVehicles::BikeDriver>();
    root.AddComponent<SpecialVehicles::BicycleDriver>();
    root.AddComponent<SpecialVehicles::GyroboardDriver>();
    root.AddComponent<SpecialVehicles::SkateboardDriver>();
    root.AddComponent<SpecialVehicles::HelicopterDriver>();
    root.AddComponent<SpecialVehicles::TankDriver>();
    root.AddComponent<SpecialVehicles::MechDriver>();
    root.AddComponent<SpecialVehicles::AirplaneDriver>();

    root.AddComponent<Engine::NavMeshAgent>()->SetEnabled(false);
    root.AddComponent<Engine::NavMeshObstacle>();
    auto* walkerObject = Engine::GameObject::Create("NavmeshWalker", &root.Transform());
    walkerObject->AddComponent<AI::NavmeshWalker>()->SetEnabled(false);
    auto* carSensorObject = Engine::GameObject::Create("VehicleSensor", &root.Transform());
    auto* carSensorTrigger = carSensorObject->AddComponent<Engine::SphereCollider>();
    carSensorTrigger->SetRadius(CarSensorRadius);
    carSensorTrigger->SetIsTrigger(true);
    // A body of its own keeps the wide trigger's reports away from the root, whose handle sensor must only
    // hear what the character itself touches.
    carSensorObject->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    carSensorObject->AddComponent<Vehicles::VehicleSensor>();

    root.AddComponent<Player::CharacterRotator>();
    root.AddComponent<Player::PlayerNavigator>()->SetEnabled(false);
    root.AddComponent<Player::PlayerMonitor>();
    root.AddComponent<Player::CharacterModesHandler>();
    root.AddComponent<Player::PlayerController>();
}
}  // namespace

const Engine::Template& PlayerTemplate() {
    static const Engine::Template player("Player", BuildPlayer);
    return player;
}

}  // namespace App::Content
