#pragma once

#include <vector>

namespace Engine {

// A float over time, given by keys and linearly interpolated between them; constant before the first key
// and after the last one.
class AnimationCurve {
public:
    struct Key {
        float time;
        float value;
    };

    AnimationCurve() = default;
    // Keys must be in strictly increasing time order (checked by the loaders).
    explicit AnimationCurve(std::vector<Key> keys) : keys(std::move(keys)) {}

    float Evaluate(float time) const;

private:
    std::vector<Key> keys;
};

}  // namespace Engine
