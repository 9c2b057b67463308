/*
 * Steers a projectile in each physics step: it either sets the body's velocity along the forward
 * or, for one moved by physics, turns the forward along the velocity.
 */
#include "combat/guns/MoverBullet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace App::Combat {

void MoverBullet::Start() { Engine::World::Current().Destroy(&GameObject(), static_cast<float>(lifetime)); }

void MoverBullet::FixedUpdate() {
    auto* body = GetComponent<Engine::Rigidbody>();
    if (!body) return;
    if (RigidbodyProjectile()) {
        glm::vec3 velocity = body->Velocity();
        // A body at rest has no direction, and normalizing zero would give NaN.
        if (glm::length(velocity) > 0.0f) Transform().SetForward(glm::normalize(velocity));
    } else {
        body->SetVelocity(Transform().Forward() * speed);
    }
    if (speed < speedMax) speed += speedMult * Engine::Time::FixedDeltaTime();
}

}  // namespace App::Combat
