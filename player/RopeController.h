#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/physics/RaycastHit.h"
#include "player/ICharacterModule.h"

namespace Engine {
class AudioClip;
class AudioSource;
class LineRenderer;
class Rigidbody;
}  // namespace Engine

namespace App {
class Health;
class WhoIsResult;
namespace Combat {
class VirtualTarget;
}
namespace Vehicles {
class VehicleComponents;
}
}  // namespace App

namespace App::Player {

class CharacterRotator;
class RagdollHelper;
namespace Definition {
class PlayerAnimatorHandler;
}

namespace Rope {
// How close to the hand a pulled human stops, by how far away the rope caught it.
class RopePullCurve {
public:
    static constexpr float MaxCurveDistance = 40.0f;

    Engine::AnimationCurve humanCurve;

    float GetHumanStopDistance(float totalDistance) const;
};
}  // namespace Rope

// What one frame of the rope ended with: a self-pull that landed on a climbable wall hands over to the climb.
struct RopeResult {
    bool targetReached = false;
    Engine::RaycastHit hit;
};

// The rope shot at the point under the crosshair: a wall, the ground, a tank or a far vehicle pulls the
// character to the point; a human, a street vehicle, a motorbike or a car near enough is pulled to the
// character (a car's driver thrown out and the car flung). After a self-pull the body turns back upright, or to
// face the wall when the climb takes over.
class RopeController : public Engine::Behaviour, public ICharacterModule {
public:
    static constexpr float StartPullToRopeSpeed = 20.0f;
    static constexpr float FastPullSpeed = 50.0f;
    static constexpr float SlowPullSpeed = 8.0f;
    static constexpr float ShortPullDistance = 7.0f;
    static constexpr float ParticleSpeed = 35.0f;
    static constexpr float SelfPullVehicleDistance = 30.0f;
    static constexpr float ReachedDistance = 0.5f;
    static constexpr float VehicleStopDistance = 5.0f;
    static constexpr float HumanPullDamage = 5.0f;
    static constexpr float FakePullDuration = 0.7f;
    static constexpr float FlingSpeed = 13.0f;

    float pullToRopeSpeed = StartPullToRopeSpeed;
    float pullHumanSpeed = 30.0f;
    float pullStreetVehicleSpeed = 10.0f;
    std::shared_ptr<Rope::RopePullCurve> pullCurve;
    float maxTargetDistance = 60.0f;
    Engine::Ref<Engine::AudioSource> ropeAudioSource;
    std::vector<std::shared_ptr<Engine::AudioClip>> ropeClips;
    Engine::Ref<Engine::Transform> ropeOuterPosition;
    Engine::Ref<Engine::Transform> headPosition;
    Engine::Ref<Engine::Transform> bodyCenter;
    float rotationSpeed = 100.0f;

    void OnCreate() override;
    void FixedUpdate() override;

    // The aim point service's last hit, and whether it is one the rope reaches.
    bool TryFindTargetPosition(Engine::RaycastHit& hit) const;
    void Run(const Engine::RaycastHit& hit);
    void Run() override;
    bool Running() const override;
    void Stop() override;
    // Each frame: ends the rope on the button, on arrival or on a ragdoll, and turns the body after it.
    RopeResult Control(bool ropeButtonPressedDown, bool climbEnabled);

    // The body is being turned after a rope action; the climb does not move meanwhile.
    bool FixingRotation() const { return fixingRotation; }
    const glm::vec3& ParticleDir() const { return particleDir; }
    Engine::Transform* PullingBody() const { return pullingBoneTransform.Get(); }
    float PullRopeStopDistance() const { return pullRopeStopDistance; }
    float PullRopeSpeed() const { return pullRopeSpeed; }

private:
    // The pulled body; none when a flung vehicle flies by itself.
    Engine::Transform* StartStreetVehiclePull(Vehicles::VehicleComponents& vehicle);
    Engine::Transform* StartVehiclePull(Vehicles::VehicleComponents& vehicle);
    Engine::Transform* StartHumanPull(Engine::GameObject& human);
    Engine::Transform* PullDriver(Vehicles::VehicleComponents& vehicle, bool relocate);
    void StartSelfPull();
    void FaceHitPoint();
    void StepSelfPull(float deltaTime);
    void StepFixRotation(float deltaTime);
    bool CharacterDown() const;

    bool fixingRotation = false;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<RagdollHelper> ragdollHelper;
    Engine::Ref<CharacterRotator> characterRotator;
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    Engine::Ref<Combat::VirtualTarget> virtualTarget;
    Engine::RaycastHit hit;
    // The object the rope caught, held safely: it may be destroyed while the rope runs.
    Engine::Ref<Engine::GameObject> hitObject;
    Engine::Ref<Engine::Transform> pullingBoneTransform;
    Engine::Ref<Engine::Rigidbody> pullingBoneRigidbody;
    float pullRopeStopDistance = 0.0f;
    float pullRopeSpeed = 0.0f;
    Engine::Ref<Health> health;
    bool fixRotationAroundHead = false;
    glm::quat beforeRunRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::Transform> rotationPoint;
    DurationTimer rotationDelayTimer;
    DurationTimer fakePullTimer;
    glm::vec3 particleDir{0.0f};
    float t = 0.0f;
    float distance = 0.0f;
};

}  // namespace App::Player
