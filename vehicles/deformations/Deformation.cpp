/*
 * Watches a vehicle's deformable pieces and turns their dents into lost wheels, a thrown-out
 * driver and health damage. OnCreate collects the pieces and subscribes to them; Initialize, which
 * relies on those records, measures volumes and picks the body vertices nearest the seat and the
 * wheels. A dent reaches OnDeform, which restarts a delay, after which LateDamage compares the
 * vertices with their stored positions and charges the rise in total damage. Tanks take a separate
 * path: a collision softens the pieces and shrinks the boxes, and the squash trigger acts at once.
 */
#include "vehicles/deformations/Deformation.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/deformation/MeshDeformation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshFilter.h"
#include "player/RagdollHelper.h"
#include "special_vehicles/TankManager.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/deformations/CharactersInVehicle.h"
#include "vehicles/deformations/DeformationController.h"
#include "vehicles/deformations/DropOff.h"

namespace App::Vehicles::Deformations {

namespace {
constexpr float NoVertexWithin = 1000.0f;
constexpr float WheelOffRadius = 0.001f;
constexpr std::string_view ImpactorTag = "Impactor";

// The softened body of a car that a tank drives into.
constexpr float TankHardness = 0.12f;
constexpr float TankRandomDeformation = 0.35f;
constexpr glm::vec3 TankDeformationScale{1.5f, 0.9f, 1.5f};
constexpr float TankImpactLimit = 0.02f;

float Volume(const glm::vec3& size) { return size.x * size.y * size.z; }

int Sign(float value) { return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0); }
}  // namespace

// Registers the method under the name that OnDeform passes to Invoke and CancelInvoke; the strings
// have to match.
Deformation::Deformation() { Methods().Add("LateDamage", &Deformation::LateDamage); }

void Deformation::OnCreate() {
    if (!deformablesCopied) {
        deformationController = GetComponent<DeformationController>();
        if (deformationController) deformables = deformationController->GetDeformables();
        // One record per piece, even if the list names it twice; a second record would count its
        // damage twice in EvaluateDamage.
        for (const Engine::Ref<Engine::MeshDeformation>& piece : deformables) {
            if (!piece) continue;
            const int uid = piece->InstanceId();
            if (std::none_of(deformationsData.begin(), deformationsData.end(),
                             [uid](const DeformationData& record) { return record.Uid() == uid; }))
                deformationsData.emplace_back(*piece);
        }
        deformablesCopied = true;
    }
    if (!isWreck) Subscribe();
    wheelDropLimit = WorkingWheelDropLimit;
    // Scales the authored value in place: the default 1.0 becomes 0.3.
    healthSensitivity *= HealthSensitivityScale;
}

void Deformation::OnDisable() {
    if (!isWreck) Unsubscribe();
}

// The handlers capture this object, so they are added with it as owner and Unsubscribe can remove
// them by that owner.
void Deformation::Subscribe() {
    for (const Engine::Ref<Engine::MeshDeformation>& piece : deformables)
        if (piece) piece->AfterDeformation.Add(this, [this](Engine::MeshDeformation& dented) { OnDeform(dented); });
}

void Deformation::Unsubscribe() {
    for (const Engine::Ref<Engine::MeshDeformation>& piece : deformables)
        if (piece) piece->AfterDeformation.RemoveOwner(this);
}

void Deformation::Initialize() {
    VehicleDeformationBase::Initialize();
    if (body) {
        auto* filter = body->GetComponent<Engine::MeshFilter>();
        if (!filter) filter = body->GetComponentInChildren<Engine::MeshFilter>(true);
        bodyFilter = filter;
        if (filter && filter->SharedMesh()) {
            bodyMesh = filter->Mesh();
            bodyVertices = bodyMesh->Vertices();
        }
    } else {
        Engine::Debug::LogException(std::runtime_error(GameObject().Name() + " body reference is missing"));
    }
    for (Engine::BoxCollider* box : GetComponents<Engine::BoxCollider>()) parentcolliders.emplace_back(box);
    for (Engine::BoxCollider* box : GetComponentsInChildren<Engine::BoxCollider>(true)) childColliders.emplace_back(box);
    _rigidbody = GetComponent<Engine::Rigidbody>();
    for (DeformationData& record : deformationsData) record.MeasureColliderVolume();
    // A wreck stops here: it has its boxes for Flatten, but no anchors, since it never listens for
    // dents.
    if (isWreck) return;
    ComputeMainColliderVolume();
    if (!bodyMesh) return;
    BuildSeatAnchor();
    BuildWheelAnchors();
}

