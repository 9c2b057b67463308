/*
 * Keeps a Bullet dynamics world in step with the engine's transforms, colliders, rigidbodies,
 * joints and wheels. PhysicsWorld is a thin front over State, which holds a ColliderSlot per
 * collider and a BodyEntry per rigidbody; solid colliders under a body become children of its
 * compound, while triggers and bodiless colliders get an object of their own. Changes are pushed
 * into Bullet before a step, or by EnsureSynced when the stale flag is set. Step then simulates,
 * clamps fast bodies, writes poses back to the transforms and last of all dispatches the pairs.
 * The filters find their way from Bullet's objects to BodyEntry, and from its shapes to
 * ColliderSlot, through user pointers, so both must be set before anything enters the world.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Joint.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/internal/PhysicsState.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Compound children are filtered one by one, so that the colliders of one body can sit on different layers
// and ignore other colliders pairwise.
bool ChildShapesMayCollide(const btCollisionShape* first, const btCollisionShape* second) {
    // Attach and Rescale store the slot in each shape's user pointer. A shape without one has no
    // layer or ignore list to test, so it is let through.
    auto* a = static_cast<const ColliderSlot*>(first->getUserPointer());
    auto* b = static_cast<const ColliderSlot*>(second->getUserPointer());
    if (!a || !b) return true;
    // Trigger pairs never reach the solver; they get here only from the trigger tests, which filter themselves.
    if (a->trigger || b->trigger) return true;
    return a->state->SlotsCollide(*a, *b);
}

// Pairs with a trigger are in the broadphase's cache only for the trigger harvest after the step
// (CollectTriggers): they never reach the narrow phase or the solver.
void PassOverTriggerPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const BodyEntry* a = EntryOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const BodyEntry* b = EntryOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if ((a && a->IsTrigger()) || (b && b->IsTrigger())) return;
    // Compounds filter their children pair by pair (ChildShapesMayCollide); two plain shapes are filtered here.
    const ColliderSlot* plainA = a ? a->PlainSlot() : nullptr;
    // PlainSlot is null for a body that really collides as a compound. If either side is one, the
    // pair goes on to the near callback and is settled child by child.
    const ColliderSlot* plainB = b ? b->PlainSlot() : nullptr;
    if (plainA && plainB && !a->state->SlotsCollide(*plainA, *plainB)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Installing this callback replaces Bullet's own group and mask test. It is asked when a pair is
// about to be made, not again while the pair lasts, so a change of masks has to go through Readd
// to take effect.
struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        BodyEntry* a = EntryOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        BodyEntry* b = EntryOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b) return true;
        return a->state->EntriesMayCollide(*a, *b);
    }
};

glm::vec3 Abs(const glm::vec3& v) { return glm::abs(v); }

}  // namespace

// ----- PhysicsDetail helpers ---------------------------------------------------------------------------

namespace PhysicsDetail {

BodyEntry* EntryOf(const btCollisionObject* object) {
    return object ? static_cast<BodyEntry*>(object->getUserPointer()) : nullptr;
}

// The one slot that stands for the whole object, if there is one: the collider of a bodiless
// entry, or the only child of a body that ChooseShape has given its child's shape directly. Null
// means that a child index is needed.
ColliderSlot* BodyEntry::PlainSlot() const {
    if (!compound) return single;
    return direct ? children.front() : nullptr;
}

// Turns the child index of a hit into its collider. A plain object has no children in Bullet's
// eyes, so the index is ignored there; for a compound an index out of range gives null.
ColliderSlot* BodyEntry::SlotAt(int index) const {
    if (ColliderSlot* plain = PlainSlot()) return plain;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

// The listed flag keeps a transform that moves many times between two pushes from entering the
// moved list more than once. SyncTransforms clears it when it takes the list.
void TransformWatch::PoseChanged(Transform&) {
    if (listed) return;
    listed = true;
    state->moved.push_back(this);
}

// Sorting the ids makes the key independent of argument order: ids 9 and 4 give (4, 9) either way
// round.
PairKey KeyOf(const Collider& a, const Collider& b) {
    return std::minmax(a.InstanceId(), b.InstanceId());
}

// Gives position and rotation only. Scale cannot be carried by a Bullet pose, so BuildShape works
// it into the shape itself.
void ShapePose(const Collider& collider, const ColliderShape& shape, glm::vec3& position, glm::quat& rotation) {
    const Transform& t = collider.Transform();
    position = t.TransformPoint(shape.center);
    rotation = t.Rotation();
}

State::State(World& owner) : world(owner) {
    // All bits set: until told otherwise, every layer meets every other.
    layerCollides.fill(0xFFFFFFFFu);
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get());
    dynamics->setGravity(ToBt(gravity));
    // Static colliders are many and move rarely: their boxes are refreshed when they are pushed.
    dynamics->setForceUpdateAllAabbs(false);
    filter = std::make_unique<LayerFilter>();
    dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
    dispatcher->setNearCallback(&PassOverTriggerPairs);
    // These two hooks are globals of Bullet, not members of this world. That is why the callback
    // reaches its State through the slot instead of through captured data.
    gCompoundChildShapePairCallback = &ChildShapesMayCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayCollide;
}

// Takes things down from the dependents inward. Constraints go first because they refer to Bullet
// bodies, then slots while their bodies still exist to be detached from, then the bodies.
// Colliders and rigidbodies may outlive this object, so their back pointers are cleared on the
// way.
State::~State() {
    for (Joint* joint : joints) joint->ReleaseConstraint();
    joints.clear();
    while (!slots.empty()) {
        ColliderSlot& slot = *slots.back();
        Detach(slot);
        Unwatch(slot);
        slot.collider->slot = nullptr;
        slots.pop_back();
    }
    for (auto& entry : bodies) {
        RemoveFromWorld(*entry);
        entry->rigidbody->body = nullptr;
    }
    bodies.clear();
}

ColliderSlot* State::SlotOf(const Collider& collider) const { return collider.slot; }

// Colliders on the same transform share one watch, made for the first of them and registered as
// the transform's pose listener. It is heap allocated, so the listener pointer stays valid however
// the map moves its entries.
void State::Watch(ColliderSlot& slot) {
    std::unique_ptr<TransformWatch>& watch = watches[slot.transform];
    if (!watch) {
        watch = std::make_unique<TransformWatch>();
        watch->state = this;
        watch->transform = &slot.collider->Transform();
        watch->transform->SetPoseListener(watch.get());
    }
    watch->slots.push_back(&slot);
}

void State::Unwatch(ColliderSlot& slot) {
    auto found = watches.find(slot.transform);
    if (found == watches.end()) return;
    TransformWatch& watch = *found->second;
    std::erase(watch.slots, &slot);
    if (!watch.slots.empty()) return;
    watch.transform->SetPoseListener(nullptr);
    // A watch waiting in the moved list must leave it before being destroyed, or the next
    // SyncTransforms would follow a dangling pointer.
    if (watch.listed) std::erase(moved, &watch);
    watches.erase(found);
}

bool State::IsIgnored(const Collider& a, const Collider& b) const {
    return !ignoredPairs.empty() && ignoredPairs.count(KeyOf(a, b)) > 0;
}

// The exact test for two solid colliders. Colliders with the same owner never collide with each
// other; the null check keeps two slots that are both unattached from counting as one body.
bool State::SlotsCollide(const ColliderSlot& a, const ColliderSlot& b) const {
    if (a.trigger || b.trigger) return false;
    if (a.owner && a.owner == b.owner) return false;
    return LayersCollide(a.layer, b.layer) && !IsIgnored(*a.collider, *b.collider);
}

bool State::EntriesMayCollide(const BodyEntry& a, const BodyEntry& b) const {
    // A trigger is paired with whatever may sit on a layer it meets, static or not, so that its overlaps are
    // found from the broadphase's pairs; the narrow phase passes over these (PassOverTriggerPairs).
    if (a.IsTrigger() || b.IsTrigger()) return (a.layerBits & b.collidesWith) != 0 || (b.layerBits & a.collidesWith) != 0;
    // Static and kinematic bodies are not pushed by contacts, so a pair without a dynamic side is
    // not worth keeping.
    if (!a.IsDynamic() && !b.IsDynamic()) return false;
    // A coarse test on the union of the children's layers. It may accept two compounds of which no
    // two children collide; SlotsCollide then turns the child pairs down one by one.
    return (a.layerBits & b.collidesWith) != 0;
}

bool State::HitsTriggers(QueryTriggerInteraction interaction) const {
    switch (interaction) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        default: return queriesHitTriggers;
    }
}

// ----- structure ---------------------------------------------------------------------------------------

void State::AddCollider(Collider& collider) {
    if (collider.slot) return;
    auto owned = std::make_unique<ColliderSlot>();
    owned->state = this;
    owned->collider = &collider;
    owned->transform = &collider.Transform();
    owned->ref = Ref<Collider>(&collider);
    // The slot is owned through a pointer, so this address survives growth of the vector and the
    // swap in RemoveCollider.
    collider.slot = owned.get();
    owned->index = slots.size();
    slots.push_back(std::move(owned));
    Watch(*collider.slot);
    Attach(*collider.slot);
    stale = true;
}

void State::RemoveCollider(Collider& collider, bool sendExits) {
    if (!collider.slot) return;
    // Colliders that go away with their scene drop their pairs without exit callbacks. The mark
    // set by SceneUnloading holds until the next FixedStep.
    bool unloading = sendExits && unloadingScene && collider.GameObject().Scene() == unloadingScene;
    DropPairsOf(collider, sendExits && !unloading);
    ColliderSlot* slot = collider.slot;  // an exit callback may have removed it already
    if (!slot) return;
    Detach(*slot);
    Unwatch(*slot);
    collider.slot = nullptr;
    std::size_t index = slot->index;
    // Removal swaps with the last slot, so the moved one needs its new index. Removing index 1 of
    // 4 puts the former slot 3 at index 1.
    if (index + 1 != slots.size()) {
        std::swap(slots[index], slots.back());
        slots[index]->index = index;
    }
    slots.pop_back();
    stale = true;
}

void State::RefreshCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot;
    if (!slot) return;
    // Trigger pairs and contact pairs are kept in separate tables, so what was recorded under the
    // old kind is dropped before the collider changes over. That can run callbacks, hence the
    // second look at collider.slot.
    if (slot->trigger != collider.IsTrigger()) DropPairsOf(collider, true);
    if (!collider.slot) return;
    Detach(*slot);
    Attach(*slot);
    stale = true;
}

// Builds the Bullet shape from the slot's description at the given world scale and estimates its
// volume, which UpdateMass uses as a weight. An empty mesh leaves slot.shape null, and Attach then
// leaves the collider out of the world.
void State::BuildShape(ColliderSlot& slot, const glm::vec3& scale) {
    const ColliderShape& d = slot.description;
    // Box, sphere and capsule are symmetric, so a mirroring scale only matters by its size. The
    // mesh cases use the signed scale, because there a negative factor really mirrors the
    // vertices.
    const glm::vec3 s = Abs(scale);
    slot.builtScale = scale;
    // The shape goes before the vertex array, since a triangle mesh shape keeps a pointer to it.
    slot.shape.reset();
    slot.meshArray.reset();
    constexpr float pi = 3.14159265f;
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            glm::vec3 half = d.size * 0.5f * s;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin follows the thinnest side so that it cannot swallow a thin box. A half
            // extent of 0.05 gives 0.025, while 0.5 would give 0.25 and is cut to 0.04.
            float smallest = std::min({half.x, half.y, half.z});
            box->setMargin(std::clamp(smallest * 0.5f, 0.0005f, 0.04f));
            slot.volume = 8.0f * half.x * half.y * half.z;
            slot.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A Bullet sphere cannot become an ellipsoid, so the largest axis decides: radius 0.5
            // under scale (1, 3, 2) becomes 1.5.
            float r = d.radius * std::max({s.x, s.y, s.z});
            slot.volume = 4.0f / 3.0f * pi * r * r * r;
            slot.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int a = d.axis;
            // The remainder picks the two axes across the capsule: for axis 1 they are 2 and 0.
            float radial = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            float r = d.radius * radial;
            // Bullet's capsule height leaves out the round caps. Height 2 and radius 0.5 give a
            // cylinder of 1; if the caps alone are taller than the height, it becomes 0 and the
            // capsule is a sphere.
            float cylinder = std::max(0.0f, d.height * s[a] - 2.0f * r);
            slot.volume = pi * r * r * cylinder + 4.0f / 3.0f * pi * r * r * r;
            if (a == 0) slot.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (a == 2) slot.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else slot.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            if (!d.mesh || d.mesh->indices.empty()) return;
            const CollisionMesh& m = *d.mesh;
            // The vertex array refers to the mesh's buffers without copying them. The mesh in
            // slot.description and meshArray must therefore both live as long as the shape.
            // Indices count in threes: 36 of them are 12 triangles.
            slot.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(m.indices.size() / 3), const_cast<int*>(m.indices.data()), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(m.vertices.size()), const_cast<btScalar*>(&m.vertices[0].x),
                static_cast<int>(sizeof(glm::vec3)));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(slot.meshArray.get(), true);
            shape->setLocalScaling(ToBt(scale));
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            // The volume of the bounding box stands in for that of the mesh, which is enough for
            // weighing the colliders of a body against each other.
            btVector3 extent = hi - lo;
            slot.volume = extent.x() * extent.y() * extent.z();
            slot.shape = std::move(shape);
            break;
        }
        case ColliderShape::Kind::ConvexMesh: {
            if (!d.mesh || d.mesh->vertices.empty()) return;
            auto hull = std::make_unique<btConvexHullShape>();
            // Scale is baked into the points. Passing false puts off the bounds calculation, which
            // is then done once after the loop instead of for each point.
            for (const glm::vec3& v : d.mesh->vertices) hull->addPoint(ToBt(v * scale), false);
            hull->recalcLocalAabb();
            hull->setMargin(0.005f);
            btVector3 lo, hi;
            hull->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 extent = hi - lo;
            slot.volume = extent.x() * extent.y() * extent.z();
            slot.shape = std::move(hull);
            break;
        }
    }
}

// Reads the collider's present settings afresh, builds its shape and puts it either into its
// body's compound or into an object of its own. The slot must be detached at this point;
// RefreshCollider, SyncSlot and the body changes all call Detach first.
void State::Attach(ColliderSlot& slot) {
    Collider& collider = *slot.collider;
    slot.description = collider.Shape();
    slot.trigger = collider.IsTrigger();
    slot.layer = collider.GameObject().Layer();
    slot.attachedBody = PhysicsWorld::OwnerBodyOf(collider.GameObject());
    slot.syncedVersion = collider.Transform().PoseVersion();
    BuildShape(slot, collider.Transform().LossyScale());
    if (!slot.shape) return;
    slot.shape->setUserPointer(&slot);

    // attachedBody still names the body a trigger rides on, but a trigger is not made a child of
    // the compound: it would add to the mass and lose its no-response flag.
    Rigidbody* owner = slot.trigger ? nullptr : slot.attachedBody;
    if (owner) {
        BodyEntry& entry = *owner->body;
        if (slot.description.kind == ColliderShape::Kind::Mesh && !owner->IsKinematic())
            Debug::LogWarning("MeshCollider of '{0}' is concave and cannot move with a dynamic body; make it convex.",
                              collider.GameObject().Name());
        slot.owner = &entry;
        // The index must equal the child's position in Bullet's compound, so the list and the
        // compound grow together here and shrink together in Detach.
        slot.childIndex = static_cast<int>(entry.children.size());
        entry.children.push_back(&slot);
        PlaceChild(entry, slot);
        // Bullet puts a body's origin at its centre of mass, so children are stored relative to
        // that. The centre used here is the one from before this child; if UpdateMass finds a new
        // one, it shifts all children, this one included.
        entry.compound->addChildShape(ToBt(slot.placedPosition - entry.centerOfMass, slot.placedRotation),
                                      slot.shape.get());
        UpdateMasks(entry);
        UpdateMass(entry);
        // Queries see the new collider at once; a body it leaves empty waits for the step to go out.
        AddToWorld(entry);
        dynamics->updateSingleAabb(entry.object.get());
        if (entry.IsDynamic()) entry.object->activate(true);
        return;
    }
    auto own = std::make_unique<BodyEntry>();
    own->state = this;
    own->single = &slot;
    own->object = std::make_unique<btCollisionObject>();
    own->object->setUserPointer(own.get());
    own->object->setCollisionShape(slot.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    own->object->setCollisionFlags(flags);
    own->object->setFriction(0.6f);
    ShapePose(collider, slot.description, slot.placedPosition, slot.placedRotation);
    slot.placedMatrix = collider.Transform().LocalToWorldMatrix();
    own->object->setWorldTransform(ToBt(slot.placedPosition, slot.placedRotation));
    // With the forced refresh of boxes off, Bullet updates only active objects each step. A
    // sleeping static object is therefore passed over, and SyncSlot refreshes its box when it
    // moves.
    own->object->forceActivationState(ISLAND_SLEEPING);
    slot.owner = own.get();
    slot.own = std::move(own);
    UpdateMasks(*slot.own);
    AddToWorld(*slot.own);
}

// Undoes Attach and leaves a slot that can be attached again. On a body the remaining children are
// weighed anew, and the body stays in the world even if it is now empty; UpdateMemberships decides
// that at the next step.
void State::Detach(ColliderSlot& slot) {
    if (BodyEntry* entry = slot.owner; entry && entry->rigidbody) {
        int index = slot.childIndex;
        entry->compound->removeChildShapeByIndex(index);
        entry->compound->recalculateLocalAabb();
        // Bullet removes a child by moving its last one into the gap, and the list has to do the
        // same. Detaching A from A, B, C leaves C, B, with C now at index 0.
        ColliderSlot* last = entry->children.back();
        entry->children[static_cast<std::size_t>(index)] = last;
        last->childIndex = index;
        entry->children.pop_back();
        UpdateMasks(*entry);
        // This has to come before slot.shape is released below. A body may be colliding with this
        // very shape, and ChooseShape, called from UpdateMass, moves it off.
        UpdateMass(*entry);
        if (entry->inWorld) {
            dynamics->updateSingleAabb(entry->object.get());
            if (entry->IsDynamic()) entry->object->activate(true);
        }
    } else if (slot.own) {
        RemoveFromWorld(*slot.own);
        slot.own.reset();
    }
    slot.owner = nullptr;
    slot.attachedBody = nullptr;
    slot.childIndex = -1;
    slot.shape.reset();
    slot.meshArray.reset();
}

// A collider of its own (a trigger box that grows with its car's speed, every step) takes its new shape where it
// stands: taking it out of the world and back would drop its broadphase proxy and every pair with it, only to
// find them all again. The description is unchanged, so the new shape exists as the old one did.
void State::Rescale(ColliderSlot& slot, const glm::vec3& scale) {
    btCollisionObject& object = *slot.own->object;
    // Bullet's object points at the old shape until it is given the new one.
    const std::unique_ptr<btCollisionShape> previous = std::move(slot.shape);
    const std::unique_ptr<btTriangleIndexVertexArray> previousMesh = std::move(slot.meshArray);
    BuildShape(slot, scale);
    slot.shape->setUserPointer(&slot);
    object.setCollisionShape(slot.shape.get());
    // The algorithms cached for its contact pairs were made for the old shape; a trigger's pairs have none. Its
    // broadphase box follows with its pose (SyncSlot).
    if (!slot.trigger && slot.own->inWorld)
        dynamics->getPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), dispatcher.get());
}

// Finds the collider's pose in the body's frame, in world units. With an unturned body at (10, 0,
// 0) and the shape at (12, 1, 0), the placement is (2, 1, 0). It reads transforms, not Bullet's
// poses, so it does not matter whether the body has been pushed yet.
void State::PlaceChild(BodyEntry& entry, ColliderSlot& slot) {
    glm::vec3 position;
    glm::quat rotation;
    ShapePose(*slot.collider, slot.description, position, rotation);
    const Transform& body = entry.rigidbody->Transform();
    glm::quat inverse = glm::conjugate(body.Rotation());
    // An exact identity matters to ChooseShape, which compares the child's transform for equality
    // before using its shape without the compound.
    slot.placedPosition = inverse * (position - body.Position());
    // A collider on the body's own object is not turned in its frame; the product below would round off that.
    slot.placedRotation = slot.transform == &body ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::normalize(inverse * rotation);
}

void State::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.body) return;
    ++rideChanges;
    auto owned = std::make_unique<BodyEntry>();
    BodyEntry& entry = *owned;
    entry.state = this;
    entry.rigidbody = &rigidbody;
    entry.compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), nullptr, entry.compound.get());
    info.m_friction = 0.6f;
    info.m_linearSleepingThreshold = 0.05f;
    info.m_angularSleepingThreshold = 0.05f;
    entry.object = std::make_unique<btRigidBody>(info);
    entry.object->setUserPointer(&entry);
    // OwnerBodyOf recognises a body by this pointer, so it must be set before the colliders below
    // are asked for their owner.
    rigidbody.body = &entry;
    bodies.push_back(std::move(owned));
    jointsPending = true;

    const Transform& t = rigidbody.Transform();
    entry.syncedPosition = t.Position();
    entry.syncedRotation = t.Rotation();
    // Both poses: a kinematic body's velocity is read off the difference.
    entry.object->setWorldTransform(ToBt(entry.syncedPosition, entry.syncedRotation));
    entry.object->setInterpolationWorldTransform(entry.object->getWorldTransform());
    ApplyBodySettings(entry);
    if (NeedsSimulation(entry)) AddToWorld(entry);

    // Colliders below that now belong to this body leave their static objects (or a body further up); triggers
    // stay objects of their own and only ride on it.
    for (Collider* collider : rigidbody.GetComponentsInChildren<Collider>()) {
        // OwnerBodyOf finds the nearest body up the tree, so a collider that belongs to a nested
        // body is left where it is.
        ColliderSlot* slot = collider->slot;
        if (!slot || PhysicsWorld::OwnerBodyOf(collider->GameObject()) != &rigidbody) continue;
        if (slot->trigger) {
            slot->attachedBody = &rigidbody;
        } else if (slot->owner != &entry) {
            Detach(*slot);
            Attach(*slot);
        }
    }
    stale = true;
}

void State::RemoveBody(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.body;
    if (!entry) return;
    ++rideChanges;
    for (Joint* joint : joints) joint->ReleaseConstraintOf(rigidbody);
    jointsPending = true;
    RemoveFromWorld(*entry);
    // Cleared before the colliders are attached again, so that OwnerBodyOf passes over this body
    // and finds the next one up, or none.
    rigidbody.body = nullptr;
    // Its colliders become static, or join the next body up; triggers riding on it ride on the next body up.
    std::vector<ColliderSlot*> orphans = entry->children;
    for (ColliderSlot* slot : orphans) Detach(*slot);
    for (ColliderSlot* slot : orphans) Attach(*slot);
    for (auto& slot : slots)
        if (slot->trigger && slot->attachedBody == &rigidbody)
            slot->attachedBody = PhysicsWorld::OwnerBodyOf(slot->collider->GameObject());
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& b) { return b.get() == entry; });
    if (it != bodies.end()) bodies.erase(it);
    stale = true;
}

// Brings the Bullet body in line with the rigidbody's settings. A body in the world is taken out
// for the change, because Bullet sorts it by its static and kinematic flags on entry and
// LayerFilter depends on whether it is dynamic.
void State::ApplyBodySettings(BodyEntry& entry) {
    Rigidbody& r = *entry.rigidbody;
    btRigidBody* rb = entry.Rigid();
    bool wasInWorld = entry.inWorld;
    // A body turning dynamic may let its joints link; one turning kinematic has them remade or left out.
    jointsPending = true;
    if (wasInWorld) {
        // Joints on the body are remade at the next step rather than left pointing at a body out of the world.
        for (Joint* joint : joints) joint->ReleaseConstraintOf(r);
        RemoveFromWorld(entry);
    }
    UpdateMass(entry);
    // The flags are read after UpdateMass on purpose: giving a kinematic body zero mass makes
    // Bullet mark it static, and that mark is stripped here.
    int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.IsKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb->forceActivationState(DISABLE_DEACTIVATION);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Bullet's activate does not override DISABLE_DEACTIVATION, so a body that was kinematic
        // would stay unable to sleep without the forced change.
        if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
        rb->activate(true);
    }
    rb->setCollisionFlags(flags);
    int bodyFlags = rb->getFlags();
    // The flag stops addRigidBody from giving the body the world's gravity each time it is added.
    rb->setFlags(r.UseGravity() ? (bodyFlags & ~BT_DISABLE_WORLD_GRAVITY) : (bodyFlags | BT_DISABLE_WORLD_GRAVITY));
    auto factor = [&](RigidbodyConstraints flag) { return HasConstraint(r.Constraints(), flag) ? 0.0f : 1.0f; };
    rb->setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX), factor(RigidbodyConstraints::FreezePositionY),
                                  factor(RigidbodyConstraints::FreezePositionZ)));
    rb->setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX), factor(RigidbodyConstraints::FreezeRotationY),
                                   factor(RigidbodyConstraints::FreezeRotationZ)));
    // Bullet's damping is switched off because ApplyDrag slows bodies by its own formula; with
    // both, drag would count twice.
    rb->setDamping(0.0f, 0.0f);
    if (wasInWorld || NeedsSimulation(entry)) AddToWorld(entry);
    // Bullet stores gravity as a force worked out from the current mass, so this has to follow
    // UpdateMass.
    rb->setGravity(r.UseGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
}

// Recomputes centre of mass, inertia, sweep sizes and the shape to collide with. It must run
// whenever a body's children, their placement or the mass settings change. Moving the centre
// shifts Bullet's origin but leaves the object where it was.
void State::UpdateMass(BodyEntry& entry) {
    if (!entry.rigidbody) return;
    CatchUp(entry);
    Rigidbody& r = *entry.rigidbody;
    btRigidBody* rb = entry.Rigid();
    glm::vec3 com(0.0f);
    if (r.centerOfMass) {
        com = *r.centerOfMass;
    } else if (!entry.children.empty()) {
        // Weighted about the first collider, so that a body of one collider has its centre exactly there.
        const glm::vec3 first = entry.children.front()->placedPosition;
        glm::vec3 offset(0.0f);
        float total = 0.0f;
        // Colliders at x = 1 with volume 1 and x = 5 with volume 3 give an offset of 4 * 3 = 12
        // over a total of 4, so the centre lies at 1 + 3 = 4.
        for (ColliderSlot* child : entry.children) {
            offset += (child->placedPosition - first) * child->volume;
            total += child->volume;
        }
        com = total > 0.0f ? first + offset / total : glm::vec3(0.0f);
    }
    if (com != entry.centerOfMass) {
        // The object's own origin is recovered with the old centre and Bullet's origin set again
        // with the new one. An unturned object at x = 10 whose centre goes from 0 to 3 has its
        // Bullet origin moved to 13 and its children shifted by -3. Setting both poses keeps the
        // shift from looking like motion.
        btTransform world = rb->getWorldTransform();
        glm::quat rotation = ToGlm(world.getRotation());
        glm::vec3 objectOrigin = ToGlm(world.getOrigin()) - rotation * entry.centerOfMass;
        entry.centerOfMass = com;
        for (ColliderSlot* child : entry.children)
            entry.compound->updateChildTransform(child->childIndex,
                                                 ToBt(child->placedPosition - com, child->placedRotation), false);
        entry.compound->recalculateLocalAabb();
        world.setOrigin(ToBt(objectOrigin + rotation * com));
        rb->setWorldTransform(world);
        rb->setInterpolationWorldTransform(world);
    }
    if (r.IsKinematic()) {
        rb->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        // A tensor set by the user wins over the compound's. A body without colliders has no shape
        // to derive one from and gets a tenth of its mass on each axis, so that it can still turn:
        // mass 5 gives 0.5.
        btVector3 inertia(0, 0, 0);
        if (r.inertiaTensor) inertia = ToBt(*r.inertiaTensor);
        else if (!entry.children.empty()) entry.compound->calculateLocalInertia(r.Mass(), inertia);
        else inertia = btVector3(1, 1, 1) * (0.1f * r.Mass());
        rb->setMassProps(r.Mass(), inertia);
        // setMassProps marks a zero mass static; the body stays dynamic whatever its mass.
        rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    }
    // The inertia Bullet uses in world space depends on the rotation and would otherwise still be
    // the old one.
    rb->updateInertiaTensor();
    // Continuous bodies are swept as a sphere inside their smallest extent once they move more than half of it
    // in a step.
    float smallest = 0.0f;
    if (r.CollisionDetection() == CollisionDetectionMode::Continuous && !entry.children.empty()) {
        btVector3 lo, hi;
        entry.compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        smallest = std::min({size.x(), size.y(), size.z()});
    }
    // A smallest extent of 1 gives a threshold of 0.5 and a radius of 0.4. Both are 0 for bodies
    // that are not continuous.
    entry.sweepThreshold = smallest * 0.5f;
    entry.sweptRadius = smallest * 0.4f;
    ChooseShape(entry);
}

// A body with one convex collider exactly at its centre collides with that shape directly and
// spares Bullet the compound. UpdateMass calls this last, since moving the centre is what brings a
// lone child to the identity.
void State::ChooseShape(BodyEntry& entry) {
    btCollisionShape* shape = entry.compound.get();
    if (entry.children.size() == 1 && entry.children.front()->shape->isConvex() &&
        entry.compound->getChildTransform(0) == btTransform::getIdentity())
        shape = entry.children.front()->shape.get();
    btRigidBody* rb = entry.Rigid();
    if (rb->getCollisionShape() == shape) return;
    rb->setCollisionShape(shape);
    // PlainSlot relies on this flag to know whether hits and pairs carry child indices, so it
    // changes together with the shape.
    entry.direct = shape != entry.compound.get();
    if (!entry.inWorld) return;
    // The algorithms cached for its pairs were made for the shape it had.
    dynamics->getPairCache()->cleanProxyFromPairs(rb->getBroadphaseHandle(), dispatcher.get());
    dynamics->updateSingleAabb(rb);
}

// Collects the layers of all the entry's colliders and everything those layers meet. Layer 3 sets
// bit 8. Pairs that already exist do not notice the change; see Readd.
void State::UpdateMasks(BodyEntry& entry) {
    entry.layerBits = 0;
    entry.collidesWith = 0;
    auto add = [&](const ColliderSlot& slot) {
        entry.layerBits |= 1 << slot.layer;
        entry.collidesWith |= static_cast<int>(layerCollides[static_cast<std::size_t>(slot.layer)]);
    };
    if (entry.single) add(*entry.single);
    for (ColliderSlot* child : entry.children) add(*child);
}

void State::AddToWorld(BodyEntry& entry) {
    if (entry.inWorld) return;
    // Transform changes are not pushed while a body is out of the world, so its pose is brought up
    // to date before it joins.
    CatchUp(entry);
    if (btRigidBody* rb = entry.Rigid()) {
        dynamics->addRigidBody(rb);
        rb->setGravity(entry.rigidbody->UseGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    } else {
        // The group and mask are a formality here, because LayerFilter decides about pairs
        // instead.
        dynamics->addCollisionObject(entry.object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    }
    entry.inWorld = true;
}

void State::RemoveFromWorld(BodyEntry& entry) {
    if (!entry.inWorld) return;
    if (btRigidBody* rb = entry.Rigid()) dynamics->removeRigidBody(rb);
    else dynamics->removeCollisionObject(entry.object.get());
    entry.inWorld = false;
}

// Only a kinematic body can be left out, and only while it has no colliders, no linked joints and
// no requested move: nothing could touch it then.
bool State::NeedsSimulation(const BodyEntry& entry) {
    return !entry.rigidbody || entry.IsDynamic() || !entry.children.empty() || entry.linkedJoints > 0 ||
           entry.kinematicMoving;
}

// The version is a cheap first test. It can change without the pose changing, so position and
// rotation are compared as well before Teleport.
void State::CatchUp(BodyEntry& entry) {
    if (entry.inWorld || !entry.rigidbody) return;
    const Transform& t = entry.rigidbody->Transform();
    if (t.PoseVersion() == entry.syncedVersion) return;
    entry.syncedVersion = t.PoseVersion();
    if (t.Position() != entry.syncedPosition || t.Rotation() != entry.syncedRotation) Teleport(entry, t.Position(), t.Rotation());
}

void State::UpdateMemberships() {
    for (auto& owned : bodies) {
        BodyEntry& entry = *owned;
        if (NeedsSimulation(entry)) {
            AddToWorld(entry);
        } else if (btRigidBody* rb = entry.Rigid()) {
            RemoveFromWorld(entry);
            // What the kinematic update in the world gives a body that was not moved by MovePosition.
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
}

// Leaving the world drops the broadphase proxy with all its pairs; coming back makes Bullet ask
// LayerFilter about each overlap again.
void State::Readd(BodyEntry& entry) {
    if (!entry.inWorld) return;
    RemoveFromWorld(entry);
    AddToWorld(entry);
    if (entry.IsDynamic()) entry.object->activate(true);
}

void State::ReaddAll() {
    for (auto& slot : slots)
        if (slot->own) {
            UpdateMasks(*slot->own);
            Readd(*slot->own);
        }
    for (auto& body : bodies) {
        UpdateMasks(*body);
        Readd(*body);
    }
}

// Takes the pose of the object, not of its centre of mass: position (0, 0, 0) with the centre at
// (0, 1, 0) puts Bullet's origin at (0, 1, 0). Both poses are set so that a kinematic body does
// not read the jump as velocity. The synced pose records what the transform showed.
void State::Teleport(BodyEntry& entry, const glm::vec3& position, const glm::quat& rotation) {
    btTransform pose = ToBt(position + rotation * entry.centerOfMass, rotation);
    entry.object->setWorldTransform(pose);
    entry.object->setInterpolationWorldTransform(pose);
    if (entry.inWorld) dynamics->updateSingleAabb(entry.object.get());
    if (entry.IsDynamic()) entry.object->activate(true);
    entry.syncedPosition = position;
    entry.syncedRotation = rotation;
}

// ----- stepping ----------------------------------------------------------------------------------------

void State::SyncSlot(ColliderSlot& slot, bool layersMayHaveChanged) {
    Collider& collider = *slot.collider;
    if (const int layer = layersMayHaveChanged ? collider.GameObject().Layer() : slot.layer; layer != slot.layer) {
        slot.layer = layer;
        // The masks come first, since Readd is what makes the broadphase read them.
        if (slot.owner) {
            UpdateMasks(*slot.owner);
            Readd(*slot.owner);
        }
    }
    if (!slot.owner) return;
    // Most colliders have not moved since they were last placed: the pose version settles them.
    const Transform& transform = *slot.transform;
    const std::uint64_t version = transform.PoseVersion();
    if (version == slot.syncedVersion) return;
    slot.syncedVersion = version;
    const glm::mat4& matrix = transform.LocalToWorldMatrix();
    // For an object of its own an equal matrix means nothing to do. A body's child cannot take
    // this way out, because its placement also depends on the body's transform.
    if (!slot.owner->rigidbody && matrix == slot.placedMatrix) return;
    const glm::vec3 scale = transform.LossyScale();
    const bool rescaled = scale != slot.builtScale;
    if (rescaled) {
        // A child of a body changes the compound, its mass and inertia: it is made anew.
        if (!slot.own) {
            Detach(slot);
            Attach(slot);
            return;
        }
        Rescale(slot, scale);
    }
    BodyEntry& entry = *slot.owner;
    if (entry.rigidbody) {
        glm::vec3 oldPosition = slot.placedPosition;
        glm::quat oldRotation = slot.placedRotation;
        PlaceChild(entry, slot);
        // A collider that moved along with its body ends up here when its place in the body's
        // frame has not changed, and the compound stays untouched.
        if (oldPosition == slot.placedPosition && oldRotation == slot.placedRotation) return;
        entry.compound->updateChildTransform(slot.childIndex,
                                             ToBt(slot.placedPosition - entry.centerOfMass, slot.placedRotation), true);
        // A centre set by the user does not follow the colliders, so the mass stays as it is. The
        // child may still have come to the identity or left it, which ChooseShape has to know.
        if (!entry.rigidbody->centerOfMass) UpdateMass(entry);
        else ChooseShape(entry);
        if (entry.inWorld) dynamics->updateSingleAabb(entry.object.get());
        return;
    }
    glm::vec3 position;
    glm::quat rotation;
    ShapePose(collider, slot.description, position, rotation);
    slot.placedMatrix = matrix;
    // A rescaled shape goes on even in the same place, because its broadphase box still has the
    // old size.
    if (!rescaled && position == slot.placedPosition && rotation == slot.placedRotation) return;
    slot.placedPosition = position;
    slot.placedRotation = rotation;
    entry.object->setWorldTransform(ToBt(position, rotation));
    if (entry.inWorld) dynamics->updateSingleAabb(entry.object.get());
}

void State::SyncTransforms(bool stepping, float dt) {
    // Only the colliders whose transforms moved since the last push are visited, unless some object's layer
    // changed: then every collider takes its object's layer.
    std::vector<TransformWatch*> movedSince;
    // Taking the list and clearing the flags first lets a transform that moves from now on be
    // listed again for the next push.
    movedSince.swap(moved);
    for (TransformWatch* watch : movedSince) watch->listed = false;
    const std::uint64_t layerChanges = world.LayerChanges();
    if (layerChanges != layersSynced) {
        for (std::size_t i = 0; i < slots.size(); ++i) SyncSlot(*slots[i]);
    } else {
        for (TransformWatch* watch : movedSince)
            for (ColliderSlot* slot : watch->slots) SyncSlot(*slot, false);
    }
    layersSynced = layerChanges;
    for (auto& owned : bodies) {
        BodyEntry& entry = *owned;
        // Requested moves are used up by a step alone. A push for a query leaves them waiting, so
        // the body does not jump ahead of the simulation.
        const bool moveRequested = stepping && (entry.movePosition || entry.moveRotation);
        // A body out of the simulation catches up on its own (CatchUp): its transform is not even looked at here.
        if (!moveRequested && (!entry.inWorld || entry.rigidbody->Transform().PoseVersion() == entry.syncedVersion)) {
            if (stepping) entry.kinematicMoving = false;
            continue;
        }
        const Transform& t = entry.rigidbody->Transform();
        entry.syncedVersion = t.PoseVersion();
        glm::vec3 position = t.Position();
        glm::quat rotation = t.Rotation();
        if (moveRequested) {
            // A request may name only one of the two; the other keeps the transform's present
            // value.
            glm::vec3 targetPosition = entry.movePosition.value_or(position);
            glm::quat targetRotation = entry.moveRotation.value_or(rotation);
            entry.movePosition.reset();
            entry.moveRotation.reset();
            if (entry.rigidbody->IsKinematic()) {
                // Bullet reads a kinematic body's velocity off the move from its previous pose in the step.
                btTransform previous = entry.object->getWorldTransform();
                Teleport(entry, targetPosition, targetRotation);
                entry.object->setInterpolationWorldTransform(previous);
                entry.kinematicMoving = true;
            } else {
                // A dynamic body is simply set down at the target. Its velocity is left alone and
                // no velocity is derived from the move.
                Teleport(entry, targetPosition, targetRotation);
            }
        } else if (position != entry.syncedPosition || rotation != entry.syncedRotation) {
            Teleport(entry, position, rotation);
        } else if (stepping) {
            entry.kinematicMoving = false;
        }
    }
    stale = false;
}

// Lets several queries in a row share one push: the first clears the stale flag and the others
// pass straight through.
void State::EnsureSynced() {
    if (stale) SyncTransforms(false, 0.0f);
}

void State::ApplyDrag(float dt) {
    for (auto& owned : bodies) {
        if (!owned->IsDynamic() || !owned->inWorld) continue;
        btRigidBody* rb = owned->Rigid();
        if (!rb->isActive()) continue;
        const Rigidbody& r = *owned->rigidbody;
        // Dividing instead of subtracting keeps strong drag from reversing the motion. Drag 1 at
        // dt 0.02 turns 10 into about 9.8; drag 100 still leaves a third.
        if (r.Drag() > 0.0f) rb->setLinearVelocity(rb->getLinearVelocity() * (1.0f / (1.0f + r.Drag() * dt)));
        if (r.AngularDrag() > 0.0f)
            rb->setAngularVelocity(rb->getAngularVelocity() * (1.0f / (1.0f + r.AngularDrag() * dt)));
    }
}

// Copies simulated poses to the transforms, parents before children: setting a parent moves its
// children, so a child written first would be carried off its simulated pose. Bodies that sleep or
// stand still are not written.
void State::WriteBack() {
    // Only the bodies written are put in order: most (a crowd's animated ragdolls) have nothing to write.
    std::vector<std::pair<int, BodyEntry*>> order;
    for (auto& owned : bodies) {
        // A kinematic body moved by MovePosition has joined the simulation (UpdateMemberships) before the step.
        const bool written = owned->inWorld && (owned->IsDynamic() ? owned->Rigid()->isActive() : owned->kinematicMoving);
        if (!written) continue;
        int depth = 0;
        for (const Transform* t = owned->rigidbody->Transform().Parent(); t; t = t->Parent()) ++depth;
        order.emplace_back(depth, owned.get());
    }
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [depth, entry] : order) {
        btRigidBody* rb = entry->Rigid();
        Transform& t = entry->rigidbody->Transform();
        if (entry->IsDynamic()) {
            btVector3 spin = rb->getAngularVelocity();
            float limit = entry->rigidbody->MaxAngularVelocity();
            // Scales the spin to the limit and keeps its axis: with a limit of 7, a spin of 14 is
            // halved.
            if (spin.length() > limit) rb->setAngularVelocity(spin * (limit / spin.length()));
            const btTransform& pose = rb->getWorldTransform();
            glm::quat rotation = ToGlm(pose.getRotation());
            // Bullet's origin is the centre of mass, so the offset added in Teleport is taken off
            // again, turned by the new rotation.
            t.SetPositionAndRotation(ToGlm(pose.getOrigin()) - rotation * entry->centerOfMass, rotation);
        } else {
            t.SetPositionAndRotation(entry->syncedPosition, entry->syncedRotation);
        }
        // Read back from the transform instead of kept from Bullet, since the way through a
        // parent's space can round the values. The version is stored too, so the next
        // SyncTransforms does not take this write for a move by the user.
        entry->syncedPosition = t.Position();
        entry->syncedRotation = t.Rotation();
        entry->syncedVersion = t.PoseVersion();
    }
}

void State::SimulateWheels(float dt) {
    // A wheel destroyed without leaving (its scene going away) takes its share from the others.
    const bool wheelGone = std::any_of(rides.begin(), rides.end(), [](const WheelRide& ride) { return !ride.wheel; });
    // Rides keep plain pointers to wheels and bodies. Adding or removing either raises
    // rideChanges, which makes the list be rebuilt here before it is used.
    if (ridesResolvedAt != rideChanges || wheelGone) ResolveWheelRides();
    for (const WheelRide& ride : rides) ride.wheel->Simulate(dt, *ride.body, ride.wheelsOnBody);
}

// Walking up from each of hundreds of wheels to its body at every step would cost more than the wheels' own work.
void State::ResolveWheelRides() {
    rides.clear();
    for (auto& ref : wheels) {
        WheelCollider* wheel = ref.Get();
        if (!wheel) continue;
        Rigidbody* body = PhysicsWorld::OwnerBodyOf(wheel->GameObject());
        if (!body) continue;
        rides.push_back({wheel, body, 1});
        body->body->wheels = 0;
    }
    // Counting needs a pass of its own after all counters are zeroed, and the totals are copied
    // only when complete: each of four wheels on one body gets 4, not its place in the order.
    for (const WheelRide& ride : rides) ++ride.body->body->wheels;
    for (WheelRide& ride : rides) ride.wheelsOnBody = ride.body->body->wheels;
    ridesResolvedAt = rideChanges;
}

// Bullet sweeps only convex bodies, and most of ours are compounds: a continuous body that went through
// something during the step is put back where its swept sphere first met it, and the next step's contacts stop
// it. Every body is swept this one way, whatever shape it collides with.
void State::ClampContinuousMotion() {
    for (auto& owned : bodies) {
        BodyEntry& entry = *owned;
        btRigidBody* rb = entry.Rigid();
        if (!entry.IsDynamic() || !entry.inWorld || !rb->isActive()) continue;
        if (entry.rigidbody->CollisionDetection() != CollisionDetectionMode::Continuous) continue;
        float radius = entry.sweptRadius;
        btTransform pose = rb->getWorldTransform();
        // Motion of the centre of mass over this step, measured from the origin that Step saved.
        // With a smallest extent of 1, a move of 2 exceeds the threshold of 0.5 and is swept with
        // radius 0.4.
        glm::vec3 motion = ToGlm(pose.getOrigin()) - entry.preStepOrigin;
        float length = glm::length(motion);
        if (radius <= 0.0f || length <= entry.sweepThreshold) continue;
        btSphereShape sphere(radius);
        QueryFilter filter;
        filter.layerMask = entry.collidesWith;
        filter.triggers = false;
        filter.skip = &entry;
        std::vector<RaycastHit> hits;
        glm::vec3 direction = motion / length;
        QuerySweep(*this, sphere, entry.preStepOrigin, glm::quat(1, 0, 0, 0), direction, length, filter, false, hits, false);
        // A normal that does not oppose the motion belongs to a surface the body slides along or
        // is leaving; stopping there would hold it fast.
        if (hits.empty() || glm::dot(hits.front().normal, direction) >= 0.0f) continue;
        // Only the position is pulled back. The rotation and velocity stay, so a body that met a
        // wall after 0.7 of a move of 2 stands at 0.7 and still presses on.
        pose.setOrigin(ToBt(entry.preStepOrigin + direction * hits.front().distance));
        rb->setWorldTransform(pose);
        rb->setInterpolationWorldTransform(pose);
    }
}

// Runs one fixed step. The order matters: transforms are pushed first, membership is settled
// before wheels and solver see the bodies, and poses are written back before any callback can read
// a transform.
void State::Step(float dt) {
    SyncTransforms(true, dt);
    if (jointsPending) {
        // Cleared before the loop, so that a request raised while joints are being made is kept
        // for the next step.
        jointsPending = false;
        for (Joint* joint : joints) joint->EnsureConstraint();
    }
    // Comes after SyncTransforms because that sets kinematicMoving, which can bring an otherwise
    // idle body into the world.
    UpdateMemberships();
    SimulateWheels(dt);
    // Read by the contacts and the continuous clamp, which meet only bodies in the simulation (most bodies of a
    // crowd, its animated ragdolls, are not).
    for (auto& owned : bodies) {
        if (!owned->inWorld) continue;
        btRigidBody* rb = owned->Rigid();
        owned->preStepVelocity = ToGlm(rb->getLinearVelocity());
        owned->preStepOrigin = ToGlm(rb->getWorldTransform().getOrigin());
    }
    ApplyDrag(dt);
    // Zero substeps makes Bullet advance by exactly dt in one go, without saving up time or
    // interpolating poses.
    dynamics->stepSimulation(dt, 0, dt);
    ClampContinuousMotion();
    WriteBack();

    // Both tables are filled before anything is dispatched, because a trigger callback may remove
    // colliders or move bodies that the contacts are read from.
    PairTable currentTriggers;
    CollectTriggers(currentTriggers);
    PairTable currentContacts;
    CollectContacts(currentContacts);
    Dispatch(triggers, std::move(currentTriggers), true);
    Dispatch(contacts, std::move(currentContacts), false);
    // The callbacks, and the next fixed step's FixedUpdate, may move things before the next query.
    stale = true;
}

}  // namespace PhysicsDetail

// ----- PhysicsWorld ------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : state(std::make_unique<State>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    state->unloadingScene = nullptr;
    state->Step(fixedDeltaTime);
}

// Scripts may have moved things, so the next query has to push again. Nothing is pushed here:
// frames without queries cost nothing extra.
void PhysicsWorld::AfterUpdate(float) { state->stale = true; }

void PhysicsWorld::EndOfFrame(float) { state->stale = true; }

void PhysicsWorld::SceneUnloading(Scene& scene) { state->unloadingScene = &scene; }

// Finds the nearest body from the object itself upwards. Rigidbodies not registered with the
// physics world are passed over, so callers may use the body pointer of the result. Null means
// that the collider is static.
Rigidbody* PhysicsWorld::OwnerBodyOf(const GameObject& object) {
    for (const Transform* t = &object.Transform(); t; t = t->Parent())
        if (Rigidbody* body = t->GameObject().FindComponent<Rigidbody>([](const Rigidbody& r) { return r.body != nullptr; }))
            return body;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& collider) { state->AddCollider(collider); }
void PhysicsWorld::RemoveCollider(Collider& collider) { state->RemoveCollider(collider); }
void PhysicsWorld::RefreshCollider(Collider& collider) { state->RefreshCollider(collider); }
void PhysicsWorld::AddBody(Rigidbody& body) { state->AddBody(body); }
void PhysicsWorld::RemoveBody(Rigidbody& body) { state->RemoveBody(body); }

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
    for (auto& existing : state->wheels)
        if (existing == &wheel) return;
    state->wheels.emplace_back(&wheel);
    ++state->rideChanges;
}

// Takes the chance to clear out references whose wheel is already gone.
void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
    auto& wheels = state->wheels;
    wheels.erase(std::remove_if(wheels.begin(), wheels.end(), [&](auto& w) { return !w || w == &wheel; }), wheels.end());
    ++state->rideChanges;
}

void PhysicsWorld::WheelReparented() { ++state->rideChanges; }

// Adding a joint twice lists it once but still asks for its constraint to be looked at in the next
// step.
void PhysicsWorld::AddJoint(Joint& joint) {
    if (std::find(state->joints.begin(), state->joints.end(), &joint) == state->joints.end())
        state->joints.push_back(&joint);
    state->jointsPending = true;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    // The constraint is released before the joint leaves the list, since RemoveBody reaches only
    // listed joints and could not release it later.
    joint.ReleaseConstraint();
    auto& joints = state->joints;
    joints.erase(std::remove(joints.begin(), joints.end(), &joint), joints.end());
}

// Asks Bullet for the box around the collider's shape at its pose in the physics world, not at its
// transform. A collider without a shape gives a default box.
Aabb PhysicsWorld::BoundsOf(const Collider& collider) const {
    const ColliderSlot* slot = collider.slot;
    if (!slot || !slot->shape || !slot->owner) return {};
    btTransform pose = slot->owner->object->getWorldTransform();
    // A body's pose is that of its centre of mass, so the child's place in the compound is added.
    // This also holds when the child's shape is used directly, as its transform is then the
    // identity.
    if (slot->owner->rigidbody) pose = pose * slot->owner->compound->getChildTransform(slot->childIndex);
    btVector3 lo, hi;
    slot->shape->getAabb(pose, lo, hi);
    return Aabb{ToGlm(lo), ToGlm(hi)};
}

}  // namespace Engine
