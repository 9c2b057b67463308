#pragma once

namespace App {

// A closed range of floats, as authored in settings and scene data.
class FloatRange {
public:
    FloatRange() = default;
    FloatRange(float min, float max) : min(min), max(max) {}

    float Min() const { return min; }
    void SetMin(float value) { min = value; }
    float Max() const { return max; }
    void SetMax(float value) { max = value; }

    // Both ends included.
    bool IsInRange(float value) const { return min <= value && value <= max; }
    // Uniform in [Min, Max].
    float GetRandomValue() const;

private:
    float min = 0.0f;
    float max = 0.0f;
};

}  // namespace App
