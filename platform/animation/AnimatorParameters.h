#pragma once

#include <cstdint>
#include <cstring>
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
    void SetFloat(int index, float value) { Assign(values[index].f, value); }
    void SetInt(int index, int value) { Assign(values[index].i, value); }
    void SetBool(int index, bool value) { Assign(values[index].b, value); }

    // Changes with every change of a value, and two parameter sets with the same version hold the same values
    // (a copy keeps its source's version until either changes). What is derived from the values alone, such
    // as a blend tree's clip weights, stays valid while the version does.
    std::uint64_t Version() const { return version; }

    // A numeric view for blend trees and speed multipliers: ints and bools as floats.
    float NumericValue(int index) const;

    // Moves a float toward a target like a critically damped spring that reaches it in about dampTime.
    void DampFloat(int index, float target, float dampTime, float deltaTime);

private:
    // Compared bit for bit, so that an unchanged version means unchanged bits whatever reads them (-0 equals 0,
    // and NaN never equals itself).
    template <class T>
    void Assign(T& slot, T value) {
        if (std::memcmp(&slot, &value, sizeof(T)) == 0) return;
        slot = value;
        version = NextVersion();
    }
    // Versions are unique across every parameter set, so that equal versions mean equal values.
    static std::uint64_t NextVersion();

    struct Value {
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;  // bools and triggers
        float dampVelocity = 0.0f;
    };
    std::vector<Value> values;
    std::uint64_t version = NextVersion();
};

}  // namespace Engine
