#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshAreas.h"
#include "platform/navigation/NavMeshBuildInput.h"

namespace Engine {

// A box of the scene whose walkable surface takes an area when the mesh is built from the scene.
class NavMeshModifierVolume : public Behaviour {
public:
    // In the object's own frame.
    glm::vec3 Center() const { return center; }
    void SetCenter(const glm::vec3& value) { center = value; }
    glm::vec3 Size() const { return size; }
    void SetSize(const glm::vec3& value);
    int Area() const { return area; }
    void SetArea(int value);

    NavMeshAreaVolume VolumeInWorld() const;

private:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    int area = NavMeshAreas::Walkable;
};

}  // namespace Engine
