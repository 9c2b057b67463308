#include "ai/war/MechAIStateDeploy.h"

#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "special_vehicles/mech/MechController.h"

namespace App::AI {

MechAIStateDeploy::MechAIStateDeploy(WarAIController& body, SpecialVehicles::MechController* controller)
    : WarAIState(body), controller(controller) {}

void MechAIStateDeploy::OnEnter() {
    isLanded = false;
    SetFalling(true);
}

void MechAIStateDeploy::OnUpdate(float /*deltaTime*/) {
    if (!isLanded && controller) isLanded = controller->TryLand();
}

void MechAIStateDeploy::OnExit() { SetFalling(false); }

AIState* MechAIStateDeploy::GetNextState() {
    if (isLanded) return GetFollower<WarAIStateIdle>();
    return this;
}

// While it falls the mech is a free body and the agent, which would hold it to the mesh, is off.
void MechAIStateDeploy::SetFalling(bool falling) const {
    if (Engine::NavMeshAgent* agent = NavMeshAgent()) agent->SetEnabled(!falling);
    if (!controller) return;
    if (Engine::Rigidbody* body = controller->Rigidbody()) body->SetIsKinematic(!falling);
    controller->SetActiveFallingEffect(falling);
}

}  // namespace App::AI
