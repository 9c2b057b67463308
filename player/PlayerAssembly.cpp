#include "player/PlayerAssembly.h"

#include <string>

#include "ai/NavmeshWalker.h"
#include "ai/Resetor.h"
#include "combat/AdvancedFightController.h"
#include "combat/shooting/PlayerGunsAssembly.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/physics/AttackZone.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/Armor.h"
#include "player/CharacterControl.h"
#include "player/CharacterModesHandler.h"
#include "player/CharacterRotator.h"
#include "player/ClimbAssembly.h"
#include "player/GlideController.h"
#include "player/HumanoidAssembly.h"
#include "player/ItemsCollector.h"
#include "player/PlayerController.h"
#include "player/PlayerMonitor.h"
#include "player/PlayerNavigator.h"
#include "player/SpeedParticlesManager.h"
#include "player/VehicleDrivers.h"
#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/VehicleHandleSensor.h"
#include "vehicles/VehicleSensor.h"

namespace App::Player {

namespace {
// How far around the player a car counts as in reach for the walk to its door.
constexpr float CarSensorRadius = 6.0f;
}  // namespace

void AssemblePlayer(Engine::GameObject& root) {
    root.SetTag(Tags::Player);
    root.GetComponent<CharacterControl>()->optimizedForAI = false;
    root.GetComponent<AdvancedFightController>()->isPlayer = true;
    root.GetComponentInChildren<AttackZone>(true)->targetTags = {std::string(Tags::Enemy)};
    root.AddComponent<GlideController>();
    root.AddComponent<Vehicles::VehicleHandleSensor>();
    VehicleDrivers::AddTo(root);
    for (Vehicles::AbstractVehicleDriver* driver : root.GetComponents<Vehicles::AbstractVehicleDriver>())
        driver->isPlayer = true;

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

    root.AddComponent<CharacterRotator>();
    AddClimbAndRope(root);
    SpeedParticlesManager::AddTo(root);
    root.AddComponent<PlayerNavigator>()->SetEnabled(false);
    root.AddComponent<PlayerMonitor>();
    root.AddComponent<Armor>();
    root.AddComponent<ItemsCollector>();
    Combat::AssemblePlayerGuns(root);
    root.AddComponent<CharacterModesHandler>();
    root.AddComponent<PlayerController>();
    // A respawn puts every resettable part back through it: health, animator, ragdoll, controller states.
    root.AddComponent<AI::Resetor>();
    // On the Player layer the body is left out of the player's own aim while the others' shots still hit it.
    PutBodyOnLayer(root, Layers::Player);
}

}  // namespace App::Player
