#pragma once

#include "ai/war/WarAIController.h"

namespace App::SpecialVehicles {
class MechCabinRotator;
class MechController;
}  // namespace App::SpecialVehicles

namespace App::AI {

// The enemy mech's body: it steers the mech's walking controller with a turn and a forward input, turns its
// cabin toward the player (and the whole mech in place when he is outside half the cabin's arc) and fires
// without waiting for the cabin to point at him. A mech with a jetpack arrives by air and deploys first.
class MechAIController : public WarAIController {
public:
    // A direction further off the mech's forward than this turns it, degrees.
    static constexpr float StepTurnThreshold = 10.0f;
    // The cabin follows a visible player this near while the mech walks, metres.
    static constexpr float MovingLookRange = 50.0f;

    void Move(const glm::vec3& direction) override;
    void RotateTo(const glm::vec3& position) override;
    void Attack(Engine::GameObject* target) override;
    // The mean range of its weapons; 0 without any.
    float GetWeaponRange() override;

    bool IsAirborne() const { return isAirborne; }
    SpecialVehicles::MechController* Mech() const { return mechController.Get(); }

protected:
    void OnInitialize() override;

private:
    Engine::Ref<SpecialVehicles::MechCabinRotator> cabineRotator;
    Engine::Ref<SpecialVehicles::MechController> mechController;
    bool isAirborne = false;
};

}  // namespace App::AI
