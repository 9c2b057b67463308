#pragma once

#include "platform/core/Component.h"

namespace App::Camera {

// The rig's chase of a flying vehicle: each physics step the rig closes a share (step length x `smooth`) of
// the gap to its target's position and of the turn to its target's forward axis, so the view trails the
// vehicle smoothly whatever the frame rate. Without a target the rig stays where it is.
class ChaseCamera : public Engine::Behaviour {
public:
    float smooth = 10.0f;

    void FixedUpdate() override;

protected:
    virtual Engine::Transform* ChaseTarget() const = 0;
};

class HelicopterCamera : public ChaseCamera {
public:
    Engine::Ref<Engine::Transform> targetPosition;

protected:
    Engine::Transform* ChaseTarget() const override { return targetPosition.Get(); }
};

class AirplaneCamera : public ChaseCamera {
public:
    Engine::Ref<Engine::Transform> Target;

protected:
    Engine::Transform* ChaseTarget() const override { return Target.Get(); }
};

}  // namespace App::Camera
