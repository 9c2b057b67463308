#include "platform/animation/BlendTree.h"

#include <algorithm>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorParameters.h"

namespace Engine {

BlendTree::BlendTree(Type type, int parameterX, int parameterY, std::vector<Child> children)
    : type(type), parameterX(parameterX), parameterY(parameterY), children(std::move(children)) {}

void BlendTree::Collect(const AnimatorParameters& parameters, float weight, std::vector<WeightedClip>& out) const {
    float x = parameters.NumericValue(parameterX);
    float y = type == Type::Freeform2D ? parameters.NumericValue(parameterY) : 0.0f;
    std::vector<float> weights = ChildWeights(x, y);
    for (std::size_t i = 0; i < children.size(); ++i) {
        float w = weights[i] * weight;
        if (w <= 0.0f) continue;
        if (children[i].clip)
            out.push_back({children[i].clip.get(), w});
        else
            children[i].tree->Collect(parameters, w, out);
    }
}

std::vector<float> BlendTree::ChildWeights(float x, float y) const {
    if (children.empty()) return {};
    return type == Type::Simple1D ? Weights1D(x) : Weights2D({x, y});
}

std::vector<float> BlendTree::Weights1D(float x) const {
    std::vector<float> w(children.size(), 0.0f);
    if (x <= children.front().threshold) {
        w.front() = 1.0f;
        return w;
    }
    if (x >= children.back().threshold) {
        w.back() = 1.0f;
        return w;
    }
    for (std::size_t i = 0; i + 1 < children.size(); ++i) {
        float a = children[i].threshold, b = children[i + 1].threshold;
        if (x >= a && x <= b) {
            float f = b > a ? (x - a) / (b - a) : 0.0f;
            w[i] = 1.0f - f;
            w[i + 1] = f;
            break;
        }
    }
    return w;
}

std::vector<float> BlendTree::Weights2D(glm::vec2 p) const {
    std::size_t n = children.size();
    std::vector<float> w(n, 0.0f);
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec2 pi = children[i].position;
        float influence = 1.0f;
        for (std::size_t j = 0; j < n && influence > 0.0f; ++j) {
            if (j == i) continue;
            glm::vec2 edge = children[j].position - pi;
            float len2 = glm::dot(edge, edge);
            if (len2 <= 0.0f) continue;
            influence = std::min(influence, 1.0f - glm::dot(p - pi, edge) / len2);
        }
        w[i] = std::max(influence, 0.0f);
        total += w[i];
    }
    if (total <= 0.0f) {
        // Guard for layouts where every band excludes the point: the nearest child plays alone.
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (glm::distance(p, children[i].position) < glm::distance(p, children[nearest].position)) nearest = i;
        w[nearest] = 1.0f;
        return w;
    }
    for (float& v : w) v /= total;
    return w;
}

}  // namespace Engine
