#pragma once

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/Tags.h"

namespace Engine {

class Collider;

// Where live particles are kept: moving with the system's transform, or left where they were emitted.
enum class ParticleSimulationSpace { Local, World };
// Which scale sizes and the emission shape take: the whole hierarchy's, the system's own, or none.
enum class ParticleScalingMode { Hierarchy, Local, Shape };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float startLifetime = 0.0f;
    float remainingLifetime = 0.0f;
    float size = 1.0f;
    glm::vec4 color{1.0f};
};

// Settings every particle starts from, and the system's cycle.
struct ParticleMainModule {
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    // Times the world's gravity.
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleScalingMode scalingMode = ParticleScalingMode::Local;
    bool playOnAwake = true;
};

struct ParticleEmissionModule {
    bool enabled = true;
    // Particles per second of game time while the system plays.
    float rateOverTime = 10.0f;
};

// A cone along the transform's forward axis: particles leave a disc of the given radius at up to the given
// angle (degrees) from the axis.
struct ParticleShapeModule {
    bool enabled = true;
    float angle = 0.0f;
    float radius = 0.0f;
};

// Collision of every particle with the physics world along its motion in each step.
struct ParticleCollisionModule {
    bool enabled = false;
    int collidesWith = LayerMask::Everything;
    // Share of the speed kept, reflected off the surface.
    float bounce = 0.0f;
    // Share of the start lifetime a particle loses per collision: 1 kills it.
    float lifetimeLoss = 0.0f;
    // Tell the system's object and the hit object (OnParticleCollision).
    bool sendCollisionMessages = false;
};

// One contact of one particle with a collider in the last step.
struct ParticleCollisionEvent {
    glm::vec3 intersection{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 velocity{0.0f};
    Ref<Engine::Collider> collider;
};

}  // namespace Engine
