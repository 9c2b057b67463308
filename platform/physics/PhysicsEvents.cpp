// Harvest of the contact and trigger pairs after a step, and their callbacks.

#include <exception>
#include <iterator>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsState.h"

namespace Engine::PhysicsDetail {

// Calls the callback on every live component of the object and of the object that carries the body (when it
// is another one), even disabled ones, but not on types known to leave that callback empty; stops as soon as
// either collider of the pair is gone. Objects and components stay in memory until the frame ends, so a
// callback that destroys one leaves the walk sound: each is checked for life at its turn.
template <class Call>
void State::Deliver(const Ref<Collider>& self, const Ref<Collider>& other, const Ref<Rigidbody>& selfBody,
                    std::uint16_t callback, Call&& call) {
    GameObject* receivers[2] = {&self->GameObject(), nullptr};
    if (Rigidbody* body = selfBody.Get(); body && &body->GameObject() != receivers[0]) receivers[1] = &body->GameObject();
    for (GameObject* object : receivers) {
        if (!object || !object->IsAlive()) continue;
        bool pairGone = false;
        const auto leavesEmpty = [callback](const Component& component) { return component.TypeLeavesEmpty(callback); };
        object->VisitComponents(leavesEmpty, [&](Component& component) {
            if (!self || !other) {
                pairGone = true;
                return false;
            }
            try {
                call(component);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
            component.NoteCalled(callback);
            return true;
        });
        if (pairGone) return;
    }
}

namespace {

// The overlaps of one trigger: what the broadphase finds around it, less its own body (a trigger does not report
// the colliders of the body it rides on) and the layers it ignores, goes through the overlap test.
class TriggerOverlaps final : public btBroadphaseAabbCallback {
public:
    TriggerOverlaps(State& s, ColliderSlot& t, PairTable& table)
        : state(s), trigger(t), out(table), triggerBody(t.attachedBody), pose(t.owner->object->getWorldTransform()) {}

    void Collect() {
        btVector3 lo, hi;
        trigger.shape->getAabb(pose, lo, hi);
        state.dynamics->getBroadphase()->aabbTest(lo, hi, *this);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        BodyEntry* entry = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!entry || entry == trigger.owner) return true;
        if (triggerBody && entry->AttachedBody() == triggerBody) return true;
        if ((entry->layerBits & static_cast<int>(state.layerCollides[static_cast<std::size_t>(trigger.layer)])) == 0)
            return true;
        const btTransform& entryPose = entry->object->getWorldTransform();
        if (!entry->compound) {
            Test(*entry, *entry->single, *entry->single->shape, entryPose);
            return true;
        }
        for (int i = 0; i < entry->compound->getNumChildShapes(); ++i)
            if (ColliderSlot* child = entry->SlotAt(i))
                Test(*entry, *child, *entry->compound->getChildShape(i),
                     entryPose * entry->compound->getChildTransform(i));
        return true;
    }

private:
    void Test(const BodyEntry& entry, ColliderSlot& other, const btCollisionShape& shape, const btTransform& otherPose) {
        if (!other.ref) return;
        if (!state.LayersCollide(trigger.layer, other.layer) || state.IsIgnored(*trigger.collider, *other.collider))
            return;
        const PairKey key = KeyOf(*trigger.collider, *other.collider);
        if (out.count(key)) return;
        if (!ShapesOverlap(*trigger.shape, pose, shape, otherPose)) return;
        PairRecord& record = out[key];
        record.a = trigger.ref;
        record.b = other.ref;
        record.bodyA = triggerBody;
        record.bodyB = entry.AttachedBody();
    }

    State& state;
    ColliderSlot& trigger;
    PairTable& out;
    Rigidbody* triggerBody;
    btTransform pose;
};

}  // namespace

void State::CollectContacts(PairTable& out) const {
    int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        BodyEntry* first = EntryOf(manifold->getBody0());
        BodyEntry* second = EntryOf(manifold->getBody1());
        if (!first || !second) continue;
        bool sleeping = !manifold->getBody0()->isActive() && !manifold->getBody1()->isActive();
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > ContactOffset) continue;
            ColliderSlot* a = first->SlotAt(point.m_index0);
            ColliderSlot* b = second->SlotAt(point.m_index1);
            if (!a || !b || !a->ref || !b->ref || !SlotsCollide(*a, *b)) continue;
            PairKey key = KeyOf(*a->collider, *b->collider);
            auto [it, fresh] = out.try_emplace(key);
            PairRecord& record = it->second;
            if (fresh) {
                record.a = a->ref;
                record.b = b->ref;
                record.bodyA = first->rigidbody;
                record.bodyB = second->rigidbody;
                record.velocityA = first->rigidbody ? first->preStepVelocity : glm::vec3(0.0f);
                record.velocityB = second->rigidbody ? second->preStepVelocity : glm::vec3(0.0f);
                record.sleeping = sleeping;
            }
            // Bullet's normal points from the second body to the first.
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            if (record.a != a->ref) normal = -normal;
            record.points.push_back({ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f), normal,
                                     point.getDistance(), point.getAppliedImpulse()});
        }
    }
}

void State::CollectTriggers(PairTable& out) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        ColliderSlot& slot = *slots[i];
        if (!slot.trigger || !slot.owner || !slot.owner->inWorld) continue;
        // A trigger that rides on a body has just been moved by the write-back.
        SyncSlot(slot);
        if (!slot.owner) continue;
        TriggerOverlaps(*this, slot, out).Collect();
    }
}

