#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class Animator;
class AudioSource;
class BoxCollider;
class ParticleSystem;
}  // namespace Engine

namespace App::Vehicles::Garbage {

class AIPointController;
class DumpsterController;

// A street container that garbage trucks empty: whether it holds garbage, whether it is the job's target
// (then it blinks, smells and shows two pulsing lines), its lift on a truck's pitchfork, the refill five minutes
// after it was emptied, and the loose, physical state once it is knocked off a truck.
class ContainerParameters : public Engine::Behaviour {
public:
    static constexpr float BlinkingPeriod = 120.0f;
    static constexpr float BlinkingRestartDelay = 0.2f;
    static constexpr float AnimatorOffDelay = 0.1f;

    Engine::Ref<Engine::BoxCollider> MainCollider;
    // Further colliders, switched off for a moment when the container is knocked loose.
    Engine::Ref<Engine::GameObject> Colliders;
    // The trigger that tells an AI truck it arrived; off while the container rides on a truck.
    Engine::Ref<Engine::GameObject> garbageTruckDetector;
    // What a truck's pitchfork detector reacts to.
    Engine::Ref<Engine::GameObject> contactCollider;
    // Garbage falling into the truck.
    std::vector<Engine::Ref<Engine::ParticleSystem>> effects;
    Engine::Ref<Engine::ParticleSystem> stinkEffect;
    Engine::Ref<Engine::Transform> leftDoor;
    Engine::Ref<Engine::Transform> rightDoor;
    Engine::Ref<Engine::GameObject> leftPulsingLine;
    Engine::Ref<Engine::GameObject> rightPulsingLine;

    void OnCreate() override;
    void Update() override;

    bool IsFull() const { return isFull; }
    bool Collected() const { return collected; }
    bool PhysicActivated() const { return physicActivated; }
    bool InMission() const { return inMission; }

    // Empties a full container (full again after five minutes) and takes the job's marking off it. Returns
    // whether it was the job's target when called, full or not.
    bool Collect();
    void SetAsMissionDumpster();
    void DeactivateMissionDumpster();
    // Rides on a truck's gear under the parent; a second call while lifted keeps the first parent.
    void StartLift(Engine::Transform* parent);
    // Back from the gear to its own place in the scene; with toDefaultPosition also to its first pose.
    void EndLif(bool toDefaultPosition);
    // Knocked loose: a physical object pushed off forward and up.
    void ActivatePhysic();
    void DeactivatePhysic();
    // A truck carrying it exploded: the wreck takes its place.
    void OnDestroyDumper();
    void ResetParent();
    void SetParent(Engine::Transform* parent);
    void ActivateCollider();
    void DeactivateEmmiters();
    void ClearAIPoint();
    bool CheckAI() const;
    void SetAsCollected() { collected = true; }

private:
    void Reset();
    void StartBlinking();
    void StopStink();
    void SetPulsingLines(bool on);
    void SetAnimatorEnabled(bool on);
    void PlayState(const char* state);
    void ReserveAIPoint(bool reserved);
    void RunTimers();

    bool isFull = true;
    bool collected = false;
    bool physicActivated = false;
    bool inMission = false;
    bool inLift = false;
    // The truck that lifts it is the player's.
    bool isPlayer = false;

    Engine::Ref<Engine::Transform> storedParent;
    glm::vec3 storedPosition{0.0f};
    glm::quat storedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 leftDoorPosition{0.0f};
    glm::quat leftDoorRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 rightDoorPosition{0.0f};
    glm::quat rightDoorRotation{1.0f, 0.0f, 0.0f, 0.0f};

    Engine::Ref<Engine::BoxCollider> boxCollider;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<DumpsterController> dumpsterController;
    Engine::Ref<AIPointController> aiPoint;

    DurationTimer refillTimer;
    DurationTimer upTimer;
    DurationTimer blinkingTimer;
    DurationTimer drainSoundTimer;
    DurationTimer animatorOffTimer;
    DurationTimer blinkingRestartTimer;
    DurationTimer colliderReturnTimer;
};

}  // namespace App::Vehicles::Garbage
