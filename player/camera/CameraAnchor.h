#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace App::AI {
class PlayerRespawner;
}

namespace App::Camera {

// The point the camera rig orbits: a target transform plus an offset. A re-target glides in from at most a
// metre away; the first one after creation or a respawn jumps.
class CameraAnchor : public Engine::Behaviour {
public:
    float transitionSpeed = 0.8f;

    Engine::Transform* Target() const { return target.Get(); }
    glm::vec3 Offset() const { return offset; }
    glm::vec3 RemainDistance() const { return remainDistance; }

    void Set(Engine::Transform* newTarget, const glm::vec3& newOffset);
    void TeleportToTarget();
    void OnRespawn();

    // Hooks OnRespawn on to the scene's respawner, when there is one.
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();

    Engine::Ref<Engine::Transform> target;
    Engine::Ref<AI::PlayerRespawner> respawner;
    glm::vec3 offset{0.0f};
    glm::vec3 remainDistance{0.0f};
    bool respawned = true;
};

}  // namespace App::Camera
