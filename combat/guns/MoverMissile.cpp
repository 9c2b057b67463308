/*
 * Flies a projectile along its forward in the physics step and steers it in the frame update.
 * Turning the transform is what bends the path, since the next physics step takes its velocity
 * from the new forward. A target is set from outside or found by its own search, and is dropped
 * once it leaves the forward cone.
 */
#include "combat/guns/MoverMissile.h"

#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "combat/guns/Damage.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

namespace App::Combat {

void MoverMissile::Start() {
    timeCount = Engine::Time::GameTime();
    Engine::World::Current().Destroy(&GameObject(), lifeTime);
}

void MoverMissile::FixedUpdate() {
    const float step = Engine::Time::FixedDeltaTime();
    if (auto* body = GetComponent<Engine::Rigidbody>()) body->SetVelocity(Transform().Forward() * speed * step);
    if (speed < speedMax) speed += speedMult * step;
}

void MoverMissile::Update() {
    // With the default life of 5 seconds this holds from 4.5 seconds after Start, ahead of the
    // destruction scheduled there.
    if (Engine::Time::GameTime() >= timeCount + lifeTime - 0.5f)
        if (auto* payload = GetComponent<Damage>()) payload->Active(payload->Effect());
    if (auto* target = Target()) {
        glm::vec3 offset = target->Transform().Position() - Transform().Position();
        if (glm::length(offset) > 0.0f) {
            glm::quat aim = Engine::Mathf::LookRotation(offset);
            // Covers a share of the remaining angle: at damping 3 and a frame of 0.02 seconds, 6
            // percent.
            Transform().SetRotation(glm::slerp(Transform().Rotation(), aim, Engine::Time::DeltaTime() * damping));
            if (glm::dot(Transform().Forward(), glm::normalize(offset)) < targetLockDirection) SetTarget(nullptr);
        }
    }
    if (seeker) {
        // With durationLock 40, 41 frames only count, and the 42nd is the first that can seek.
        if (timetorock <= durationLock)
            ++timetorock;
        else if (!locked && !Target())
            SeekTarget();
    }
    // Without a target the flag falls, which lets the search above run again.
    if (!Target()) locked = false;
}

void MoverMissile::SeekTarget() {
    const glm::vec3 position = Transform().Position();
    const glm::vec3 forward = Transform().Forward();
    Engine::GameObject* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const std::string& tag : TargetTag())
        for (auto* object : ServiceLocator::GetGameObjects(tag)) {
            if (!IsLivingTarget(*object)) continue;
            glm::vec3 offset = object->Transform().Position() - position;
            float distance = glm::length(offset);
            // The zero test comes first because the next one divides by the distance.
            if (distance <= 0.0f || glm::dot(offset / distance, forward) < targetLockDirection ||
                distance >= static_cast<float>(distanceLock))
                continue;
            locked = true;
            if (distance < nearestDistance) {
                nearest = object;
                nearestDistance = distance;
            }
        }
    if (nearest) SetTarget(nearest);
}

}  // namespace App::Combat
