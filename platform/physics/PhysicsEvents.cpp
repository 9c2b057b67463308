// Harvest of the contact and trigger pairs after a step, and their callbacks.

#include <exception>
#include <utility>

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
        object->VisitListeners(callback, [&](Component& component) {
            if (!self || !other) {
                pairGone = true;
                return false;
            }
            try {
                call(component);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
            return true;
        });
        if (pairGone) return;
    }
}

namespace {

// The overlaps of one trigger with one collision object the broadphase pairs it with, less its own body (a
// trigger does not report the colliders of the body it rides on) and the layers it ignores, go through the
// overlap test.
class TriggerOverlaps final {
public:
    TriggerOverlaps(State& s, ColliderSlot& t, PairTable& table)
        : state(s), trigger(t), out(table), triggerBody(t.attachedBody), pose(t.owner->object->getWorldTransform()) {}

    void With(const BodyEntry& entry) {
        if (&entry == trigger.owner) return;
        if (triggerBody && entry.AttachedBody() == triggerBody) return;
        if ((entry.layerBits & static_cast<int>(state.layerCollides[static_cast<std::size_t>(trigger.layer)])) == 0)
            return;
        const btTransform& entryPose = entry.object->getWorldTransform();
        if (!entry.compound) {
            Test(entry, *entry.single, *entry.single->shape, entryPose);
            return;
        }
        for (int i = 0; i < entry.compound->getNumChildShapes(); ++i)
            if (ColliderSlot* child = entry.SlotAt(i))
                Test(entry, *child, *entry.compound->getChildShape(i), entryPose * entry.compound->getChildTransform(i));
    }

private:
    void Test(const BodyEntry& entry, ColliderSlot& other, const btCollisionShape& shape, const btTransform& otherPose) {
        if (!other.ref) return;
        if (!state.LayersCollide(trigger.layer, other.layer) || state.IsIgnored(*trigger.collider, *other.collider))
            return;
        const PairKey key = KeyOf(*trigger.collider, *other.collider);
        if (out.count(key)) return;
        if (!ShapesOverlap(*trigger.shape, pose, shape, otherPose)) return;
        PairRecord& record = CarryOver(key);
        // Handles are set only where they differ: most pairs go on from step to step unchanged.
        if (record.a != trigger.ref) record.a = trigger.ref;
        if (record.b != other.ref) record.b = other.ref;
        if (record.bodyA != triggerBody) record.bodyA = triggerBody;
        if (Rigidbody* body = entry.AttachedBody(); record.bodyB != body) record.bodyB = body;
    }

    // The pair's record of the last step moved over whole (its node, handles and all) when the pair goes on,
    // marked as staying; a new one otherwise.
    PairRecord& CarryOver(const PairKey& key) {
        if (PairTable::node_type last = state.triggers.extract(key)) {
            last.mapped().stays = true;
            return out.insert(std::move(last)).position->second;
        }
        return out[key];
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
    // Triggers that ride on bodies have just been moved by the write-back. Placing them updates their pairs in
    // the broadphase, which keeps every pair of objects whose boxes overlap as they move (and drops the ones
    // that no longer do a few at a time), so a trigger at rest among objects at rest costs nothing to find.
    for (TransformWatch* watch : moved)
        for (ColliderSlot* slot : watch->slots)
            if (slot->trigger && slot->owner && slot->owner->inWorld) SyncSlot(*slot);
    const btBroadphasePairArray& pairs = dynamics->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* objectA = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        // Most pairs are bodies on the ground: the objects of triggers alone carry no contact response (Attach), so
        // those pairs are passed over without looking behind them.
        if (objectA->hasContactResponse() && objectB->hasContactResponse()) continue;
        BodyEntry* first = EntryOf(objectA);
        BodyEntry* second = EntryOf(objectB);
        if (!first || !second || (!first->IsTrigger() && !second->IsTrigger())) continue;
        // Of two triggers the one registered first tests first; the other tests only if that found nothing.
        if (second->IsTrigger() && (!first->IsTrigger() || second->single->index < first->single->index))
            std::swap(first, second);
        TriggerOverlaps(*this, *first->single, out).With(*second);
        if (second->IsTrigger()) TriggerOverlaps(*this, *second->single, out).With(*first);
    }
}

void State::Dispatch(PairTable& active, PairTable&& current, bool trigger) {
    // No record is copied: a current pair's is looked up in `active` at its turn, an ended pair's is read from
    // `previous`, which nothing else touches. Callbacks only take pairs out of `active` (DropPairsOf, which keeps
    // them alive until the end of the dispatch), never put one in, so a key still found there still holds the
    // record it was collected with.
    struct Event {
        PairKey key;
        const PairRecord* ended;  // the record of an exit
        Phase phase;
    };
    // Both tables are sorted by key: one walk through them together tells enters, stays and exits apart (pairs
    // the harvest carried over from the previous table are marked staying and are no longer there).
    PairTable previous = std::move(active);
    active = std::move(current);
    std::vector<Event> events;
    std::vector<Event> exits;
    events.reserve(active.size());
    auto old = previous.begin();
    // The previous pairs before `upTo` (all that are left, without it) are missing from the current table.
    const auto exitUpTo = [&](const PairKey* upTo) {
        for (; old != previous.end() && (!upTo || old->first < *upTo); ++old)
            exits.push_back({old->first, &old->second, Phase::Exit});
    };
    for (const auto& entry : active) {
        exitUpTo(&entry.first);
        const bool found = old != previous.end() && old->first == entry.first;
        if (found) ++old;
        events.push_back({entry.first, nullptr, found || entry.second.stays ? Phase::Stay : Phase::Enter});
    }
    exitUpTo(nullptr);
    events.insert(events.end(), exits.begin(), exits.end());
    dispatching = true;
    for (const Event& event : events) {
        const PairRecord* record = event.ended;
        if (!record) {
            // A callback earlier in the list may have taken one of the colliders out (its exit is sent then).
            const auto pair = active.find(event.key);
            if (pair == active.end()) continue;
            record = &pair->second;
        }
        if (trigger) SendTrigger(*record, event.phase);
        else if (!(event.phase == Phase::Stay && record->sleeping)) SendContact(*record, event.phase);
    }
    dispatching = false;
    droppedWhileDispatching.clear();
}

void State::DropPairsOf(const Collider& collider, bool sendExits) {
    int id = collider.InstanceId();
    for (bool trigger : {true, false}) {
        PairTable& table = trigger ? triggers : contacts;
        std::vector<PairTable::node_type> dropped;
        for (auto it = table.begin(); it != table.end();) {
            if (it->first.first == id || it->first.second == id) dropped.push_back(table.extract(it++));
            else ++it;
        }
        // Dispatch may be in the middle of delivering one of these records: they stay alive until it is done.
        const auto keepWhileDispatching = [&] {
            if (!dispatching) return;
            for (PairTable::node_type& node : dropped) droppedWhileDispatching.push_back(std::move(node));
        };
        if (!sendExits) {
            keepWhileDispatching();
            continue;
        }
        for (const PairTable::node_type& node : dropped) {
            const PairRecord& record = node.mapped();
            bool otherUnloading = false;
            if (unloadingScene)
                for (const Ref<Collider>& side : {record.a, record.b})
                    if (side && side->GameObject().Scene() == unloadingScene) otherUnloading = true;
            if (otherUnloading) continue;
            if (trigger) SendTrigger(record, Phase::Exit);
            else SendContact(record, Phase::Exit);
        }
        keepWhileDispatching();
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
