#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/rendering/Renderer.h"

namespace Engine {

// A strip through a list of points, in world space or in the object's space. Its width and colour run from
// the start values at the first point to the end values at the last.
class LineRenderer final : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones. Negative counts throw
    // std::invalid_argument.
    void SetPositionCount(int count);
    // Indices outside 0..count-1 throw std::out_of_range.
    glm::vec3 GetPosition(int index) const;
    void SetPosition(int index, const glm::vec3& position);
    const std::vector<glm::vec3>& Positions() const { return positions; }
    void SetPositions(std::vector<glm::vec3> value) { positions = std::move(value); }

    bool UseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool value) { useWorldSpace = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    float StartWidth() const { return startWidth; }
    void SetStartWidth(float value) { startWidth = value; }
    float EndWidth() const { return endWidth; }
    void SetEndWidth(float value) { endWidth = value; }
    glm::vec4 StartColor() const { return startColor; }
    void SetStartColor(const glm::vec4& value) { startColor = value; }
    glm::vec4 EndColor() const { return endColor; }
    void SetEndColor(const glm::vec4& value) { endColor = value; }

    // The points where they are drawn, in world space.
    std::vector<glm::vec3> WorldPositions() const;
    Engine::Bounds Bounds() const override;

private:
    std::size_t CheckedIndex(int index) const;

    std::vector<glm::vec3> positions{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
};

}  // namespace Engine
