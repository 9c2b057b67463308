#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ai/AIController.h"
#include "ai/IAIEntity.h"
#include "ai/ITargetManager.h"
#include "platform/core/Object.h"

namespace Engine {
class Transform;
}
namespace App {
class Health;
}
namespace App::Combat {
class WeaponController;
}
namespace App::Player {
class PlayerModel;
}

namespace App::AI {

class AIStateMachine;

// What the enemy tank and the enemy mech share: they hunt the player alone, look for him from one eye point,
// drive on the navigation mesh to a point from which he is within their mean weapon range and fire every weapon
// controller they carry. A body only says how it moves, turns and when it fires; the hunting states
// (WarAIStates.h) drive it through this class.
class WarAIController : public AIController, public IAIEntity, public ITargetManager {
public:
    // Aim and sight point above the player's origin, metres.
    static constexpr float AimHeight = 1.0f;
    // A player this much higher than the body (on a roof) is hunted at the body's own height, metres.
    static constexpr float MaxGoalHeight = 5.0f;
    // How far from the wanted point the navigation mesh is searched, metres.
    static constexpr float GoalSearchDistance = 5.0f;

    // The eye point of the sight tests (scene-set); the body's own origin when unset.
    Engine::Ref<Engine::Transform> raycastPosition;
    // The most a gun may swing from its rest orientation when aiming, degrees.
    float maxFixAngle = 30.0f;

    WarAIController();
    // A copy is an unstarted body: its components and machine are found again by its own Initialize.
    WarAIController(const WarAIController& other);
    ~WarAIController() override;

    // IAIEntity.
    Engine::GameObject& Owner() override;
    ITargetManager* TargetManager() override { return this; }
    Engine::NavMeshAgent* NavMeshAgent() override;
    float Health() override;
    Blackboard* GetBlackboard() override { return nullptr; }

    // ITargetManager: the player while he lives.
    Engine::GameObject* GetTarget() override;
    Engine::GameObject* GetVisibleTargetInRange() override { return GetVisibleTargetInRange(weaponRange); }
    // The target when it is within range in a straight line and the eye point sees him.
    Engine::GameObject* GetVisibleTargetInRange(float range);

    // Where to drive: the reachable mesh point nearest the target (taken at the body's height when he stands
    // high above it); zero without a target or a reachable point.
    glm::vec3 GetTargetPosition();

    float WeaponRange() const { return weaponRange; }
    AIStateMachine* StateMachine() const { return aiStateMachine.get(); }
    const std::vector<Engine::Ref<Combat::WeaponController>>& WeaponControllers() const { return weaponControllers; }

protected:
    // Takes the components every body needs (agent, health, weapons, the player); the first step of OnInitialize.
    void FindCommonComponents();
    // Initialises the machine, sets it running and takes the weapon range.
    void StartMachine(std::unique_ptr<AIStateMachine> machine);
    void OnSpawn(const glm::vec3& position) override;
    void OnUpdate() override;

    // The mean Range of the controllers' current weapons (a controller without one adds 0); 0 without any.
    float MeanWeaponRange() const;
    // One controller's shot at aimPoint (by its index in weaponControllers): skipped when its weapon's positive
    // range does not reach the target; the gun looks at aimPoint, swinging at most maxFixAngle from its rest, and
    // fires.
    void WeaponAttack(std::size_t gunIndex, Engine::GameObject& target, const glm::vec3& aimPoint);

    std::vector<Engine::Ref<Combat::WeaponController>> weaponControllers;
    Engine::Ref<Engine::NavMeshAgent> navmeshAgent;
    Engine::Ref<App::Health> health;
    Player::PlayerModel* player = nullptr;
    float weaponRange = 0.0f;

private:
    // Rest orientations of the guns, by controller, so that an aim is limited from where the gun was built.
    std::vector<glm::quat> gunRestRotations;
    std::unique_ptr<AIStateMachine> aiStateMachine;
};

}  // namespace App::AI
