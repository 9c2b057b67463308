/*
 * Turns hits into lasting dents by moving mesh vertices. A collision is filtered down to the
 * contacts this component answers for, and each of those goes through the same public dent call
 * that other code can use. The first dent snapshots the undented vertices; damage is later
 * measured as the mean distance from that snapshot, so it adds up over successive hits without a
 * separate counter.
 */
#include "platform/kits/deformation/MeshDeformation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshFilter.h"

namespace Engine {

MeshFilter* MeshDeformation::Filter() const {
    auto* own = GetComponent<MeshFilter>();
    return own ? own : GetComponentInChildren<MeshFilter>(true);
}

bool MeshDeformation::EnsureMesh() {
    MeshFilter* filter = Filter();
    if (!filter || !filter->SharedMesh()) return false;
    // The snapshot is taken once only. Taking it again after a dent would make the dented shape
    // the reference and reset the measured damage to 0.
    if (!meshTaken) {
        originalVertices = filter->Mesh()->Vertices();
        meshTaken = true;
    }
    return true;
}

// Reach is measured in world space, but vertices are stored in the filter's local space, so the
// force is brought into that space before it is added. With the default hardness 0.5 and
// forceToDent 0.02, a force of 10 on an unscaled object moves a vertex at the hit point by 10 *
// 0.02 * 0.5 = 0.1.
void MeshDeformation::DeformAt(const glm::vec3& worldPoint, const glm::vec3& worldForce) {
    if (!EnsureMesh() || radius <= 0.0f) return;
    MeshFilter* filter = Filter();
    std::shared_ptr<Engine::Mesh> mesh = filter->Mesh();
    std::vector<glm::vec3> vertices = mesh->Vertices();
    const Engine::Transform& transform = filter->Transform();
    const glm::vec3 localDent =
        transform.InverseTransformVector(worldForce) * forceToDent * (1.0f - std::clamp(hardness, 0.0f, 1.0f)) *
        deformationScale;
    for (glm::vec3& vertex : vertices) {
        float distance = glm::distance(transform.TransformPoint(vertex), worldPoint);
        if (distance >= radius) continue;
        // Linear: at radius 0.5, a vertex 0.25 away takes half the dent. The radius check at the
        // top keeps this division valid.
        float falloff = 1.0f - distance / radius;
        float variation = randomDeformationFactor > 0.0f
                              ? 1.0f + Random::Range(-randomDeformationFactor, randomDeformationFactor)
                              : 1.0f;
        vertex += localDent * falloff * variation;
    }
    mesh->SetVertices(std::move(vertices));
    mesh->RecalculateBounds();
    AfterDeformation.Raise(*this);
}

float MeshDeformation::StructuralDamage() const {
    if (!meshTaken || originalVertices.empty()) return 0.0f;
    MeshFilter* filter = Filter();
    if (!filter || !filter->SharedMesh()) return 0.0f;
    const std::vector<glm::vec3>& current = filter->SharedMesh()->Vertices();
    // A mesh swapped for one of another size has no undented places to compare with.
    if (current.size() != originalVertices.size()) return 0.0f;
    float total = 0.0f;
    // Sizes match and the snapshot is not empty, so the mean below never divides by zero.
    for (std::size_t i = 0; i < current.size(); ++i) total += glm::distance(current[i], originalVertices[i]);
    return total / static_cast<float>(current.size());
}

float MeshDeformation::AverageStructuralDamage() const {
    std::vector<MeshDeformation*> pieces = GetComponentsInChildren<MeshDeformation>(true);
    if (pieces.empty()) return 0.0f;
    float total = 0.0f;
    // Each piece weighs the same whatever its vertex count, and a piece not yet dented adds 0 and
    // lowers the mean.
    for (const MeshDeformation* piece : pieces) total += piece->StructuralDamage();
    return total / static_cast<float>(pieces.size());
}

MeshDeformation* MeshDeformation::HandlerOf(const Collider& collider) {
    MeshDeformation* handler = nullptr;
    // Climbs from the collider to the root and keeps the last enabled component met, so the
    // topmost wins unless an enabled override stops the climb. Disabled ones are passed over, even
    // with the override set.
    for (Engine::Transform* node = &collider.Transform(); node; node = node->Parent()) {
        auto* found = node->GameObject().GetComponent<MeshDeformation>();
        if (!found || !found->IsEnabled()) continue;
        handler = found;
        if (found->masterOverride) break;
    }
    return handler;
}

void MeshDeformation::OnCollisionEnter(const Collision& collision) {
    // One hit is spread over its contact points, so that a hit reported at more points does not dent deeper.
    const float share = collision.contacts.empty() ? 0.0f : 1.0f / static_cast<float>(collision.contacts.size());
    for (const ContactPoint& contact : collision.contacts) {
        if (!contact.thisCollider || HandlerOf(*contact.thisCollider) != this) continue;
        float closingSpeed = std::abs(glm::dot(collision.relativeVelocity, contact.normal));
        if (closingSpeed < minImpactSpeed) continue;
        // The speed threshold is tested before sharing: a hit at 8 m/s over 4 contacts passes as
        // 8, then dents 4 times with force 2.
        DeformAt(contact.point, contact.normal * closingSpeed * share);
    }
}

}  // namespace Engine
