/*
 * Holds parameter values and gives the set a new, globally unique version when a value's bits
 * change. Construction goes through ResetToDefaults, which sizes the list; the other methods index
 * into it unchecked. DampFloat writes through Assign, so a value that has settled leaves the
 * version alone.
 */
#include "platform/animation/AnimatorParameters.h"

#include <algorithm>
#include <atomic>

namespace Engine {

AnimatorParameters::AnimatorParameters(const std::vector<AnimatorParameter>& definitions) {
    ResetToDefaults(definitions);
}

std::uint64_t AnimatorParameters::NextVersion() {
    static std::atomic<std::uint64_t> last{0};
    // Relaxed order is enough, because only the uniqueness of the number matters and no other data
    // is published through it.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void AnimatorParameters::ResetToDefaults(const std::vector<AnimatorParameter>& definitions) {
    version = NextVersion();
    values.clear();
    values.reserve(definitions.size());
    for (const auto& d : definitions) values.push_back({d.type, d.defaultFloat, d.defaultInt, d.defaultBool, 0.0f});
}

float AnimatorParameters::NumericValue(int index) const {
    const Value& v = values[index];
    switch (v.type) {
        case AnimatorParameterType::Float: return v.f;
        case AnimatorParameterType::Int: return static_cast<float>(v.i);
        default: return v.b ? 1.0f : 0.0f;
    }
}

void AnimatorParameters::DampFloat(int index, float target, float dampTime, float deltaTime) {
    Value& v = values[index];
    // A zero dampTime jumps to the target; a zero deltaTime with a positive dampTime changes
    // nothing, not even the velocity.
    if (dampTime <= 0.0f || deltaTime <= 0.0f) {
        if (dampTime <= 0.0f) {
            Assign(v.f, target);
            v.dampVelocity = 0.0f;
        }
        return;
    }
    // Critically damped spring in closed form (stable for any step length).
    float omega = 2.0f / dampTime;
    float x = omega * deltaTime;
    // From 0 toward 1 at rest, with dampTime and deltaTime both 0.1: omega is 20, x is 2, decay
    // about 0.147 and the result about 0.56.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = v.f - target;
    float temp = (v.dampVelocity + omega * change) * deltaTime;
    v.dampVelocity = (v.dampVelocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - v.f > 0.0f) == (result > target)) {
        result = target;
        v.dampVelocity = 0.0f;
    }
    Assign(v.f, result);
}

}  // namespace Engine
