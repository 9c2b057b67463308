/*
 * Turns parameter values into a flat list of weighted clips. Collect works out the share of each
 * child and passes it to CollectChild, which appends a clip or descends into a nested tree with
 * the share as its new total. 1D trees rest on Segment1D, which both Collect and Weights1D use, so
 * the two agree; 2D trees go through Weights2D.
 */
#include "platform/animation/BlendTree.h"

#include <algorithm>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorParameters.h"

namespace Engine {

BlendTree::BlendTree(Type type, int parameterX, int parameterY, std::vector<Child> children)
    : type(type), parameterX(parameterX), parameterY(parameterY), children(std::move(children)) {}

void BlendTree::Collect(const AnimatorParameters& parameters, float weight, std::vector<WeightedClip>& out) const {
    float x = parameters.NumericValue(parameterX);
    if (type == Type::Simple1D) {
        // At most two neighbours play: no weight list to build for the others.
        auto segment = Segment1D(x);
        if (!segment) return;
        CollectChild(segment->index, (1.0f - segment->fraction) * weight, parameters, out);
        if (segment->index + 1 < children.size())
            CollectChild(segment->index + 1, segment->fraction * weight, parameters, out);
        return;
    }
    // parameterY is read only past the 1D return: ControllerParser gives 1D trees -1 there, which
    // NumericValue would use as an index.
    std::vector<float> weights = ChildWeights(x, parameters.NumericValue(parameterY));
    for (std::size_t i = 0; i < children.size(); ++i) CollectChild(i, weights[i] * weight, parameters, out);
}

void BlendTree::CollectChild(std::size_t i, float weight, const AnimatorParameters& parameters,
                             std::vector<WeightedClip>& out) const {
    if (weight <= 0.0f) return;
    // The list borrows the clip pointer, so the tree must outlive it. Weights multiply on the way
    // down: a 0.25 child of a 0.5 tree adds 0.125.
    if (children[i].clip)
        out.push_back({children[i].clip.get(), weight});
    else
        children[i].tree->Collect(parameters, weight, out);
}

std::vector<float> BlendTree::ChildWeights(float x, float y) const {
    if (children.empty()) return {};
    return type == Type::Simple1D ? Weights1D(x) : Weights2D({x, y});
}

std::optional<BlendTree::Segment> BlendTree::Segment1D(float x) const {
    if (children.empty()) return std::nullopt;
    if (x <= children.front().threshold) return Segment{0, 0.0f};
    // Here index + 1 is past the end, which is why callers check it before touching the second
    // child.
    if (x >= children.back().threshold) return Segment{children.size() - 1, 0.0f};
    for (std::size_t i = 0; i + 1 < children.size(); ++i) {
        float a = children[i].threshold, b = children[i + 1].threshold;
        // With thresholds 0, 2 and 6, x = 3 gives index 1 and fraction 0.25, so the weights are 0,
        // 0.75 and 0.25. The b > a test avoids dividing by zero on equal thresholds.
        if (x >= a && x <= b) return Segment{i, b > a ? (x - a) / (b - a) : 0.0f};
    }
    return std::nullopt;  // NaN lies in no segment
}

std::vector<float> BlendTree::Weights1D(float x) const {
    std::vector<float> w(children.size(), 0.0f);
    auto segment = Segment1D(x);
    if (!segment) return w;
    w[segment->index] = 1.0f - segment->fraction;
    if (segment->index + 1 < w.size()) w[segment->index + 1] = segment->fraction;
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
            // Children at the same position have no direction between them, and dividing by len2
            // would fail.
            if (len2 <= 0.0f) continue;
            // Influence falls from 1 at this child to 0 at the other, and the strictest neighbour
            // counts. For children at (0,0), (1,0) and (0,1), the point (0.25,0) gives 0.75, 0.25
            // and 0.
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
