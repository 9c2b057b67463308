/*
 * Turns the decisions of the hunting states into tank input. A state's call to Move leaves
 * velocity and rotation behind, and OnUpdate passes them to the tank controller once the machine
 * has run. Move also swings the hull toward the agent's motion and points the tower, while Attack
 * holds fire until the tower bears on the target and then hands the weapon controllers to
 * WeaponAttack one by one.
 */
#include "ai/war/TankAIController.h"

#include "ai/war/TankAIStateMachine.h"
#include "combat/guns/IWeapon.h"
#include "combat/guns/WeaponController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "special_vehicles/TankManager.h"
#include "special_vehicles/tank/TankController.h"
#include "vehicles/firetruck/TankTowerControl.h"

namespace App::AI {

using Engine::Mathf;

namespace {
constexpr float KilometresPerHourPerMetrePerSecond = 3.6f;
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
}  // namespace

void TankAIController::OnInitialize() {
    FindCommonComponents();
    tankTower = GetComponentInChildren<Vehicles::Firetruck::TankTowerControl>(true);
    tankController = GetComponent<Vehicles::Tank::TankController>();
    tankManager = GetComponent<SpecialVehicles::TankManager>();
    // maxSpeed is in kilometres per hour and the agent takes metres per second: 36 becomes 10.
    if (navmeshAgent && tankController) navmeshAgent->SetSpeed(tankController->maxSpeed / KilometresPerHourPerMetrePerSecond);
    if (tankTower) tankTower->SetState(Vehicles::TankTowerState::Target);
    // FindCommonComponents has to run before this, because StartMachine ends by reading the weapon
    // range from the controllers gathered there.
    StartMachine(std::make_unique<TankAIStateMachine>(*this));
    // The hull turns by Move, at its own pace, toward where the agent goes.
    if (navmeshAgent) navmeshAgent->SetUpdateRotation(false);
    if (tankManager) tankManager->Active = true;
}

void TankAIController::OnUpdate() {
    WarAIController::OnUpdate();
    if (tankController) tankController->MoveAI(velocity, rotation);
    // Cleared after the hand-over, so that a frame whose state does not call Move sends zeros
    // instead of the last input.
    velocity = 0.0f;
    rotation = 0.0f;
}

float TankAIController::GetWeaponRange() {
    const float mean = MeanWeaponRange();
    return mean > 0.0f ? mean : DefaultWeaponRange;
}

void TankAIController::Move(const glm::vec3& direction) {
    velocity = 0.0f;
    rotation = 0.0f;
    if (tankTower) {
        if (Engine::GameObject* seen = GetVisibleTargetInRange(weaponRange))
            tankTower->RotateToTarget(seen->Transform().Position());
        else
            tankTower->SetState(Vehicles::TankTowerState::Home);
    }
    // A zero direction has no heading to look along; the tower has been served by now and both
    // inputs stay 0.
    if (direction == glm::vec3(0.0f)) return;
    Engine::Transform& hull = Transform();
    const glm::quat look = Mathf::LookRotation(direction, Up);
    // The tracks' turn is how far the heading still is from the hull's, as a player steering would show it.
    rotation = Mathf::DeltaAngle(Mathf::EulerAngles(hull.Rotation()).y, Mathf::EulerAngles(look).y);
    // Each step covers a fraction of the angle that is left, so the turn slows as it closes: a
    // 0.02 s frame covers 0.014 of it. The rotation input above was taken before this turn.
    hull.SetRotation(Mathf::Slerp(hull.Rotation(), look, Engine::Time::DeltaTime() * HullTurnRate));
    const glm::vec3 agentVelocity = navmeshAgent ? navmeshAgent->Velocity() : glm::vec3(0.0f);
    // The input is all or nothing: an agent that creeps gives 1 just like one at full speed.
    velocity = agentVelocity == glm::vec3(0.0f) ? 0.0f : 1.0f;
}

void TankAIController::RotateTo(const glm::vec3& position) {
    if (tankTower) tankTower->RotateToTarget(position);
}

void TankAIController::Attack(Engine::GameObject* target) {
    if (!target) return;
    const glm::vec3 toTarget = target->Transform().Position() - Transform().Position();
    const glm::vec3 aim = tankTower ? tankTower->Transform().Forward() : Transform().Forward();
    const glm::vec3 flatAim{aim.x, 0.0f, aim.z};
    const glm::vec3 flatToTarget{toTarget.x, 0.0f, toTarget.z};
    // Heights were dropped from both vectors, so only the bearing counts and a target above or
    // below is no obstacle. A tower 8 degrees off fires, one 12 degrees off waits.
    if (std::abs(Mathf::SignedAngle(flatAim, flatToTarget, Up)) > TurretTolerance) return;
    const glm::vec3 origin = target->Transform().Position();
    for (std::size_t i = 0; i < weaponControllers.size(); ++i) {
        Combat::WeaponController* controller = weaponControllers[i].Get();
        if (!controller) continue;
        Combat::IWeapon* weapon = controller->GetCurrentWeapon();
        // A rocket bursts where it lands: aimed at the feet it cannot fly over him.
        const bool rocket = weapon && weapon->GetGunType() == GunType::Rpg;
        WeaponAttack(i, *target, rocket ? origin : origin + glm::vec3(0.0f, AimHeight, 0.0f));
    }
}

}  // namespace App::AI
