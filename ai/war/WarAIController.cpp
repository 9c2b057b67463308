/*
 * Gives the war vehicles their shared senses and gunnery. FindCommonComponents gathers the parts,
 * StartMachine then starts the states and stores the weapon range, and OnUpdate only steps the
 * machine. The states come back through GetVisibleTargetInRange and GetTargetPosition, both of
 * which rest on GetTarget, and a body's Attack ends in WeaponAttack for each gun.
 */
#include "ai/war/WarAIController.h"

#include "ai/AIStateMachine.h"
#include "ai/perception/AIUtils.h"
#include "combat/guns/IWeapon.h"
#include "combat/guns/WeaponController.h"
#include "foundation/health/Health.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshAreas.h"
#include "player/PlayerModel.h"

namespace App::AI {

using Engine::Mathf;

WarAIController::WarAIController() = default;

WarAIController::WarAIController(const WarAIController& other)
    : AIController(other), raycastPosition(other.raycastPosition), maxFixAngle(other.maxFixAngle) {}

WarAIController::~WarAIController() = default;

void WarAIController::FindCommonComponents() {
    navmeshAgent = GetComponent<Engine::NavMeshAgent>();
    health = GetComponent<App::Health>();
    player = &ServiceLocator::GetPlayerModel();
    weaponControllers.clear();
    gunRestRotations.clear();
    for (Combat::WeaponController* controller : GetComponentsInChildren<Combat::WeaponController>(true)) {
        weaponControllers.emplace_back(controller);
        // Pushed in step with weaponControllers, so that one index serves both vectors. It must be
        // read before the first aim turns the gun, or the swing limit would be measured from the
        // wrong pose.
        gunRestRotations.push_back(controller->Transform().LocalRotation());
    }
}

void WarAIController::StartMachine(std::unique_ptr<AIStateMachine> machine) {
    aiStateMachine = std::move(machine);
    aiStateMachine->Initialize();
    aiStateMachine->SetIsRunning(true);
    // Stored once: a controller that changes its weapon later does not alter it, though
    // WeaponAttack still asks the current weapon for its own range.
    weaponRange = GetWeaponRange();
}

void WarAIController::OnSpawn(const glm::vec3& position) {
    Transform().SetPosition(position);
    // A disabled agent, such as that of a falling mech, is left alone and only the transform
    // moves.
    if (navmeshAgent && navmeshAgent->IsEnabled()) navmeshAgent->Warp(position);
}

void WarAIController::OnUpdate() {
    if (aiStateMachine) aiStateMachine->Update();
}

Engine::GameObject& WarAIController::Owner() { return GameObject(); }

Engine::NavMeshAgent* WarAIController::NavMeshAgent() { return navmeshAgent.Get(); }

// A body without a health component reads as 0, which the hunting states take for dead.
float WarAIController::Health() { return health ? health->GetCurrentHealth() : 0.0f; }

Engine::GameObject* WarAIController::GetTarget() {
    if (!player) return nullptr;
    Engine::GameObject* target = player->PlayerObject();
    App::Health* life = player->Health();
    // A player without an object or a health component counts as no target, just like one at zero
    // health.
    return target && life && life->GetCurrentHealth() > 0.0f ? target : nullptr;
}

Engine::GameObject* WarAIController::GetVisibleTargetInRange(float range) {
    Engine::GameObject* target = GetTarget();
    if (!target) return nullptr;
    const Engine::Transform& eye = raycastPosition ? *raycastPosition : Transform();
    // Distance is measured from the body's origin, although sight starts at the eye point; testing
    // it first spares the sight test for a player too far away.
    if (glm::distance(Transform().Position(), target->Transform().Position()) > range) return nullptr;
    bool vehicleHit = false;
    return AIUtils::CanSeePlayer(eye.Position(), *player, range, AimHeight, vehicleHit) ? target : nullptr;
}

glm::vec3 WarAIController::GetTargetPosition() {
    Engine::GameObject* target = GetTarget();
    if (!target) return glm::vec3(0.0f);
    const glm::vec3 self = Transform().Position();
    glm::vec3 wanted = target->Transform().Position();
    // The mesh near a player on a roof is the roof itself, which a vehicle cannot reach: look at the street below.
    if (wanted.y - self.y > MaxGoalHeight) wanted.y = self.y;
    // Zero is the value the driving state reads as having no goal.
    glm::vec3 goal{0.0f};
    AIUtils::GetSafeNavmeshPosition(self, wanted, Engine::NavMeshAreas::AllAreas, goal, GoalSearchDistance);
    return goal;
}

float WarAIController::MeanWeaponRange() const {
    if (weaponControllers.empty()) return 0.0f;
    float sum = 0.0f;
    for (const Engine::Ref<Combat::WeaponController>& controller : weaponControllers)
        if (Combat::IWeapon* weapon = controller ? controller->GetCurrentWeapon() : nullptr) sum += weapon->Range();
    // The divisor counts unarmed controllers too: one weapon of range 30 on two controllers gives
    // 15.
    return sum / static_cast<float>(weaponControllers.size());
}

void WarAIController::WeaponAttack(std::size_t gunIndex, Engine::GameObject& target, const glm::vec3& aimPoint) {
    Combat::WeaponController* controller = weaponControllers[gunIndex].Get();
    if (!controller) return;
    Combat::IWeapon* weapon = controller->GetCurrentWeapon();
    const float distance = glm::distance(Transform().Position(), target.Transform().Position());
    // A controller with no weapon, or one whose range is 0, skips this test and goes on to aim and
    // launch.
    if (weapon && weapon->Range() > 0.0f && distance > weapon->Range()) return;
    Engine::Transform& gun = controller->Transform();
    gun.LookAt(aimPoint);
    // A gun swings on its mount only so far: a target behind the cabin or turret is not shot through it.
    const glm::quat& rest = gunRestRotations[gunIndex];
    // The gun has already turned fully to the aim point. With a limit of 30, one that ended 50
    // degrees from rest is set to 30 degrees along the same arc and still fires that way.
    if (Mathf::Angle(rest, gun.LocalRotation()) > maxFixAngle)
        gun.SetLocalRotation(Mathf::RotateTowards(rest, gun.LocalRotation(), maxFixAngle));
    controller->LaunchWeapon();
}

}  // namespace App::AI
