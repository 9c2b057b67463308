#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class AnimationClip;
class AnimatorParameters;

// A clip with the share it has in the pose of a state.
struct WeightedClip {
    const AnimationClip* clip;
    float weight;
};

// Blends clips by one float parameter (1D, between sorted thresholds) or by two (2D freeform, by
// gradient-band interpolation, exact at every child's position). Children are clips or nested trees.
class BlendTree {
public:
    enum class Type { Simple1D, Freeform2D };

    struct Child {
        std::shared_ptr<const AnimationClip> clip;  // either a clip
        std::shared_ptr<const BlendTree> tree;      // or a nested tree
        float threshold = 0.0f;                     // 1D
        glm::vec2 position{0.0f};                   // 2D
    };

    // Parameters are indexes into the controller's parameter list. 1D children must be given in
    // increasing threshold order.
    BlendTree(Type type, int parameterX, int parameterY, std::vector<Child> children);

    const std::vector<Child>& Children() const { return children; }

    // Appends the clips played at the current parameter values, their weights scaled by `weight`.
    void Collect(const AnimatorParameters& parameters, float weight, std::vector<WeightedClip>& out) const;
    // The child weights alone, for a point of the blend space (x; y is used by 2D trees).
    std::vector<float> ChildWeights(float x, float y) const;

private:
    // A 1D tree's pair of neighbouring children around a value: the first and the share of the one after it.
    struct Segment {
        std::size_t index;
        float fraction;
    };
    std::optional<Segment> Segment1D(float x) const;
    void CollectChild(std::size_t i, float weight, const AnimatorParameters& parameters,
                      std::vector<WeightedClip>& out) const;
    std::vector<float> Weights1D(float x) const;
    std::vector<float> Weights2D(glm::vec2 p) const;

    Type type;
    int parameterX;
    int parameterY;
    std::vector<Child> children;
};

}  // namespace Engine
