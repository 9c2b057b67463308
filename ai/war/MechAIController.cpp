#include "ai/war/MechAIController.h"

#include <cmath>

#include "ai/war/MechAIStateMachine.h"
#include "combat/guns/WeaponController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "special_vehicles/mech/MechCabinRotator.h"
#include "special_vehicles/mech/MechController.h"
#include "special_vehicles/mech/MechJetpack.h"

namespace App::AI {

using Engine::Mathf;

namespace {
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};

// Degrees about the vertical from the mech's heading to a direction; 0 for a direction straight up or none.
float AngleFromHeading(const glm::vec3& forward, const glm::vec3& direction) {
    return Mathf::SignedAngle({forward.x, 0.0f, forward.z}, {direction.x, 0.0f, direction.z}, Up);
}

float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }
}  // namespace

void MechAIController::OnInitialize() {
    FindCommonComponents();
    cabineRotator = GetComponentInChildren<SpecialVehicles::MechCabinRotator>(true);
    mechController = GetComponent<SpecialVehicles::MechController>();
    isAirborne = GetComponent<SpecialVehicles::MechJetpack>() != nullptr;
    if (navmeshAgent) {
        // An agent on the mesh would hold a falling mech in the air.
        navmeshAgent->SetEnabled(!isAirborne);
        if (mechController) navmeshAgent->SetSpeed(mechController->MaxForwardSpeed);
    }
    if (cabineRotator) cabineRotator->Type = SpecialVehicles::MechCabinRotator::ControlType::Target;
    StartMachine(std::make_unique<MechAIStateMachine>(*this, isAirborne));
    if (mechController) mechController->SetIsActive(true);
}

float MechAIController::GetWeaponRange() { return MeanWeaponRange(); }

void MechAIController::Move(const glm::vec3& direction) {
    const Engine::Transform& body = Transform();
    const float angle = AngleFromHeading(body.Forward(), direction);
    const float turn = std::abs(angle) > StepTurnThreshold ? Sign(angle) : 0.0f;
    const float forward = direction == glm::vec3(0.0f) ? 0.0f : 1.0f;
    if (cabineRotator) {
        // While it walks the cabin keeps an eye on a player nearby, whether its guns reach him or not.
        Engine::GameObject* seen = GetVisibleTargetInRange(MovingLookRange);
        cabineRotator->RotateTo(seen ? seen->Transform().Position() : body.Position() + body.Forward());
    }
    if (mechController) mechController->Move(turn, forward);
}

void MechAIController::RotateTo(const glm::vec3& position) {
    if (cabineRotator) cabineRotator->RotateTo(position);
    const float angle = AngleFromHeading(Transform().Forward(), position - Transform().Position());
    const float halfArc = cabineRotator ? cabineRotator->maxAngle / 2.0f : 0.0f;
    // Beyond half its arc the cabin would soon stop at its limit: the legs turn the mech in place.
    if (mechController && std::abs(angle) >= halfArc) mechController->Move(Sign(angle), 0.0f);
}

void MechAIController::Attack(Engine::GameObject* target) {
    if (!target) return;
    const glm::vec3 aim = target->Transform().Position() + glm::vec3(0.0f, AimHeight, 0.0f);
    for (std::size_t i = 0; i < weaponControllers.size(); ++i) WeaponAttack(i, *target, aim);
}

}  // namespace App::AI
