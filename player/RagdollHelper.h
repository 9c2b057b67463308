#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/helpers/IResetable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace Engine

namespace App {
class Health;
}

namespace App::Player {

namespace Definition {
class PlayerAnimatorHandler;
}
class RigidbodyHelper;

enum class RagdollState { animated = 0, ragdolled = 1, blendToAnim = 2 };

// Which hip-bone axis tells a fall on the back from a fall on the belly.
enum class HipsForwardDirection { Up = 0, Down = 1, Forward = 2 };

// Switches a humanoid between animated and physical, and back through a stand-up animation that starts from
// the fallen pose and blends into the animation.
class RagdollHelper : public Engine::Behaviour, public IResetable {
public:
    struct BodyPart {
        Engine::Ref<Engine::Transform> transform;
        Engine::Ref<Engine::Collider> collider;
        Engine::Ref<Engine::Rigidbody> rigidbody;
        glm::vec3 storedPosition{0.0f};
        glm::quat storedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Raised by every write of Ragdolled, changed or not.
    Engine::Event<bool> OnRaggdolled;
    // Raised once when a started stand-up has finished.
    Engine::Event<> OnStandUpDone;

    float ragdollToHalvoreBlendTime = 0.5f;
    HipsForwardDirection hipsForwardDirection = HipsForwardDirection::Up;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Down, or getting up until the stand-up clip has ended.
    bool Ragdolled() const;
    // True: fall (from animated only); false: start getting up (from ragdolled only).
    void SetRagdolled(bool value);
    bool VeryRagdolled() const { return state == RagdollState::ragdolled; }
    bool StandingUp() const;
    RagdollState State() const { return state; }
    const std::vector<BodyPart>& BodyParts() const { return bodyParts; }
    Engine::Transform* HipsTransform() const { return pelvis.Get(); }

    void SetRagdollVelocity(const glm::vec3& velocity);
    // Hit impulse on a dead body; on a living one it waits for the next switch after death.
    void AddForceBody(float damage);
    // A kick: knocks the body down and pushes it.
    void AddForceBodyLife(float damage);
    void Explosion(const glm::vec3& explosionPos);
    void ResetStates() override;

private:
    static constexpr float AnimatedHipsMass = 8.0f;
    static constexpr float PhysicalHipsMass = 4.0f;

    void SetKinematic(bool ragdollPartsAreKinematic, bool changeMainComponents);
    void MakeHipsPhysical();
    void FixRootAfterRagdoll();
    glm::vec3 CameraForward() const;

    Engine::Ref<Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<RigidbodyHelper> rigidbodyHelper;
    Engine::Ref<Engine::Collider> _collider;
    RagdollState state = RagdollState::animated;
    float ragdollingEndTime = -100.0f;
    glm::vec3 ragdolledHipPosition{0.0f};
    glm::vec3 ragdolledHeadPosition{0.0f};
    glm::vec3 ragdolledFeetPosition{0.0f};
    std::vector<BodyPart> bodyParts;
    bool fixPositionsAfterRagdoll = false;
    bool standUpStarted = false;
    Engine::Ref<Engine::Transform> pelvis;
    Engine::Ref<Health> Dead;
    float dmg = 0.0f;
};

}  // namespace App::Player
