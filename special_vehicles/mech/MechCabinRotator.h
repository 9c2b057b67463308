#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace App::SpecialVehicles {

// Turns the mech's cabin (the upper body with the guns) on the legs toward what the mech aims at, within a
// yaw range around the body, and runs a servo sound while it moves. It sits on the cabin object.
class MechCabinRotator : public Engine::Behaviour {
public:
    enum class ControlType { Stay = 0, Home = 1, PlayerControl = 2, Target = 3 };

    // Interpolation weight per second toward the aim; degrees per second when going home.
    float horizontalSpeed = 100.0f;
    // Largest yaw to either side of the mech's body, degrees.
    float maxAngle = 90.0f;
    // Put at the aim each step and compared by local position with the cabin, so it must share the cabin's
    // parent.
    Engine::Ref<Engine::Transform> localVirtualTarget;
    ControlType Type = ControlType::Stay;

    void Start() override;
    void FixedUpdate() override;

    // Follows a world position; only while Type is Target.
    void RotateTo(const glm::vec3& position);
    // Aims along a direction given in the frame of the cabin's parent.
    void RotateToDiretion(const glm::vec3& direction);
    void StopSound();
    void ActivateSound(bool isActive);

    const glm::vec3& InitialEuler() const { return initialEuler; }

private:
    const Engine::Transform* PlayersAim();
    void AimAt(const glm::vec3& worldPosition);
    void GoHome(float deltaTime);

    Engine::Ref<Engine::Transform> virtualTarget;
    bool aimLookedUp = false;
    Engine::Ref<Engine::AudioSource> audioSource;
    glm::vec3 initialEuler{0.0f};
    float soundTimer = 0.0f;
};

}  // namespace App::SpecialVehicles
