#pragma once

#include "ai/war/WarAIStates.h"
#include "platform/core/Object.h"

namespace App::SpecialVehicles {
class MechController;
}

namespace App::AI {

// A mech dropped from the sky: it falls as a free body with its falling effect on and its agent off until it
// stands on the ground, which it hits with a shock wave; it walks on the mesh from the next frame.
class MechAIStateDeploy : public WarAIState {
public:
    MechAIStateDeploy(WarAIController& body, SpecialVehicles::MechController* controller);
    AIState* GetNextState() override;

    bool IsLanded() const { return isLanded; }

protected:
    void OnEnter() override;
    void OnUpdate(float deltaTime) override;
    void OnExit() override;

private:
    void SetFalling(bool falling) const;

    Engine::Ref<SpecialVehicles::MechController> controller;
    bool isLanded = false;
};

}  // namespace App::AI
