/*
 * Applies a push to the rigidbody as an acceleration and a turn directly to the transform. Move
 * belongs in a physics step, because the turn is scaled by the fixed time step.
 */
#include "special_vehicles/helicopter/HelicopterControls.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

namespace App::Player {

void HelicopterControls::OnCreate() { _rigidbody = GetComponent<Engine::Rigidbody>(); }

void HelicopterControls::Move(const glm::vec3& direction, float turn) {
    if (_rigidbody)
        _rigidbody->AddRelativeForce(Engine::Mathf::ClampMagnitude(direction, 1.0f) * maxForce,
                                     Engine::ForceMode::Acceleration);
    Engine::Transform& self = Transform();
    // With maxTorque 10, a turn of 4.5 gives 45 degrees per second, or 0.9 degrees in a step of
    // 0.02 s.
    if (turn != 0.0f) self.Rotate(glm::vec3(0.0f, 1.0f, 0.0f), maxTorque * Engine::Time::FixedDeltaTime() * turn);
    // Keeps only the heading, so pitch and roll picked up from a collision are removed at each
    // call.
    self.SetRotation(Engine::Mathf::Euler(0.0f, self.EulerAngles().y, 0.0f));
}

}  // namespace App::Player
