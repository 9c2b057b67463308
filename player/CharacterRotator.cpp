/*
 * Turns the character over several physics steps, either towards a target rotation about a pivot
 * or through a flip about an axis. StandUp, CommonRotate and Flip each set up one turn, replacing
 * a turn in progress, and FixedUpdate carries it on until it is close enough to snap to its end.
 */
#include "player/CharacterRotator.h"

#include <cmath>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

namespace App::Player {

void RotateAboutPivot(Engine::Transform& body, Engine::Transform* pivot, const glm::quat& target, float maxDegrees) {
    const glm::vec3 pivotBefore = pivot ? pivot->Position() : body.Position();
    body.SetRotation(Engine::Mathf::RotateTowards(body.Rotation(), target, maxDegrees));
    // Turning the body carries an attached pivot along, so the body is shifted back by that drift.
    // A pivot that went from (0, 1, 0) to (0.5, 0.5, 0) moves the body by (-0.5, 0.5, 0).
    if (pivot) body.SetPosition(body.Position() + pivotBefore - pivot->Position());
}

void CharacterRotator::OnCreate() { _rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(*this); }

void CharacterRotator::Start(CharacterRotationType type, Engine::Transform* point) {
    rotationType = type;
    rotationPoint = point;
    fixingRotation = true;
}

void CharacterRotator::StandUp(const glm::quat& target, Engine::Transform* point) {
    Start(CharacterRotationType::StandUp, point);
    targetRotation = target;
    rotationSpeed = standUpRotationSpeed;
    // A body lying upside down has the longest way to turn, so it turns faster.
    speedCoeff = Transform().Up().y < -0.1f ? 1.5f : 1.0f;
}

void CharacterRotator::CommonRotate(const glm::quat& target, Engine::Transform* point) {
    Start(CharacterRotationType::LostWall, point);
    targetRotation = target;
    rotationSpeed = commonRotationSpeed;
    speedCoeff = Transform().Up().y < 0.0f ? 2.0f : 1.0f;
}

void CharacterRotator::Flip(Engine::Transform* point) {
    Start(CharacterRotationType::Flip, point);
    const glm::vec3 right = point ? point->Right() : Transform().Right();
    const glm::vec3 flatRight{right.x, 0.0f, right.z};
    // A nearly vertical right vector has no usable flat part; zero avoids normalizing it and
    // leaves the axis at right itself.
    const glm::vec3 flat = glm::length(flatRight) > 1e-5f ? glm::normalize(flatRight) : glm::vec3(0.0f);
    // Halfway between the tilted and the level right: (0.6, 0.8, 0) gives about (0.89, 0.45, 0).
    rotationAxis = glm::normalize(right + flat);
}

void CharacterRotator::FixedUpdate() {
    if (!fixingRotation) return;
    const float deltaTime = Engine::Time::FixedDeltaTime();
    switch (rotationType) {
        case CharacterRotationType::StandUp:
        case CharacterRotationType::LostWall: TurnAboutPivot(deltaTime); break;
        case CharacterRotationType::Flip: FlipStep(deltaTime); break;
        case CharacterRotationType::None: break;
    }
}

void CharacterRotator::TurnAboutPivot(float deltaTime) {
    Engine::Transform& body = Transform();
    RotateAboutPivot(body, rotationPoint.Get(), targetRotation, deltaTime * rotationSpeed * speedCoeff);
    if (Engine::Mathf::Angle(body.Rotation(), targetRotation) < DoneAngle) {
        // Snapping removes the last small error before the turn ends.
        body.SetRotation(targetRotation);
        fixingRotation = false;
    }
}

void CharacterRotator::FlipStep(float deltaTime) {
    Engine::Transform& body = Transform();
    const glm::quat turn = glm::angleAxis(glm::radians(deltaTime * flipRotationSpeed), rotationAxis);
    body.SetRotation(glm::normalize(turn * body.Rotation()));
    const glm::vec3 forward = body.Forward();
    // Upright with the current heading: a forward of (1, 0, 0) gives a yaw of 90 degrees.
    const glm::quat upright = glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0.0f, 1.0f, 0.0f));
    if (Engine::Mathf::Angle(body.Rotation(), upright) < FlipDoneAngle) {
        body.SetRotation(upright);
        fixingRotation = false;
    }
    if (_rigidbody) _rigidbody->AddForce({0.0f, -flipDownForce, 0.0f});
}

}  // namespace App::Player
