/*
 * Turns the helicopter about the vertical axis a little each frame toward the marker it is given.
 * Once its health reports death it hands over to the physics and disables itself, so Update does
 * not repeat the handover.
 */
#include "ai/helicopter/HelicopterCircuitFlight.h"

#include <cmath>

#include <glm/glm.hpp>

#include "ai/helicopter/HelicopterAI.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

namespace App::AI {

void HelicopterCircuitFlight::OnCreate() {
    follower = GetComponent<Engine::SplineFollower>();
    body = GetComponent<Engine::Rigidbody>();
    health = GetComponent<Health>();
    fire = GetComponent<HelicopterAI>();
}

void HelicopterCircuitFlight::Update() {
    if (health && health->Dead()) {
        LetGo();
        return;
    }
    const Engine::Transform* target = virtualPlayerTransform.Get();
    if (!target) return;
    Engine::Transform& self = Transform();
    const glm::vec3 toTarget = target->Position() - self.Position();
    // With the target straight above or below there is no heading to turn to, and atan2(0, 0)
    // would swing the nose to 0.
    if (toTarget.x == 0.0f && toTarget.z == 0.0f) return;
    const float heading = std::atan2(toTarget.x, toTarget.z) * Engine::Mathf::Rad2Deg;
    // The step is capped by frame time: 90 degrees per second over 0.02 s allows 1.8 degrees.
    const float yaw = Engine::Mathf::MoveTowardsAngle(Engine::Mathf::EulerAngles(self.Rotation()).y, heading,
                                                      turnSpeed * Engine::Time::DeltaTime());
    self.SetRotation(Engine::Mathf::Euler(0.0f, yaw, 0.0f));
}

void HelicopterCircuitFlight::LetGo() {
    if (follower) follower->SetEnabled(false);
    if (fire) fire->SetEnabled(false);
    if (body) body->SetIsKinematic(false);
    SetEnabled(false);
}

}  // namespace App::AI
