#include "game/templates/FiretruckTemplate.h"

#include <glm/glm.hpp>

#include "foundation/classification/Layers.h"
#include "foundation/physics/TriggerStaySensor.h"
#include "foundation/settings/SettingsManager.h"
#include "game/templates/CarTemplates.h"
#include "game/templates/Graybox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/resources/Resources.h"
#include "vehicles/car/SireneController.h"
#include "vehicles/firetruck/Cannon.h"
#include "vehicles/firetruck/FiretruckAI.h"
#include "vehicles/firetruck/FiretruckDispatching.h"
#include "vehicles/firetruck/PlayerFiretruckControl.h"
#include "vehicles/firetruck/TankTowerControl.h"

namespace App::Content {

namespace {
using Vehicles::Firetruck::Cannon;
using Vehicles::Firetruck::TankTowerControl;

constexpr const char* FiretruckId = "Firetruck";
// On the rear deck, behind the cab, in the truck's frame.
constexpr glm::vec3 TowerAt{0.0f, 1.3f, -2.0f};
constexpr float BarrelHeight = 0.55f;
constexpr float BarrelLength = 1.4f;
// Playable rates for the tower (degrees per second): the truck's tower answers the camera within a second.
constexpr float TowerYawSpeed = 120.0f;
constexpr float TowerPitchSpeed = 60.0f;
constexpr glm::vec4 TowerColour{0.75f, 0.75f, 0.78f, 1.0f};
constexpr glm::vec4 WaterColour{0.55f, 0.75f, 1.0f, 0.6f};
// The city is some 180 m across: from anywhere in it, roads this far away remain for the job's burning car.
constexpr float JobFireDistance = 90.0f;

// The visible jet with its trigger, one unit long in its own frame so that its local z scale is its length; on
// the layer rays ignore, so that no car's sensor or the flame of a gun takes it for an obstacle.
Engine::GameObject* MakeJet(Engine::Transform& barrel) {
    auto* jet = MakeEmpty("WaterFlow", barrel, {0.0f, 0.0f, BarrelLength});
    jet->SetLayer(Layers::IgnoreRaycast);
    auto* volume = jet->AddComponent<Engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({0.8f, 0.8f, 1.0f});
    volume->SetCenter({0.0f, 0.0f, 0.5f});
    jet->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    jet->AddComponent<TriggerStaySensor>();
    AddGrayboxVisual(*jet, Engine::PrimitiveMeshes::Box(), {0.25f, 0.25f, 1.0f}, {0.0f, 0.0f, 0.5f}, WaterColour);
    return jet;
}

Engine::ParticleSystem* MakeSpray(Engine::Transform& barrel) {
    auto* spray = MakeEmpty("Spray", barrel, {0.0f, 0.0f, BarrelLength})->AddComponent<Engine::ParticleSystem>();
    spray->Main().playOnAwake = false;
    spray->Main().startLifetime = 0.8f;
    spray->Main().startSpeed = 9.0f;
    spray->Main().startSize = 0.3f;
    spray->Main().startColor = WaterColour;
    spray->Main().simulationSpace = Engine::ParticleSimulationSpace::World;
    spray->Emission().rateOverTime = 40.0f;
    return spray;
}

void AddWaterTower(Engine::GameObject& root) {
    Engine::Transform& truck = root.Transform();
    auto* tower = MakeEmpty("WaterTower", truck, TowerAt);
    AddGrayboxVisual(*tower, Engine::PrimitiveMeshes::Cylinder(), {0.9f, 0.2f, 0.9f}, {0.0f, 0.2f, 0.0f}, TowerColour);
    auto* barrel = MakeEmpty("WaterCannon", tower->Transform(), {0.0f, BarrelHeight, 0.0f});
    AddGrayboxVisual(*barrel, Engine::PrimitiveMeshes::Box(), {0.22f, 0.22f, BarrelLength},
                     {0.0f, 0.0f, BarrelLength / 2.0f}, TowerColour);

    auto* cannon = barrel->AddComponent<Cannon>();
    cannon->waterFlowObject = &MakeJet(barrel->Transform())->Transform();
    cannon->waterFlowParticles = MakeSpray(barrel->Transform());
    cannon->gunName = "WaterCannon";

    auto* control = tower->AddComponent<TankTowerControl>();
    control->horizontalSpeed = TowerYawSpeed;
    control->verticalSpeed = TowerPitchSpeed;
    control->cameraRotator = &truck;
    control->cannonTransform = &barrel->Transform();
    // Beside the tower under the truck, so that both local positions share the truck's frame.
    control->virtualTarget = &MakeEmpty("VirtualTarget", truck, TowerAt + glm::vec3(0.0f, BarrelHeight, 10.0f))->Transform();
    control->currentState = Vehicles::TankTowerState::Home;
}

void BuildFiretruck(Engine::GameObject& root) {
    CarTemplate(FiretruckId)->Build(root);
    AddWaterTower(root);
    root.AddComponent<Vehicles::Firetruck::PlayerFiretruckControl>();
    auto* ai = root.AddComponent<Vehicles::Firetruck::FiretruckAI>();
    ai->sirene = root.GetComponentInChildren<Vehicles::SireneController>(true);
    root.AddComponent<Vehicles::Firetruck::FiretruckDispatching>()->minimalFireDistance = JobFireDistance;
}
}  // namespace

const std::shared_ptr<Engine::Template>& FiretruckTemplate() {
    static const auto made = std::make_shared<Engine::Template>(FiretruckId, BuildFiretruck);
    return made;
}

void RegisterFiretruckTemplate() {
    const VehicleSettingsItem* entry = SettingsManager::VehicleSettings()[FiretruckId];
    if (entry && !entry->DeformablePrefab().empty())
        Engine::Resources::RegisterTemplate(entry->DeformablePrefab(), FiretruckTemplate());
}

}  // namespace App::Content
