#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Event.h"
#include "vehicles/deformations/DeformationData.h"
#include "vehicles/deformations/VehicleDeformationBase.h"

namespace Engine {
class BoxCollider;
class Mesh;
class MeshDeformation;
class MeshFilter;
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace App::Vehicles::Deformations {

class DeformationController;
class DropOff;

// Turns the dents of a high-detail vehicle's body pieces into consequences: health damage (HitByVehicle) for the
// share of the vehicle that is dented, settled 0.3 s after the last of a burst of contacts and only while
// somebody drives; the driver thrown out once the body around the seat caves in; wheels off where the body
// around them is crushed; and a tank's softening, flattening and squash.
class Deformation : public VehicleDeformationBase {
public:
    static constexpr float WorkingWheelDropLimit = 1.0f;
    static constexpr float HealthSensitivityScale = 0.3f;

    Deformation();

    bool applyToHealth = true;
    float healthSensitivity = 1.0f;
    // The visible body whose vertices are watched: its mesh filter, or the first among its children.
    Engine::Ref<Engine::GameObject> body;
    // Replaced by the working limit on creation.
    float wheelDropLimit = 0.3f;
    std::vector<Engine::Ref<Engine::GameObject>> wheels;
    std::vector<Engine::Ref<Engine::WheelCollider>> wheelColliders;
    float sitPointAnchorOffset = 1.0f;
    float sitPointKickOutSensitivity = 0.1f;
    // Fall off together with the driver's kick-out.
    std::vector<Engine::Ref<DropOff>> kickOutRelated;
    // A wreck takes no damage and watches no vertices.
    bool isWreck = false;
    bool canDebug = false;
    float lateDamageDelay = 0.3f;
    float damageCoeficient = 0.065f;

    glm::vec3 velocityBeforeLastDamage{0.0f};
    // Never cleared: a vehicle throws out one driver at most.
    bool isKickedOut = false;
    Engine::Ref<DeformationController> deformationController;
    float mainColliderVolume = 0.0f;
    float damage = 0.0f;
    std::shared_ptr<Engine::Mesh> bodyMesh;
    std::vector<glm::vec3> bodyVertices;
    int closestBodySitVertice_index = 0;
    glm::vec3 closestBodySitVertice_origin{0.0f};
    std::vector<int> closestBodyWheelVertices_index;
    std::vector<glm::vec3> closestBodyWheelVertices_origin;
    float lastTotalDamagePercentage = 0.0f;
    float totalDamagePercentage = 0.0f;
    float newDamagePercentage = 0.0f;
    bool isTankSquashAreaCollision = false;
    std::vector<Engine::Ref<Engine::BoxCollider>> parentcolliders;
    std::vector<Engine::Ref<Engine::BoxCollider>> childColliders;

    void OnCreate() override;
    void OnDisable() override;
    void Initialize() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    void WheelsOff() {}
    void OnDeform(Engine::MeshDeformation& component);
    void LateDamage();

    const std::vector<DeformationData>& DeformationsData() const { return deformationsData; }

private:
    void Subscribe();
    void Unsubscribe();
    void ComputeMainColliderVolume();
    void BuildSeatAnchor();
    void BuildWheelAnchors();
    // Index of the body vertex nearest to the world point, 0 when none lies within 1000 m.
    int NearestBodyVertex(const glm::vec3& worldPoint) const;
    // How far the vertex at the index has moved from where it was, in world metres.
    float VertexDisplacement(int index, const glm::vec3& origin, const std::vector<glm::vec3>& now) const;
    std::vector<glm::vec3> CurrentBodyVertices() const;
    void CheckSeat();
    void KickOutDriver();
    void CheckWheels();
    void TakeWheelOff(std::size_t index);
    void EvaluateDamage();
    void SoftenForTank();
    void Flatten(Engine::BoxCollider& collider) const;
    void SquashByTank();

    std::vector<Engine::Ref<Engine::MeshDeformation>> deformables;
    std::vector<DeformationData> deformationsData;
    bool deformablesCopied = false;
    Engine::Ref<Engine::MeshFilter> bodyFilter;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
};

}  // namespace App::Vehicles::Deformations
