#pragma once

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/TriggerMonitor.h"
#include "platform/core/Component.h"
#include "platform/physics/RaycastHit.h"
#include "player/ClimbColliderResizer.h"
#include "player/ICharacterModule.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace App::Player {

class CharacterControl;
class CharacterRotator;
class RopeController;
namespace Definition {
class PlayerAnimatorHandler;
}
namespace Climbing {
class ClimbRaycasts;
}

// The player's climb: on any surface of the Climbable layer the body hangs without gravity, is moved along the
// wall by the stick, keeps facing the surface it feels with four short rays (turning about a pivot as the
// surface bends over an edge or under an overhang) and ends with one of three exits the rotator performs:
// standing up on a top, letting go, or flipping off an overhang that cannot be climbed.
class ClimbController : public Engine::Behaviour, public ICharacterModule {
public:
    static constexpr float ForcedRunDuration = 0.65f;
    static constexpr float CacheNormalDuration = 0.5f;
    static constexpr float RecentInputDuration = 1.2f;
    static constexpr float FloorStandUpDelay = 0.3f;
    static constexpr float CeilingStandUpDelay = 0.55f;

    float moveSpeed = 1.0f;
    float forwardForce = 1000.0f;
    float rotationSpeed = 180.0f;
    Engine::Ref<Engine::Transform> bodyCenter;
    Engine::Ref<Engine::Transform> frontRotationPoint;
    Engine::Ref<Engine::Transform> backRotationPoint;
    Engine::Ref<Engine::Transform> standUpRotationPoint;
    float colliderShrinkSpeed = 1.0f;
    float colliderFlipGrowSpeed = 1.0f;
    float colliderStandUpSpeed = 1.0f;
    float colliderCommonGrowSpeed = 1.0f;

    void OnCreate() override;

    bool Runnable() const { return !notClimb; }
    void Run() override;
    // After a rope pull lands on a climbable wall: the climb holds on and presses into the wall for a moment
    // even before the rays settle.
    void RunForced(const Engine::RaycastHit& hit);
    bool Running() const override;
    void Stop() override;
    void FastStop();
    // The chest or the hip ray touches a climbable surface.
    bool HittingWall();
    // Each physics step, climbing or not: the collider keeps resizing after the climb has ended.
    void Control(float horizontalAxis, float verticalAxis);

    Climbing::ColliderResizerState ColliderState() const { return climbColliderResizer.State(); }

    void OnCollisionEnter(const Engine::Collision& collision) override { MarkWall(collision); }
    void OnCollisionStay(const Engine::Collision& collision) override { MarkWall(collision); }
    void OnTriggerEnter(Engine::Collider& other) override { MarkNotClimb(other, true); }
    void OnTriggerStay(Engine::Collider& other) override { MarkNotClimb(other, true); }
    void OnTriggerExit(Engine::Collider& other) override { MarkNotClimb(other, false); }

private:
    static constexpr float StandUpAngle = 45.0f;
    static constexpr float FloorAngle = 10.0f;
    static constexpr float CeilingAngle = 170.0f;
    static constexpr float VerticalNormalAngle = 2.0f;
    static constexpr float NormalTilt = 0.05f;
    static constexpr float MoveInput = 0.1f;
    static constexpr float LostWallProgress = 0.7f;

    void MarkWall(const Engine::Collision& collision);
    void MarkNotClimb(const Engine::Collider& other, bool inside);
    void RefreshFrontNormal();
    glm::vec3 WallNormal();
    glm::vec3 TiltedCachedNormal(const glm::vec3& around) const;
    void RunStandUpTimer(const glm::vec3& normal);
    void TurnTo(const glm::vec3& normal, Engine::Transform* pivot);
    bool StandUpExit();
    void Exit();
    float UprightYaw() const;

    Engine::Ref<Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<CharacterControl> characterControl;
    Engine::Ref<CharacterRotator> characterRotator;
    Engine::Ref<RopeController> ropeController;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Climbing::ClimbRaycasts> raycasts;
    Climbing::ClimbColliderResizer climbColliderResizer;
    TriggerMonitor<Engine::Collider> wallTrigger;
    glm::vec2 lastInput{0.0f};
    DurationTimer forcedRunTimer;
    DurationTimer standUpTimer;
    DurationTimer cacheNormalTimer;
    DurationTimer recentInputTimer;
    glm::vec3 cachedNormal{0.0f};
    bool fastStop = false;
    bool notClimb = false;
    glm::vec3 lastKnownFrontNormal{0.0f};
};

}  // namespace App::Player
