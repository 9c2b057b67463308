#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/rendering/Renderer.h"

namespace Engine {

// Marks the path its object moves along: after every frame's late update, while emitting, it adds the
// object's position as a new point once it is at least MinVertexDistance from the last one, and drops
// points older than Time seconds of game time.
class TrailRenderer final : public Renderer {
public:
    float Time() const { return time; }
    void SetTime(float seconds) { time = seconds; }
    float MinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float value) { minVertexDistance = value; }
    bool Emitting() const { return emitting; }
    void SetEmitting(bool value) { emitting = value; }
    float StartWidth() const { return startWidth; }
    void SetStartWidth(float value) { startWidth = value; }
    float EndWidth() const { return endWidth; }
    void SetEndWidth(float value) { endWidth = value; }

    int PositionCount() const { return static_cast<int>(points.size()); }
    // Oldest first; std::out_of_range outside 0..count-1.
    glm::vec3 GetPosition(int index) const;
    void Clear() { points.clear(); }

    void OnEnable() override;
    void LateUpdate() override;
    Engine::Bounds Bounds() const override;

private:
    struct Point {
        glm::vec3 position;
        double bornAt;
    };

    std::vector<Point> points;
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
};

}  // namespace Engine
