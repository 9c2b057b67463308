#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Tags.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace App::SpecialVehicles {
class PlayerSkateboardController;
}

namespace App::Camera {

class TramonInputSource;

// The skateboard's orbiting camera: it swings behind the board as it rides (looking down the ramp face on a
// vert air, along the flight in the air), lets the look pad turn it while touched, and pulls in in front of
// anything between it and the board.
class SkateboardCamera : public Engine::Behaviour {
public:
    // Gap kept between the camera and a blocking surface.
    static constexpr float BackWallOffset = 0.05f;

    float minDistance = 1.0f;
    float maxDistance = 5.0f;
    // m/s at which the camera backs out again.
    float changeDistanceSpeed = 15.0f;
    // What blocks the camera.
    int mask = Engine::LayerMask::DefaultRaycastLayers;
    float castRadius = 0.3f;
    // Height of the orbit centre above the board.
    float yOffset = 0.0f;
    // Largest vertical look component in the air.
    float maxAirYDirection = 0.7f;
    // m/s of vertical speed mapped onto the full air look range.
    float maxYSpeed = 10.0f;
    // m/s at which the air look follows the velocity fully.
    float maxSpeed = 20.0f;
    float rotationSpeed = 100.0f;
    // Pitch limits of the manual look, degrees.
    float maxXAngle = 45.0f;
    float minXAngle = -45.0f;

    void ConnectSkateboard(Engine::GameObject* board);
    Engine::GameObject* Skateboard() const;
    float CurrentDistance() const { return currentDistance; }

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void UpdateManualLook();
    // The forward and up of the view the pivot turns toward.
    void LookDirection(glm::vec3& forward, glm::vec3& up) const;
    glm::vec3 OrbitCentre() const;
    float BlockingDistance();

    Engine::Ref<TramonInputSource> inputSource;
    Engine::Ref<Engine::Transform> targetHelper;
    Engine::Ref<Engine::Transform> rotator;
    std::array<Engine::RaycastHit, 15> hits;
    float currentDistance = 0.0f;
    Engine::Ref<Engine::Transform> target;
    std::vector<Engine::Ref<Engine::Collider>> targetColliders;
    Engine::Ref<SpecialVehicles::PlayerSkateboardController> skateboardController;
    Engine::Ref<Engine::Rigidbody> targetRigidbody;
    bool padTouched = false;
    Engine::EventHandle padTouchStart;
    Engine::EventHandle padTouchEnd;
};

}  // namespace App::Camera
