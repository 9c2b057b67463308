#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {

enum class NavMeshObstacleShape { Box, Cylinder };

// A shape that cuts a hole into the navigation meshes while it is enabled and carving. Without carving it has no
// effect, since agents do no local avoidance. A moving obstacle re-carves once it has moved by the threshold.
class NavMeshObstacle : public Behaviour {
public:
    NavMeshObstacleShape Shape() const { return shape; }
    void SetShape(NavMeshObstacleShape value) { shape = value; }
    // In the object's own frame.
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& value) { center = value; }
    // Box size in the object's own frame.
    glm::vec3 Size() const { return size; }
    void SetSize(const glm::vec3& value);
    // Cylinder, standing on its centre's height minus half its height.
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    bool Carving() const { return carving; }
    void SetCarving(bool value) { carving = value; }
    float CarvingMoveThreshold() const { return carvingMoveThreshold; }
    void SetCarvingMoveThreshold(float value);

    // The shape in world space: centre, half sizes (a cylinder's are radius, half height, radius) and heading.
    struct WorldShape {
        glm::vec3 center{0.0f};
        glm::vec3 halfExtents{0.0f};
        float yaw = 0.0f;
    };
    WorldShape ShapeInWorld() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    bool carving = false;
    float carvingMoveThreshold = 0.1f;
};

}  // namespace Engine
