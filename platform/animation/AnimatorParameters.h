#pragma once

#include <vector>

#include "platform/animation/AnimatorControllerData.h"

namespace Engine {

// The live values of a controller's parameters on one animator. Indexes follow the controller's list;
// callers check the index and the type (the animator reports misuse by name).
class AnimatorParameters {
public:
    AnimatorParameters() = default;
    explicit AnimatorParameters(const std::vector<AnimatorParameter>& definitions);

    AnimatorParameterType Type(int index) const { return values[index].type; }
    void ResetToDefaults(const std::vector<AnimatorParameter>& definitions);

    float Float(int index) const { return values[index].f; }
    int Int(int index) const { return values[index].i; }
    bool Bool(int index) const { return values[index].b; }
    void SetFloat(int index, float value) { values[index].f = value; }
    void SetInt(int index, int value) { values[index].i = value; }
    void SetBool(int index, bool value) { values[index].b = value; }

    // A numeric view for blend trees and speed multipliers: ints and bools as floats.
    float NumericValue(int index) const;

    // Moves a float toward a target like a critically damped spring that reaches it in about dampTime.
    void DampFloat(int index, float target, float dampTime, float deltaTime);

private:
    struct Value {
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;  // bools and triggers
        float dampVelocity = 0.0f;
    };
    std::vector<Value> values;
};

}  // namespace Engine
