#pragma once

// Internal to the physics layer: the only header that names Bullet types. Included by the physics .cpp
// files, never by a public header.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {
class Joint;
class Scene;
class WheelCollider;
class World;
}  // namespace Engine

namespace Engine::PhysicsDetail {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

class State;
struct BodyEntry;

// A registered collider and the Bullet shape built for it.
struct ColliderSlot {
    State* state = nullptr;
    Collider* collider = nullptr;
    // The collider's transform, read by every sync of every slot.
    const Transform* transform = nullptr;
    Ref<Collider> ref;
    ColliderShape description;
    std::unique_ptr<btCollisionShape> shape;  // null while there is nothing to collide (a mesh without triangles)
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<BodyEntry> own;  // the entry of a static collider or trigger
    BodyEntry* owner = nullptr;      // `own`, or the compound body it is a child of
    // The body the collider moves with (PhysicsWorld::OwnerBodyOf), kept current as colliders are attached and
    // bodies join or leave above them, so that trigger tests need not walk the hierarchy.
    Rigidbody* attachedBody = nullptr;
    int childIndex = -1;
    std::size_t index = 0;  // place in State::slots
    int layer = 0;
    bool trigger = false;
    glm::vec3 builtScale{1.0f};
    // Pose of the shape as last placed: in the world for an own entry, in the body's frame for a child.
    glm::vec3 placedPosition{0.0f};
    glm::quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The transform matrix an own entry was placed from: unchanged, nothing needs recomputing.
    glm::mat4 placedMatrix{0.0f};
    // The transform's Transform::PoseVersion() when the shape was last placed from it.
    std::uint64_t syncedVersion = 0;
    float volume = 0.0f;
};

// The colliders riding on one transform. Listening to it, it lists itself with the state when the transform
// moves, once until the next push, so that a push visits what moved since the last one.
struct TransformWatch final : PoseListener {
    State* state = nullptr;
    Transform* transform = nullptr;
    std::vector<ColliderSlot*> slots;
    bool listed = false;

    void PoseChanged(Transform&) override;
};

// One collision object in the Bullet world: a rigid body with a compound of its colliders, or the object of
// one static collider or trigger.
struct BodyEntry {
    State* state = nullptr;
    std::unique_ptr<btCollisionObject> object;
    // A body's colliders as they sit in its frame, kept whichever shape the body collides with (State::ChooseShape).
    std::unique_ptr<btCompoundShape> compound;
    Rigidbody* rigidbody = nullptr;
    ColliderSlot* single = nullptr;
    std::vector<ColliderSlot*> children;
    // The body collides with its one collider's own shape rather than with the compound.
    bool direct = false;
    int layerBits = 0;
    int collidesWith = 0;
    bool inWorld = false;
    // Joint constraints on this body in the simulation.
    int linkedJoints = 0;
    // The wheels riding on it, counted where the rides are resolved (State::ResolveWheelRides).
    int wheels = 0;
    // The transform's Transform::PoseVersion() when its pose was last pushed or written back.
    std::uint64_t syncedVersion = 0;
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 centerOfMass{0.0f};
    glm::vec3 preStepVelocity{0.0f};
    glm::vec3 preStepOrigin{0.0f};
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;
    bool kinematicMoving = false;
    // Our own continuous sweep (State::ClampContinuousMotion). Kept off Bullet's body, whose own sweeps would
    // act on a body that collides with a convex shape of its own.
    float sweepThreshold = 0.0f;
    float sweptRadius = 0.0f;