void State::Dispatch(PairTable& active, PairTable&& current, bool trigger) {
    struct Event {
        PairKey key;
        PairRecord record;
        Phase phase;
    };
    // Both tables are sorted by key: one walk through them together tells enters, stays and exits apart. The
    // previous table is dropped afterwards, so the records of the pairs that ended move into their events.
    PairTable previous = std::move(active);
    active = std::move(current);
    std::vector<Event> events;
    std::vector<Event> exits;
    events.reserve(active.size());
    auto old = previous.begin();
    // The previous pairs before `upTo` (all that are left, without it) are missing from the current table.
    const auto exitUpTo = [&](const PairKey* upTo) {
        for (; old != previous.end() && (!upTo || old->first < *upTo); ++old)
            exits.push_back({old->first, std::move(old->second), Phase::Exit});
    };
    for (auto& [key, record] : active) {
        exitUpTo(&key);
        const bool stays = old != previous.end() && old->first == key;
        if (stays) ++old;
        events.push_back({key, record, stays ? Phase::Stay : Phase::Enter});
    }
    exitUpTo(nullptr);
    events.insert(events.end(), std::make_move_iterator(exits.begin()), std::make_move_iterator(exits.end()));
    for (const Event& event : events) {
        // A callback earlier in the list may have taken one of the colliders out (its exit is sent then).
        if (event.phase != Phase::Exit && !active.count(event.key)) continue;
        if (trigger) SendTrigger(event.record, event.phase);
        else if (!(event.phase == Phase::Stay && event.record.sleeping)) SendContact(event.record, event.phase);
    }
}

void State::DropPairsOf(const Collider& collider, bool sendExits) {
    int id = collider.InstanceId();
    for (bool trigger : {true, false}) {
        PairTable& table = trigger ? triggers : contacts;
        std::vector<PairRecord> dropped;
        for (auto it = table.begin(); it != table.end();) {
            if (it->first.first == id || it->first.second == id) {
                dropped.push_back(std::move(it->second));
                it = table.erase(it);
            } else {
                ++it;
            }
        }
        if (!sendExits) continue;
        for (const PairRecord& record : dropped) {
            bool otherUnloading = false;
            if (unloadingScene)
                for (const Ref<Collider>& side : {record.a, record.b})
                    if (side && side->GameObject().Scene() == unloadingScene) otherUnloading = true;
            if (otherUnloading) continue;
            if (trigger) SendTrigger(record, Phase::Exit);
            else SendContact(record, Phase::Exit);
        }
    }
}

std::uint16_t State::ContactCallback(Phase phase) {
    switch (phase) {
        case Phase::Enter: return Component::CollisionEnterCall;
        case Phase::Stay: return Component::CollisionStayCall;
        default: return Component::CollisionExitCall;
    }
}

std::uint16_t State::TriggerCallback(Phase phase) {
    switch (phase) {
        case Phase::Enter: return Component::TriggerEnterCall;
        case Phase::Stay: return Component::TriggerStayCall;
        default: return Component::TriggerExitCall;
    }
}

void State::SendContact(const PairRecord& record, Phase phase) {
    for (int side = 0; side < 2; ++side) {
        const Ref<Collider>& self = side == 0 ? record.a : record.b;
        const Ref<Collider>& other = side == 0 ? record.b : record.a;
        if (!self || !other) return;
        Collision collision;
        collision.collider = other.Get();
        collision.gameObject = &other->GameObject();
        collision.transform = &other->Transform();
        collision.rigidbody = (side == 0 ? record.bodyB : record.bodyA).Get();
        for (const ContactSample& sample : record.points) {
            glm::vec3 normal = side == 0 ? sample.normalIntoA : -sample.normalIntoA;
            collision.contacts.push_back({sample.point, normal, self.Get(), other.Get(), sample.separation});
            collision.impulse += normal * sample.impulse;
        }
        glm::vec3 own = side == 0 ? record.velocityA : record.velocityB;
        glm::vec3 theirs = side == 0 ? record.velocityB : record.velocityA;
        collision.relativeVelocity = theirs - own;
        Deliver(self, other, side == 0 ? record.bodyA : record.bodyB, ContactCallback(phase), [&](Component& c) {
            switch (phase) {
                case Phase::Enter: c.OnCollisionEnter(collision); break;
                case Phase::Stay: c.OnCollisionStay(collision); break;
                case Phase::Exit: c.OnCollisionExit(collision); break;
            }
        });
    }
}

void State::SendTrigger(const PairRecord& record, Phase phase) {
    for (int side = 0; side < 2; ++side) {
        const Ref<Collider>& self = side == 0 ? record.a : record.b;
        const Ref<Collider>& other = side == 0 ? record.b : record.a;
        if (!self || !other) return;
        Deliver(self, other, side == 0 ? record.bodyA : record.bodyB, TriggerCallback(phase), [&](Component& c) {
            Collider& otherCollider = *other;
            switch (phase) {
                case Phase::Enter: c.OnTriggerEnter(otherCollider); break;
                case Phase::Stay: c.OnTriggerStay(otherCollider); break;
                case Phase::Exit: c.OnTriggerExit(otherCollider); break;
            }
        });
    }
}

}  // namespace Engine::PhysicsDetail
