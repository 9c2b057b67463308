#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {

class Collider;
class MeshFilter;

// Dents the mesh that its object's mesh filter (or the first in its children) shows, where something hits it or where it is told to, and keeps
// the mesh's bounds current. The dented mesh is the filter's own copy, so other users of a shared mesh stay
// whole. A piece without `masterOverride` inside the hierarchy of another deformation component hands its
// contacts to the topmost one; with it, it dents itself.
class MeshDeformation : public Behaviour {
public:
    // 0 gives the full dent, 1 none.
    float hardness = 0.5f;
    bool masterOverride = false;
    // Each vertex's dent varies by up to this share, so that crumpled metal does not look stamped.
    float randomDeformationFactor = 0.0f;
    // Per local axis: how much of the dent each axis takes.
    glm::vec3 deformationScale{1.0f};
    // World metres around the hit point within which vertices move; the dent fades to nothing at the edge.
    float radius = 0.5f;
    // Metres of dent per unit of force at hardness 0 and the hit point itself.
    float forceToDent = 0.02f;
    // Closing speeds below this along the contact normal (m/s) are resting or sliding, not hits.
    float minImpactSpeed = 1.0f;

    // Raised after every deformation, with the component that was dented.
    Event<MeshDeformation&> AfterDeformation;

    // Moves the vertices near the world-space point along the world-space force.
    void DeformAt(const glm::vec3& worldPoint, const glm::vec3& worldForce);
    // Mean displacement of the vertices from their undented places, in the mesh's own units; 0 while whole.
    float StructuralDamage() const;
    // Mean structural damage of the deformation components in this object's hierarchy; 0 when there are none.
    float AverageStructuralDamage() const;

    void OnCollisionEnter(const Collision& collision) override;

private:
    // The component that dents for a contact on the collider.
    static MeshDeformation* HandlerOf(const Collider& collider);
    // The filter on its own object, else the first in its children (a visual child of a collider piece).
    MeshFilter* Filter() const;
    // Takes the filter's own copy and remembers the undented vertices on first use.
    bool EnsureMesh();

    std::vector<glm::vec3> originalVertices;
    bool meshTaken = false;
};

}  // namespace Engine
