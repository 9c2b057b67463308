#pragma once

#include "platform/core/Object.h"

namespace Engine {
class Animator;
}

namespace App {

// Moves one float parameter of an animator toward a target at a fixed speed, landing exactly on it; the
// owner calls Step each frame. Between blends the parameter is left alone.
class AutoBlend {
public:
    AutoBlend() = default;
    AutoBlend(int parameterHash, float speed, Engine::Animator* animator);

    float TargetValue() const { return targetValue; }
    bool Done() const { return done; }

    // The parameter is not touched until the next step.
    void BlendTo(float value);
    void ForceValue(float value);
    void Step(float deltaTime);

private:
    int hash = 0;
    float speed = 0.0f;
    Engine::Ref<Engine::Animator> animator;
    float targetValue = 0.0f;
    bool done = true;
};

}  // namespace App
