#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace Engine {
class Rigidbody;
}

namespace App::Player {

// Turns the body toward the target by at most maxDegrees, moving it so that the pivot (when given) keeps its
// place: the body turns about the pivot. The climb, the rope and the rotator all turn the body so.
void RotateAboutPivot(Engine::Transform& body, Engine::Transform* pivot, const glm::quat& target, float maxDegrees);

enum class CharacterRotationType : std::int32_t { None = 0, LostWall = 1, StandUp = 2, Flip = 3 };

// Turns the body back upright after a climb ends, about a pivot that keeps its place (standing up from a
// wall, recovering after losing it) or about a flip axis over a ledge. A new call replaces a running one.
class CharacterRotator : public Engine::Behaviour {
public:
    float flipRotationSpeed = 350.0f;
    float standUpRotationSpeed = 350.0f;
    float commonRotationSpeed = 180.0f;
    float flipDownForce = 1000.0f;

    bool FixingRotation() const { return fixingRotation; }
    Engine::Transform* RotationPoint() const { return rotationPoint.Get(); }
    glm::quat TargetRotation() const { return targetRotation; }
    CharacterRotationType RotationType() const { return rotationType; }

    void OnCreate() override;
    void FixedUpdate() override;

    void StandUp(const glm::quat& targetRotation, Engine::Transform* rotationPoint);
    void CommonRotate(const glm::quat& targetRotation, Engine::Transform* rotationPoint);
    void Flip(Engine::Transform* rotationPoint);
    void Interrupt() { fixingRotation = false; }

private:
    static constexpr float DoneAngle = 1.0f;
    static constexpr float FlipDoneAngle = 15.0f;

    void Start(CharacterRotationType type, Engine::Transform* point);
    void TurnAboutPivot(float deltaTime);
    void FlipStep(float deltaTime);

    bool fixingRotation = false;
    Engine::Ref<Engine::Transform> rotationPoint;
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    CharacterRotationType rotationType = CharacterRotationType::None;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    float speedCoeff = 1.0f;
    glm::vec3 rotationAxis{0.0f};
    float rotationSpeed = 0.0f;
};

}  // namespace App::Player