    btRigidBody* Rigid() const { return rigidbody ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    bool IsDynamic() const { return rigidbody && !rigidbody->IsKinematic(); }
    bool IsTrigger() const { return single && single->trigger; }
    // The body whose colliders these are: the entry's own, or the one a static collider or trigger rides on.
    Rigidbody* AttachedBody() const { return rigidbody ? rigidbody : single ? single->attachedBody : nullptr; }
    // The collider whose own shape the object collides with; null for a compound.
    ColliderSlot* PlainSlot() const;
    // The collider behind a child index of a contact or hit (-1 or any index for a single collider).
    ColliderSlot* SlotAt(int index) const;
};

BodyEntry* EntryOf(const btCollisionObject* object);

// One touching or overlapping pair of colliders, oriented: `a` is the side the normals point into.
struct ContactSample {
    glm::vec3 point{0.0f};
    glm::vec3 normalIntoA{0.0f};
    float separation = 0.0f;
    float impulse = 0.0f;
};
struct PairRecord {
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    std::vector<ContactSample> points;
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    bool sleeping = false;
    // Carried over by the harvest from the previous step's table, where the pair was already.
    bool stays = false;
};
using PairKey = std::pair<int, int>;
using PairTable = std::map<PairKey, PairRecord>;
PairKey KeyOf(const Collider& a, const Collider& b);

enum class Phase { Enter, Stay, Exit };

class State {
public:
    explicit State(World& world);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    World& world;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::array<std::uint32_t, 32> layerCollides{};
    std::set<PairKey> ignoredPairs;
    bool queriesHitTriggers = true;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    static constexpr float ContactOffset = 0.01f;

    std::vector<std::unique_ptr<ColliderSlot>> slots;
    std::unordered_map<const Transform*, std::unique_ptr<TransformWatch>> watches;
    // The watched transforms moved since the last push.
    std::vector<TransformWatch*> moved;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<Ref<WheelCollider>> wheels;
    // Each wheel with the body it rides on and the number of wheels on that body, as last resolved. Which body a
    // wheel rides on changes only as bodies come and go and wheels come, go or are re-parented: each of those
    // counts in `rideChanges`, and the steps in between reuse the rides.
    struct WheelRide {
        Ref<WheelCollider> wheel;
        Rigidbody* body = nullptr;
        int wheelsOnBody = 1;
    };
    std::vector<WheelRide> rides;
    std::uint64_t rideChanges = 0;
    std::uint64_t ridesResolvedAt = ~std::uint64_t{0};
    std::vector<Joint*> joints;
    // A joint, or a body one may link, changed: the step tries to link the joints that are not.
    bool jointsPending = false;
    PairTable contacts;
    PairTable triggers;
    // While Dispatch delivers, the pairs callbacks end are kept here until it is done (it reads them in place).
    bool dispatching = false;
    std::vector<PairTable::node_type> droppedWhileDispatching;
    Scene* unloadingScene = nullptr;
    // Transforms may have moved since the last push (a frame phase ran); queries push first.
    bool stale = true;
    // The world's count of layer changes when every slot last took its object's layer.
    std::uint64_t layersSynced = 0;

    // Structure.
    ColliderSlot* SlotOf(const Collider& collider) const;
    void Watch(ColliderSlot& slot);
    void Unwatch(ColliderSlot& slot);
    void AddCollider(Collider& collider);
    // Exits are sent for its pairs unless it is going away silently (destructor, scene unload).
    void RemoveCollider(Collider& collider, bool sendExits = true);
    void RefreshCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void Attach(ColliderSlot& slot);
    void Detach(ColliderSlot& slot);
    // A collider of its own whose scale changed: its shape is built anew in place.
    void Rescale(ColliderSlot& slot, const glm::vec3& scale);
    void ApplyBodySettings(BodyEntry& entry);
    void UpdateMass(BodyEntry& entry);
    // A body whose one collider is convex and sits at its centre of mass, unturned, collides with that collider's
    // shape: the compound in front of it would add a layer to every test against it (a walker's capsule on the
    // road). Any other body collides with the compound.
    void ChooseShape(BodyEntry& entry);
    void UpdateMasks(BodyEntry& entry);
    void Readd(BodyEntry& entry);
    void ReaddAll();
    void AddToWorld(BodyEntry& entry);
    void RemoveFromWorld(BodyEntry& entry);
    // A kinematic body with no collider and no joint in the simulation changes nothing there (a humanoid's
    // ragdoll while it is animated): it is kept out of the Bullet world, so that the broadphase and the island
    // solver never visit it, and joins as soon as it gets a collider, a joint or turns dynamic.
    static bool NeedsSimulation(const BodyEntry& entry);
    void UpdateMemberships();
    // A body out of the simulation is not pushed with the others: it catches up with its transform when it is
    // read, changed or joins.
    void CatchUp(BodyEntry& entry);
    void Teleport(BodyEntry& entry, const glm::vec3& position, const glm::quat& rotation);

