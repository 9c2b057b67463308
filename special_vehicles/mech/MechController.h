#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/health/IDamageBlocker.h"
#include "platform/core/Component.h"
#include "platform/physics/RaycastHit.h"
#include "platform/rendering/Bounds.h"

namespace Engine {
class Animator;
class AudioClip;
class NavMeshAgent;
class Rigidbody;
class Template;
}  // namespace Engine

namespace App {
class Health;
}
namespace App::Abilities {
class AbilityAbsorbShield;
class AbilityShockWave;
}  // namespace App::Abilities

namespace App::SpecialVehicles {

class MechCabinRotator;
class MechSounds;
class MechTechnology;

// The body of every mech, the player's and the enemies'. A short-lived move input (it fades 0.25 s after the
// last Move) becomes motion each physics step: a player mech walks with its velocity set along the input
// taken relative to the cabin and turns its legs toward it; an AI mech (one with a navigation agent, which
// moves it) only turns and animates. While switched on it raises an absorbing shield; it lands with a shock
// wave; and an add-on technology, when it carries one and it runs, takes over the movement.
class MechController : public Engine::Behaviour, public IDamageBlocker {
public:
    // Input length above which the mech runs.
    float RunThreshold = 0.5f;
    // Walking speed at full input, m/s (also the AI agent's speed).
    float MaxForwardSpeed = 7.0f;
    // Degrees per second at full sideways input.
    float RotationSpeed = 80.0f;
    float WalkSoundInterval = 0.5f;
    float RunSoundInteval = 0.8f;
    std::shared_ptr<Engine::Template> AbilityShockWavePrefab;
    std::shared_ptr<Engine::Template> AbilityShieldPrefab;
    // Where the shield is raised; the mech itself when unset.
    Engine::Ref<Engine::Transform> ShieldPosition;
    // Shown while the mech falls.
    Engine::Ref<Engine::GameObject> FallingEffect;
    // The ground probe under the mech; its size serves as the half-extents of the cast box.
    Engine::Bounds BoxCast{{0.0f, 0.0f, 0.0f}, {0.75f, 0.05f, 0.75f}};

    void OnCreate() override;
    void FixedUpdate() override;

    Engine::Animator* Animator() const { return animator.Get(); }
    MechSounds* Sounds() const { return sounds.Get(); }
    MechCabinRotator* Cabine() const { return cabine.Get(); }
    Engine::Rigidbody* Rigidbody() const { return rigidbody.Get(); }
    MechTechnology* Technology() const { return technology.Get(); }
    Abilities::AbilityAbsorbShield* Shield() const { return abilityShield.Get(); }
    Abilities::AbilityShockWave* ShockWave() const { return abilityShockWave.Get(); }

    bool IsActive() const { return isActive; }
    void SetIsActive(bool active);
    bool CanFly() const;
    bool IsFlying() const;
    bool IsGrounded() const;
    bool IsAI() const { return static_cast<bool>(navAgent); }
    bool IsTechnologyActive() const;
    const glm::vec2& MoveInput() const { return move; }

    // x sideways (turn), y forward; longer than 1 is scaled down. Ignored while the mech has no health left.
    void Move(float x, float y);
    void ToggleTechnology();
    // Climb and sink requests go to the add-on whether it runs or not.
    void MoveUp();
    void MoveDown();
    // Lands when the ground is within 1 m below, firing the shock wave there.
    bool TryLand();
    void SetActiveFallingEffect(bool isActive);
    void ActivateShockwave(const glm::vec3& position);
    void SetActiveShield(bool isActive);
    // The nearest ground point of a box cast down from 1 m above the mech, not counting the mech's own root
    // collider; (0, 0, 0) when there is none.
    glm::vec3 GetGroundHit(float raycastDistance) const;
    // The move input turned into a level direction relative to the cabin; turns the legs toward it while the
    // cabin keeps its aim. Used by the add-ons too.
    glm::vec3 MoveAccordingToCameraDiraction(float deltaTime);

    bool IsDamageBlocked(float damage) override;

    // Picks the next clip and moves it to the front, so that the clip played last is never picked twice in
    // a row; null for an empty list.
    static std::shared_ptr<Engine::AudioClip> GetNextSound(std::vector<std::shared_ptr<Engine::AudioClip>>& clips);

private:
    void UpdateMovement(float deltaTime);
    void UpdateRotation(float turn);
    void UpdateMoveAnimation(float speed, bool isRun);
    void UpdateFootSteps(float speed, bool isRun, float deltaTime);
    // Turns the mech while the cabin keeps facing where it faced.
    void RotateUnderCabin(const glm::quat& rotation);

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<MechSounds> sounds;
    Engine::Ref<MechCabinRotator> cabine;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Health> health;
    Engine::Ref<MechTechnology> technology;
    Engine::Ref<Engine::NavMeshAgent> navAgent;
    Engine::Ref<Abilities::AbilityShockWave> abilityShockWave;
    Engine::Ref<Abilities::AbilityAbsorbShield> abilityShield;
    float nextStepTime = 0.0f;
    bool isActive = false;
    glm::vec2 move{0.0f};
    float cleanTimer = 0.0f;
    mutable std::array<Engine::RaycastHit, 128> hits{};
    int layerMask = 0;
};

}  // namespace App::SpecialVehicles
