#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "vehicles/firetruck/ITankTowerControl.h"

namespace App::Vehicles::Firetruck {

// A yawing turret (its own transform) carrying a pitching cannon, as on the fire truck and the player's tank.
// Each frame it turns at its own rates toward the pose its state asks for: where the main camera looks, a
// target point, the pose it had at its first frame, or nowhere. The cannon's pitch is held between its limits.
class TankTowerControl : public Engine::Behaviour, public ITankTowerControl {
public:
    // Degrees per second.
    float horizontalSpeed = 1.5f;
    float verticalSpeed = 3.0f;
    // Pitch limits of the cannon, degrees, signed (a goal of 350 counts as -10).
    float minCannonAngle = -10.0f;
    float maxCannonAngle = 60.0f;
    // Added to the camera's pitch while the player aims.
    float cannonAngleOffset = 0.0f;
    // Its angles are combined with the camera's while the player aims: its yaw is taken off the camera's, so
    // that a turret whose vehicle turns keeps looking where the camera does.
    Engine::Ref<Engine::Transform> cameraRotator;
    // The pitching cannon, a child of the turret.
    Engine::Ref<Engine::Transform> cannonTransform;
    // The aim point in Target; a sibling of the turret, so that both local positions share one frame.
    Engine::Ref<Engine::Transform> virtualTarget;
    // Followed by the aim point in Target when set; without it the aim point stays where it was last put.
    Engine::Ref<Engine::Transform> targetTransform;
    // Written directly by the vehicle's player and AI controls too.
    TankTowerState currentState = TankTowerState::PlayerControl;

    void OnCreate() override;
    void Start() override;
    void Update() override;

    void SetState(TankTowerState state) override { currentState = state; }
    // Aims at a world point from now on, as an AI's turret does at what it hunts: the aim point goes there and
    // the state becomes Target.
    void RotateToTarget(const glm::vec3& position);

    glm::vec3 InitialEuler() const { return initialEuler; }
    glm::vec3 InitialCannonEuler() const { return initialCannonEuler; }

private:
    struct Aim {
        float pitch;
        float yaw;
    };

    void ReturnHome(float deltaTime);
    Aim PlayerAim() const;
    Aim TargetAim();
    void TurnToward(const Aim& aim, float deltaTime);

    Engine::Ref<Engine::Transform> _camera;
    glm::vec3 initialEuler{0.0f};
    glm::vec3 initialCannonEuler{0.0f};
};

}  // namespace App::Vehicles::Firetruck
