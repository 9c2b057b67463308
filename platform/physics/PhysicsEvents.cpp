// Harvest of the contact and trigger pairs after a step, and their callbacks.

#include <exception>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsState.h"

namespace Engine::PhysicsDetail {

namespace {

// Calls the callback on every live component of the object and of the object that carries the body (when it
// is another one), even disabled ones; stops as soon as either collider of the pair is gone.
template <class Call>
void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, const Ref<Rigidbody>& selfBody, Call&& call) {
    std::vector<Ref<GameObject>> receivers;
    receivers.emplace_back(&self->GameObject());
    if (Rigidbody* body = selfBody.Get(); body && &body->GameObject() != &self->GameObject())
        receivers.emplace_back(&body->GameObject());
    for (auto& receiver : receivers) {
        GameObject* object = receiver.Get();
        if (!object) continue;
        std::vector<Ref<Component>> components;
        for (Component* c : object->Components()) components.emplace_back(c);
        for (auto& ref : components) {
            if (!self || !other) return;
            Component* component = ref.Get();
            if (!component) continue;
            try {
                call(*component);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        }
    }
}

struct TriggerTest final : btCollisionWorld::ContactResultCallback {
    TriggerTest(State& s, ColliderSlot& t, PairTable& table)
        : state(s), trigger(t), out(table), triggerBody(PhysicsWorld::OwnerBodyOf(t.collider->GameObject())) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        BodyEntry* entry = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!entry || entry == trigger.owner) return false;
        return (entry->layerBits & static_cast<int>(state.layerCollides[static_cast<std::size_t>(trigger.layer)])) != 0;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        if (point.getDistance() > 0.0f) return 0;
        bool triggerFirst = first->getCollisionObject() == trigger.owner->object.get();
        const btCollisionObjectWrapper* otherWrapper = triggerFirst ? second : first;
        BodyEntry* entry = EntryOf(otherWrapper->getCollisionObject());
        if (!entry) return 0;
        ColliderSlot* other = entry->SlotAt(triggerFirst ? secondIndex : firstIndex);
        if (!other || !other->ref) return 0;
        Rigidbody* otherBody = entry->rigidbody ? entry->rigidbody : PhysicsWorld::OwnerBodyOf(other->collider->GameObject());
        if (triggerBody && otherBody == triggerBody) return 0;
        if (!state.LayersCollide(trigger.layer, other->layer) || state.IsIgnored(*trigger.collider, *other->collider))
            return 0;
        PairKey key = KeyOf(*trigger.collider, *other->collider);
        if (out.count(key)) return 0;
        PairRecord& record = out[key];
        record.a = trigger.ref;
        record.b = other->ref;
        record.bodyA = triggerBody;
        record.bodyB = otherBody;
        return 0;
    }

    State& state;
    ColliderSlot& trigger;
    PairTable& out;
    Rigidbody* triggerBody;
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
        TriggerTest test(*this, slot, out);
        // Bullet's pair tests skip pairs where neither object is awake; a trigger sleeps like all static
        // objects, so it is woken for its own test to see sleeping bodies.
        btCollisionObject* object = slot.owner->object.get();
        object->forceActivationState(ACTIVE_TAG);
        dynamics->contactTest(object, test);
        object->forceActivationState(ISLAND_SLEEPING);
    }
}

void State::Dispatch(PairTable& active, PairTable&& current, bool trigger) {
    struct Event {
        PairKey key;
        PairRecord record;
        Phase phase;
    };
    std::vector<Event> events;
    for (auto& [key, record] : current) events.push_back({key, record, active.count(key) ? Phase::Stay : Phase::Enter});
    for (auto& [key, record] : active)
        if (!current.count(key)) events.push_back({key, record, Phase::Exit});
    active = std::move(current);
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
        Deliver(self, other, side == 0 ? record.bodyA : record.bodyB, [&](Component& c) {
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
        Deliver(self, other, side == 0 ? record.bodyA : record.bodyB, [&](Component& c) {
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