    // Rules.
    bool LayersCollide(int a, int b) const { return (layerCollides[a & 31] >> (b & 31)) & 1u; }
    bool IsIgnored(const Collider& a, const Collider& b) const;
    bool SlotsCollide(const ColliderSlot& a, const ColliderSlot& b) const;
    bool EntriesMayCollide(const BodyEntry& a, const BodyEntry& b) const;
    bool HitsTriggers(QueryTriggerInteraction interaction) const;

    // Stepping.
    void SyncTransforms(bool stepping, float dt);
    void EnsureSynced();
    void Step(float dt);

    // Events.
    void CollectContacts(PairTable& out) const;
    void CollectTriggers(PairTable& out);
    void Dispatch(PairTable& active, PairTable&& current, bool trigger);
    void DropPairsOf(const Collider& collider, bool sendExits);
    void SendContact(const PairRecord& record, Phase phase);
    void SendTrigger(const PairRecord& record, Phase phase);
    // The components' bits for the callback of each phase.
    static std::uint16_t ContactCallback(Phase phase);
    static std::uint16_t TriggerCallback(Phase phase);
    template <class Call>
    static void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, const Ref<Rigidbody>& selfBody,
                        std::uint16_t callback, Call&& call);

private:
    void BuildShape(ColliderSlot& slot, const glm::vec3& scale);
    void PlaceChild(BodyEntry& entry, ColliderSlot& slot);
    // Layers are read only when some object's layer changed since the last push (`layersSynced`).
    void SyncSlot(ColliderSlot& slot, bool layersMayHaveChanged = true);
    void WriteBack();
    void SimulateWheels(float dt);
    void ResolveWheelRides();
    void ClampContinuousMotion();
    void ApplyDrag(float dt);
};

// Which colliders a query sees.
struct QueryFilter {
    int layerMask = ~0;
    bool triggers = true;
    const BodyEntry* skip = nullptr;  // a body whose colliders are passed over (a wheel's own chassis)

    bool Accepts(const BodyEntry& entry) const;
    bool Accepts(const ColliderSlot& slot) const;
};

// Raw queries behind Physics: hits are appended (all) or the closest replaces the first (not all); distances
// are along the normalised direction. Maximum distances must be finite and positive.
void QueryRay(State& state, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
              const QueryFilter& filter, bool all, std::vector<RaycastHit>& hits);
// Without `startOverlaps` what the shape touches where it starts is left to the sweep (which passes over it).
void QuerySweep(State& state, const btConvexShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                const glm::vec3& direction, float maxDistance, const QueryFilter& filter, bool all,
                std::vector<RaycastHit>& hits, bool startOverlaps = true);
void QueryOverlap(State& state, const btCollisionShape& shape, const glm::vec3& position, const glm::quat& rotation,
                  const QueryFilter& filter, std::size_t limit, std::vector<Collider*>& found);

// Whether two convex or mesh shapes touch or overlap at these poses (compounds are taken apart by the caller).
bool ShapesOverlap(const btCollisionShape& a, const btTransform& aPose, const btCollisionShape& b,
                   const btTransform& bPose);

// World pose of a collider's shape: its transform's pose with the shape's centre offset (scaled) applied.
void ShapePose(const Collider& collider, const ColliderShape& shape, glm::vec3& position, glm::quat& rotation);

}  // namespace Engine::PhysicsDetail