// Grows one world-aligned box around the vehicle's position and its root colliders. Without a
// collider the box stays a point of volume 0, and EvaluateDamage then skips the division by it.
void Deformation::ComputeMainColliderVolume() {
    glm::vec3 low = Transform().Position();
    glm::vec3 high = low;
    for (Engine::Collider* collider : GetComponents<Engine::Collider>()) {
        Engine::Aabb bounds = collider->WorldBounds();
        low = glm::min(low, bounds.min);
        high = glm::max(high, bounds.max);
    }
    mainColliderVolume = Volume(high - low);
    if (mainColliderVolume <= 0.0f)
        Engine::Debug::LogError("{0} has no collider on its root: its dents cannot be weighed and cost no health",
                                GameObject().Name());
}

// Needs bodyFilter and a non-empty bodyVertices, since callers use the result as an index straight
// away. Distances are taken in world space, so the body's scale counts; on a tie the lower index
// wins.
int Deformation::NearestBodyVertex(const glm::vec3& worldPoint) const {
    const Engine::Transform& frame = bodyFilter->Transform();
    int nearest = 0;
    float best = NoVertexWithin;
    for (std::size_t i = 0; i < bodyVertices.size(); ++i) {
        float distance = glm::distance(frame.TransformPoint(bodyVertices[i]), worldPoint);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void Deformation::BuildSeatAnchor() {
    if (!vehicleComponents || !vehicleComponents->sitPoint || bodyVertices.empty()) return;
    const Engine::Transform& vehicle = Transform();
    // With the default offset the watched vertex is the one nearest to a point one metre ahead of
    // the seat and half a metre above it.
    glm::vec3 anchor = vehicleComponents->sitPoint->Position() + vehicle.Forward() * sitPointAnchorOffset +
                       vehicle.Up() * 0.5f;
    closestBodySitVertice_index = NearestBodyVertex(anchor);
    closestBodySitVertice_origin = bodyVertices[static_cast<std::size_t>(closestBodySitVertice_index)];
}

void Deformation::BuildWheelAnchors() {
    if (bodyVertices.empty()) return;
    const glm::vec3 bodyPosition = body->Transform().Position();
    closestBodyWheelVertices_index.clear();
    closestBodyWheelVertices_origin.clear();
    for (const Engine::Ref<Engine::GameObject>& wheel : wheels) {
        // A missing wheel keeps its slot, so that the lists stay index-aligned with the wheels.
        glm::vec3 w = wheel ? wheel->Transform().Position() : bodyPosition;
        glm::vec3 outward = w - bodyPosition;
        float length = glm::length(outward);
        // Pushes the anchor beyond the wheel, to the body around it: a wheel 2 m from the body's
        // origin gives 2 + 0.6 + 0.2 = 2.8 m. The length test avoids dividing by zero for a
        // missing wheel, which stands at the origin itself.
        glm::vec3 anchor = w + 0.3f * outward + (length > 0.0f ? 0.2f * outward / length : glm::vec3(0.0f));
        int index = NearestBodyVertex(anchor);
        closestBodyWheelVertices_index.push_back(index);
        closestBodyWheelVertices_origin.push_back(bodyVertices[static_cast<std::size_t>(index)]);
    }
}

// The velocity is taken now because the driver is thrown out only after the delay. Each dent
// cancels the pending call, so with 0.3 s contacts at 0.0, 0.2 and 0.4 s lead to a single
// LateDamage at 0.7 s.
void Deformation::OnDeform(Engine::MeshDeformation&) {
    if (_rigidbody) velocityBeforeLastDamage = _rigidbody->Velocity();
    applyToHealth = vehicleComponents && vehicleComponents->driver;
    CancelInvoke("LateDamage");
    Invoke("LateDamage", lateDamageDelay);
}

// Whether health is charged was settled in OnDeform, so throwing the driver out here doesn't spare
// the vehicle the damage.
void Deformation::LateDamage() {
    if (!isKickedOut) CheckSeat();
    CheckWheels();
    EvaluateDamage();
}

std::vector<glm::vec3> Deformation::CurrentBodyVertices() const {
    if (!bodyFilter || !bodyFilter->SharedMesh()) return {};
    return bodyFilter->SharedMesh()->Vertices();
}

// Both positions are in the body's own space and pass through its present transform, so driving or
// turning doesn't count as movement. An index outside the list, as when the mesh is gone, gives 0
// and nothing falls off.
float Deformation::VertexDisplacement(int index, const glm::vec3& origin, const std::vector<glm::vec3>& now) const {
    if (index < 0 || static_cast<std::size_t>(index) >= now.size()) return 0.0f;
    const Engine::Transform& frame = bodyFilter->Transform();
    return glm::distance(frame.TransformPoint(origin), frame.TransformPoint(now[static_cast<std::size_t>(index)]));
}

void Deformation::CheckSeat() {
    if (!body || !bodyMesh || !vehicleComponents || !vehicleComponents->driver) return;
    bodyVertices = CurrentBodyVertices();
    if (VertexDisplacement(closestBodySitVertice_index, closestBodySitVertice_origin, bodyVertices) >
        sitPointKickOutSensitivity)
        KickOutDriver();
}

void Deformation::KickOutDriver() {
    for (const Engine::Ref<DropOff>& part : kickOutRelated)
        if (part && !part->isDroppedOff) part->Process();
    // Fetched before the kick-off, while the hub still names the driver; the velocity is set after
    // it, so that he flies on at the speed the vehicle had at the last dent.
    auto* ragdoll = CustomKestruneExtensions::GetComponentSafe<Player::RagdollHelper>(vehicleComponents->driver->GameObject());
    vehicleComponents->KickOffCurrentDriver(true, true);
    if (ragdoll) ragdoll->SetRagdollVelocity(velocityBeforeLastDamage);
    isKickedOut = true;
}

void Deformation::CheckWheels() {
    if (!body || !bodyMesh) return;
    bodyVertices = CurrentBodyVertices();
    for (std::size_t i = 0; i < closestBodyWheelVertices_index.size(); ++i)
        if (VertexDisplacement(closestBodyWheelVertices_index[i], closestBodyWheelVertices_origin[i], bodyVertices) >
            wheelDropLimit)
            TakeWheelOff(i);
}

// The two lists may differ in length, so each is checked by itself. Repeating the call for a wheel
// already off changes nothing more.
void Deformation::TakeWheelOff(std::size_t index) {
    if (index < wheels.size() && wheels[index]) wheels[index]->SetActive(false);
    if (index < wheelColliders.size() && wheelColliders[index]) wheelColliders[index]->SetRadius(WheelOffRadius);
}

// Adds up each piece's damage, weighted by its volume against the whole vehicle's. With
// sensitivity 0.3 and coefficient 0.065, an average damage of 0.13 gives a share of 0.6; a piece
// with a quarter of the volume then adds 0.15. The clamp holds for a single piece, not for the
// sum.
void Deformation::EvaluateDamage() {
    float total = 0.0f;
    if (mainColliderVolume > 0.0f) {
        for (const DeformationData& record : deformationsData) {
            Engine::MeshDeformation* piece = record.Component();
            if (!piece) continue;
            float share = std::clamp(piece->AverageStructuralDamage() * healthSensitivity / damageCoeficient, 0.0f, 1.0f);
            if (piece->StructuralDamage() > 0.0f) total += record.ColliderVolume() / mainColliderVolume * share;
        }
    }
    totalDamagePercentage = total;
    // Only the change since the last evaluation is charged: a total going from 0.05 to 0.15 costs
    // a tenth of the maximum health. The last total moves on even when no health is taken, so
    // dents made without a driver aren't charged later.
    newDamagePercentage = total - lastTotalDamagePercentage;
    lastTotalDamagePercentage = total;
    if (!health) return;
    damage = health->MaxHealth() * newDamagePercentage;
    if (applyToHealth) health->ApplyDamage(damage, DamageTypes::HitByVehicle, nullptr);
}

void Deformation::OnCollisionEnter(const Engine::Collision& collision) {
    if (isTankCollision || !collision.gameObject) return;
    if (!collision.gameObject->GetComponentInParent<SpecialVehicles::TankManager>(true)) return;
    // Raised before the work, so that later tank contacts don't shrink the boxes again.
    isTankCollision = true;
    SoftenForTank();
    for (const auto* colliders : {&parentcolliders, &childColliders})
        for (const Engine::Ref<Engine::BoxCollider>& box : *colliders)
            if (box) Flatten(*box);
}

void Deformation::SoftenForTank() {
    for (const Engine::Ref<Engine::MeshDeformation>& piece : deformables) {
        if (!piece) continue;
        piece->hardness = TankHardness;
        piece->randomDeformationFactor = TankRandomDeformation;
        piece->deformationScale = TankDeformationScale;
        if (auto* drop = piece->GetComponent<DropOff>()) drop->impactLimit = TankImpactLimit;
    }
}

void Deformation::Flatten(Engine::BoxCollider& collider) const {
    const Engine::Transform& frame = collider.Transform();
    glm::vec3 d = (Transform().Position() + glm::vec3(0.0f, 10.0f, 0.0f)) - frame.Position();
    glm::ivec3 s{Sign(glm::dot(d, frame.Up())), Sign(glm::dot(d, frame.Forward())), Sign(glm::dot(d, frame.Right()))};
    glm::vec3 size = collider.Size();
    glm::vec3 shift{0.0f};
    if (s == glm::ivec3(-1, 1, 1)) {
        size.z *= 0.5f;
        shift = {0.0f, 0.0f, -0.2f};
    } else if (s == glm::ivec3(1, 1, 1)) {
        size.y *= 0.5f;
        shift = {0.0f, -0.2f, 0.0f};
    } else if (s == glm::ivec3(1, -1, 1)) {
        size.z *= 0.5f;
        shift = {0.0f, 0.0f, 0.2f};
    } else if (s == glm::ivec3(1, 1, -1)) {
        size.x *= 0.5f;
        shift = {0.2f, 0.0f, 0.0f};
    }
    if (canDebug) Engine::Debug::Log("{0}: flattened to {1} {2} {3}", collider.GameObject().Name(), size.x, size.y, size.z);
    collider.SetSize(size);
    collider.SetCenter(collider.Center() + shift);
}

void Deformation::OnTriggerEnter(Engine::Collider& other) {
    if (isTankSquashAreaCollision) return;
    const std::string& tag = other.GameObject().Tag();
    if (tag == Tags::ImpactSquashArea) {
        isTankSquashAreaCollision = true;
        SquashByTank();
    } else if (tag == ImpactorTag && applyToHealth) {
        applyToHealth = false;
    }
}

void Deformation::SquashByTank() {
    // Cleared first, so that a LateDamage still pending adds nothing on top of the squash. Wheels
    // come off before the wreck test because a wreck loses them too, while occupants, doors and
    // health concern only a working vehicle.
    applyToHealth = false;
    for (std::size_t i = 0; i < std::max(wheels.size(), wheelColliders.size()); ++i) TakeWheelOff(i);
    if (isWreck) return;
    if (charactersInVehicle) charactersInVehicle->Kill();
    DestroyDoors();
    if (health) health->Squash(false, DamageTypes::TankSquash);
}

}  // namespace App::Vehicles::Deformations
