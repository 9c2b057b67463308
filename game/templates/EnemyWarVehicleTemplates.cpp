#include "game/templates/EnemyWarVehicleTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "ai/war/MechAIController.h"
#include "ai/war/TankAIController.h"
#include "combat/guns/PlayerGunHandle.h"
#include "combat/guns/WeaponController.h"
#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/Tags.h"
#include "game/templates/EffectTemplates.h"
#include "game/templates/Graybox.h"
#include "game/templates/MechTemplates.h"
#include "game/templates/TankTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "special_vehicles/mech/MechController.h"
#include "special_vehicles/tank/PlayerTankController.h"
#include "special_vehicles/tank/PlayerTankTowerControl.h"
#include "vehicles/VehicleComponents.h"

namespace App::Content {

namespace {

// Reaches of the enemies' guns, metres: the minigun and the mech's guns shoot from a street's length, the tank's
// rockets a little farther. The tank then stops about 40 to 55 m from the player, the mech 30 to 40 m.
constexpr float GunRange = 40.0f;
constexpr float RocketRange = 70.0f;
// m/s²: the agents brake from full speed within a few metres, so that a body stops near the range it drove to.
constexpr float TankAcceleration = 30.0f;
constexpr float MechAcceleration = 20.0f;
constexpr float AgentStoppingDistance = 2.0f;
// Eye points, above the hull's and the cabin's colliders, so that a sight line never starts inside the body.
constexpr glm::vec3 TankEyeAt{0.0f, 3.0f, -0.3f};
constexpr glm::vec3 MechEyeAt{0.0f, 4.2f, 0.5f};
constexpr ParticleLook JetpackFall{{1.0f, 0.6f, 0.15f, 0.85f}, 0.6f, 0.5f, 4.0f, 60.0f, 15.0f, true};
constexpr glm::vec3 FallingFlamesAt{0.0f, 2.0f, -1.0f};

// The enemy's guns fire at the player, from the reach they are given. The player's triggers go: they would hold
// the guns switched off until he drives.
void ArmForTheEnemy(Engine::GameObject& root) {
    for (Combat::PlayerGunHandle* trigger : root.GetComponentsInChildren<Combat::PlayerGunHandle>(true))
        Engine::DestroyImmediate(trigger);
    for (Combat::WeaponController* controller : root.GetComponentsInChildren<Combat::WeaponController>(true)) {
        controller->SetTargetTag({std::string(Tags::Player)});
        for (Combat::WeaponLauncher* launcher : controller->GameObject().GetComponentsInChildren<Combat::WeaponLauncher>(true))
            launcher->SetRange(launcher->GetGunType() == GunType::Rpg ? RocketRange : GunRange);
    }
}

// Nobody gets into an enemy vehicle: its AI drives it until it is destroyed.
void LockTheSeat(Engine::GameObject& root) {
    auto* hub = root.GetComponent<Vehicles::VehicleComponents>();
    if (hub && hub->handleTrigger) hub->handleTrigger->GameObject().SetActive(false);
}

// The agent carries the body: the body itself no longer falls or is pushed by the physics.
void AddAgent(Engine::GameObject& root, float acceleration) {
    if (auto* body = root.GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
    auto* agent = root.AddComponent<Engine::NavMeshAgent>();
    agent->SetAcceleration(acceleration);
    agent->SetStoppingDistance(AgentStoppingDistance);
    // The body turns itself toward where the agent goes.
    agent->SetUpdateRotation(false);
}

Engine::Transform& MakeEye(Engine::GameObject& root, const glm::vec3& at) {
    return MakeEmpty("RaycastPosition", root.Transform(), at)->Transform();
}

void BuildEnemyTank(Engine::GameObject& root) {
    TankTemplate()->Build(root);
    // The player's drive and turret controls would follow his keys as soon as the tank is switched on.
    Engine::DestroyImmediate(root.GetComponent<Vehicles::Tank::PlayerTankController>());
    Engine::DestroyImmediate(root.GetComponent<Vehicles::Tank::PlayerTankTowerControl>());
    LockTheSeat(root);
    ArmForTheEnemy(root);
    AddAgent(root, TankAcceleration);
    root.AddComponent<AI::TankAIController>()->raycastPosition = &MakeEye(root, TankEyeAt);
}

void BuildEnemyMech(Engine::GameObject& root, MechTechnologyKind technology) {
    MechTemplate(technology)->Build(root);
    LockTheSeat(root);
    ArmForTheEnemy(root);
    AddAgent(root, MechAcceleration);
    if (technology == MechTechnologyKind::Jetpack) {
        Engine::GameObject& flames = AddParticles(root.Transform(), "FallingEffect", JetpackFall).GameObject();
        flames.Transform().SetLocalPosition(FallingFlamesAt);
        // The flames point down, against the fall.
        flames.Transform().SetLocalRotation(Engine::Mathf::Euler(180.0f, 0.0f, 0.0f));
        flames.SetActive(false);
        root.GetComponent<SpecialVehicles::MechController>()->FallingEffect = &flames;
    }
    root.AddComponent<AI::MechAIController>()->raycastPosition = &MakeEye(root, MechEyeAt);
}

}  // namespace

const std::shared_ptr<Engine::Template>& EnemyTankTemplate() {
    static const auto made = std::make_shared<Engine::Template>("TankAI", BuildEnemyTank);
    return made;
}

const std::shared_ptr<Engine::Template>& EnemyMechTemplate() {
    static const auto made = std::make_shared<Engine::Template>(
        "MechAI", [](Engine::GameObject& root) { BuildEnemyMech(root, MechTechnologyKind::None); });
    return made;
}

const std::shared_ptr<Engine::Template>& EnemyJetpackMechTemplate() {
    static const auto made = std::make_shared<Engine::Template>(
        "JetpackMechAI", [](Engine::GameObject& root) { BuildEnemyMech(root, MechTechnologyKind::Jetpack); });
    return made;
}

void RegisterEnemyWarVehicleTemplates() {
    Engine::Resources::RegisterTemplate(std::string(TankAIPath), EnemyTankTemplate());
    Engine::Resources::RegisterTemplate(std::string(MechAIPath), EnemyMechTemplate());
    Engine::Resources::RegisterTemplate(std::string(JetpackMechAIPath), EnemyJetpackMechTemplate());
}

}  // namespace App::Content
