/*
 * Moves the registered particle systems and then reports what they hit, in two separate passes per
 * frame. Advance emits, ages and moves, and Move leaves each contact in the system's lastEvents,
 * from which Deliver later works out whom to notify. Both passes run over their own lists, so a
 * handler that enables or disables a system doesn't disturb the loop.
 */
#include "platform/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Engine {

namespace {

// Keeps a bounced particle off the surface it hit.
constexpr float SurfaceOffset = 1e-3f;

}  // namespace

ParticleSimulation::ParticleSimulation(World&) {}

// Removing first keeps a system listed once even if it is added twice, which would otherwise step
// it twice per frame.
void ParticleSimulation::Add(ParticleSystem& system) {
    Remove(system);
    systems.emplace_back(&system);
}

// Handles whose system is gone are swept out on the same pass.
void ParticleSimulation::Remove(ParticleSystem& system) {
    std::erase_if(systems, [&](const Ref<ParticleSystem>& s) { return !s || s.Get() == &system; });
}

std::vector<ParticleSystem*> ParticleSimulation::Systems() const {
    std::vector<ParticleSystem*> live;
    for (const auto& s : systems)
        if (s) live.push_back(s.Get());
    return live;
}

void ParticleSimulation::EndOfFrame(float deltaTime) {
    std::vector<Ref<ParticleSystem>> stepped;
    for (ParticleSystem* s : Systems()) {
        if (s->paused) continue;
        // Contacts stay readable until the system's next step; a paused system keeps its old ones.
        s->lastEvents.clear();
        Advance(*s, deltaTime);
        stepped.emplace_back(s);
    }
    // Handlers may destroy or stop systems: deliver after every system has moved, through handles.
    for (auto& s : stepped)
        if (s && s->collision.sendCollisionMessages) Deliver(*s);
}

void ParticleSimulation::Advance(ParticleSystem& s, float dt) {
    if (s.playing && s.emitting) {
        s.time += dt;
        if (s.emission.enabled && s.emission.rateOverTime > 0.0f) {
            // The fraction carries over: at rate 10 and steps of 0.25 s, 2.5 are owed, 2 leave and
            // 0.5 remains, so the next step emits 3.
            s.emissionDebt += s.emission.rateOverTime * dt;
            int due = static_cast<int>(std::floor(s.emissionDebt));
            s.emissionDebt -= static_cast<float>(due);
            s.Emit(due);
        }
        if (s.time >= s.main.duration) {
            if (s.main.loop && s.main.duration > 0.0f) {
                // Keeps the overshoot, so a 5 s cycle at 5.25 s goes on from 0.25 s.
                s.time = std::fmod(s.time, s.main.duration);
            } else {
                s.time = s.main.duration;
                s.emitting = false;
            }
        }
    }
    // Particles emitted just above also age and move by the full step.
    for (Particle& p : s.particles) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime > 0.0f) Move(s, p, dt);
    }
    // Runs after all motion, so particles killed by collision lifetime loss go in the same step.
    std::erase_if(s.particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    // A finished single cycle still counts as playing until its last particle is gone.
    if (s.playing && !s.emitting && s.particles.empty()) s.playing = false;
}

void ParticleSimulation::Move(ParticleSystem& s, Particle& p, float dt) {
    bool local = s.main.simulationSpace == ParticleSimulationSpace::Local;
    glm::quat rotation = s.Transform().Rotation();
    glm::vec3 gravity = Physics::Gravity() * s.main.gravityModifier;
    // Gravity is a world vector, so local particles need it turned into their own space. Velocity
    // changes before position, so this step already feels it.
    p.velocity += (local ? glm::inverse(rotation) * gravity : gravity) * dt;
    glm::vec3 next = p.position + p.velocity * dt;
    if (!s.collision.enabled) {
        p.position = next;
        return;
    }
    glm::vec3 origin = s.Transform().Position();
    auto toWorld = [&](const glm::vec3& v) { return local ? origin + rotation * v : v; };
    glm::vec3 from = toWorld(p.position);
    glm::vec3 to = toWorld(next);
    glm::vec3 motion = to - from;
    float length = glm::length(motion);
    RaycastHit hit;
    // Reaching a surface exactly at the end of a step counts: the cast reaches a little further, since a
    // cast that ends on a face misses it and the next one, starting on it, would miss it too.
    if (!(length > 0.0f) || !Physics::Raycast(from, motion, hit, length + SurfaceOffset, s.collision.collidesWith,
                                               QueryTriggerInteraction::Ignore)) {
        p.position = next;
        return;
    }
    glm::vec3 worldVelocity = local ? rotation * p.velocity : p.velocity;
    // Records the velocity before the bounce, in world space.
    s.lastEvents.push_back({hit.point, hit.normal, worldVelocity, hit.collider});
    // With bounce 0.5, a velocity of (3,-4,0) on a level floor becomes (1.5,2,0). The rest of the
    // step's travel is dropped.
    glm::vec3 bounced = glm::reflect(worldVelocity, hit.normal) * s.collision.bounce;
    glm::vec3 rest = hit.point + hit.normal * SurfaceOffset;
    p.velocity = local ? glm::inverse(rotation) * bounced : bounced;
    p.position = local ? glm::inverse(rotation) * (rest - origin) : rest;
    // With a start lifetime of 5 and a loss of 0.5, each hit costs 2.5 s.
    p.remainingLifetime -= s.collision.lifetimeLoss * p.startLifetime;
}

// Gathers the distinct objects before calling anyone, because a handler may clear lastEvents. Ten
// particles on one wall make one exchange.
void ParticleSimulation::Deliver(ParticleSystem& s) {
    std::vector<Ref<Engine::GameObject>> hitObjects;
    for (const auto& e : s.lastEvents) {
        if (!e.collider) continue;
        Engine::GameObject* object = &e.collider->GameObject();
        if (std::none_of(hitObjects.begin(), hitObjects.end(), [&](auto& r) { return r.Get() == object; }))
            hitObjects.emplace_back(object);
    }
    Ref<Engine::GameObject> own(&s.GameObject());
    for (auto& hitObject : hitObjects) {
        if (!hitObject || !own) continue;
        for (Component* c : hitObject->Components())
            if (c->IsAlive()) c->OnParticleCollision(*own);
        // The handlers just called may have destroyed either object, so both are tested again.
        if (!hitObject || !own) continue;
        for (Component* c : own->Components())
            if (c->IsAlive()) c->OnParticleCollision(*hitObject);
    }
}

}  // namespace Engine
