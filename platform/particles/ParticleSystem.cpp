/*
 * Holds the play state of a particle system and creates its particles, while ParticleSimulation
 * ages and moves them. The control methods apply the same change to each system that Targets
 * returns. Enabling registers the system for stepping, and disabling empties it and takes it off
 * again.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/physics/Collider.h"

namespace Engine {

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    auto all = GetComponentsInChildren<ParticleSystem>();
    // Puts this system in front if the search left it out, without listing it twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Targets(withChildren)) {
        if (s->paused) {
            // Resuming only lifts the pause, so cycle time and owed emission go on where they
            // were.
            s->paused = false;
            continue;
        }
        // A system that is stopped, or whose single cycle has ended, starts its cycle over.
        if (!s->IsEmitting()) {
            s->time = 0.0f;
            s->emissionDebt = 0.0f;
        }
        s->playing = true;
        s->emitting = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* s : Targets(withChildren)) {
        s->playing = false;
        s->emitting = false;
        // Lifting the pause lets the particles left behind move and die, since paused systems
        // aren't stepped.
        s->paused = false;
        s->time = 0.0f;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s->particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    // An idle, empty system is left alone: if paused, its next Play would merely lift the pause
    // and start nothing.
    for (ParticleSystem* s : Targets(withChildren))
        if (s->playing || !s->particles.empty()) s->paused = true;
}

// The play state is untouched, so an emitting system fills up again.
void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Targets(withChildren)) {
        s->particles.clear();
        s->lastEvents.clear();
    }
}

// Each particle is checked against the maximum, and those over it are dropped, not owed for later.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::ScaleFactor() const {
    // One uniform factor stands for all axes: a scale of (1,-3,2) gives 3.
    auto largest = [](const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); };
    switch (main.scalingMode) {
        case ParticleScalingMode::Hierarchy:
            return largest(Transform().LossyScale());
        case ParticleScalingMode::Local:
            return largest(Transform().LocalScale());
        case ParticleScalingMode::Shape:
        default:
            return 1.0f;
    }
}

void ParticleSystem::EmitOne() {
    if (ParticleCount() >= main.maxParticles) return;
    float scale = ScaleFactor();
    glm::vec3 offset(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    if (shape.enabled) {
        // Scale widens the disc and, below, the particle size, but not the speed.
        glm::vec2 disc = Random::InsideUnitCircle() * shape.radius * scale;
        offset = glm::vec3(disc, 0.0f);
        float tilt = glm::radians(Random::Range(0.0f, shape.angle));
        float around = Random::Range(0.0f, glm::two_pi<float>());
        // The direction has unit length: a tilt of 30 degrees with around at 0 gives about (0.5,
        // 0, 0.87).
        direction = glm::vec3(std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt));
    }
    Particle p;
    p.startLifetime = main.startLifetime;
    p.remainingLifetime = main.startLifetime;
    p.size = main.startSize * scale;
    p.color = main.startColor;
    p.position = offset;
    p.velocity = direction * main.startSpeed;
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        p.position = WorldPosition(p);
        p.velocity = Transform().Rotation() * p.velocity;
    }
    particles.push_back(p);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return particle.position;
    // Scale is left out here, as it is in ParticleSimulation::Move, so drawn and collided
    // positions of local particles agree.
    return Transform().Position() + Transform().Rotation() * particle.position;
}

int ParticleSystem::GetCollisionEvents(const Engine::GameObject& other, std::vector<ParticleCollisionEvent>& events) const {
    // Old contents of the caller's list are discarded, even when nothing matches.
    events.clear();
    for (const auto& e : lastEvents)
        if (e.collider && &e.collider->GameObject() == &other) events.push_back(e);
    return static_cast<int>(events.size());
}

void ParticleSystem::OnEnable() {
    World::Current().Module<ParticleSimulation>().Add(*this);
    // Runs on every enable, and for this system alone.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    // Stop clears particles but not contacts, so they are dropped separately.
    lastEvents.clear();
    World::Current().Module<ParticleSimulation>().Remove(*this);
}

}  // namespace Engine
