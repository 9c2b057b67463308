/*
 * Moves one animator float step by step: BlendTo sets a goal, Step approaches it, and ForceValue
 * jumps there and ends any blend.
 */
#include "foundation/animation/AutoBlend.h"

#include "platform/animation/Animator.h"

namespace App {

AutoBlend::AutoBlend(int parameterHash, float speed, Engine::Animator* animator)
    : hash(parameterHash), speed(speed), animator(animator), targetValue(animator ? animator->GetFloat(hash) : 0.0f) {}

void AutoBlend::BlendTo(float value) {
    targetValue = value;
    done = false;
}

void AutoBlend::ForceValue(float value) {
    targetValue = value;
    done = true;
    if (animator) animator->SetFloat(hash, value);
}

void AutoBlend::Step(float deltaTime) {
    if (done || !animator) return;
    float value = animator->GetFloat(hash);
    // With speed 2 and a deltaTime of 0.1 the step is 0.2: from 0.9 toward 1 the sum is 1.1, so it
    // is cut to 1 and the blend ends.
    const float step = speed * deltaTime;
    if (value < targetValue) {
        value += step;
        if (value >= targetValue) {
            value = targetValue;
            done = true;
        }
    } else {
        value -= step;
        if (value <= targetValue) {
            value = targetValue;
            done = true;
        }
    }
    animator->SetFloat(hash, value);
}

}  // namespace App
