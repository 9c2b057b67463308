#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/particles/ParticleTypes.h"

namespace Engine {

// A CPU particle system. While playing it emits at its rate and cycles over its duration (once, or looping);
// particles move with their velocity under the scaled gravity, collide when collision is on, and die at the
// end of their lifetime. The world's ParticleSimulation steps it at the end of every frame on game time.
// Play, Stop, Pause and Clear act on the active systems below it too unless told otherwise.
class ParticleSystem final : public Component {
public:
    ParticleMainModule& Main() { return main; }
    const ParticleMainModule& Main() const { return main; }
    ParticleEmissionModule& Emission() { return emission; }
    ParticleShapeModule& Shape() { return shape; }
    ParticleCollisionModule& CollisionSettings() { return collision; }
    const ParticleCollisionModule& CollisionSettings() const { return collision; }

    // Starts (from the beginning of the cycle when it is not emitting) or resumes after a pause.
    void Play(bool withChildren = true);
    // Stops emitting; the live particles play out unless told to clear.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits particles now, playing or not (up to the maximum).
    void Emit(int count);

    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    bool IsEmitting() const { return playing && emitting && !paused; }
    // Not playing, not paused and no particle left.
    bool IsStopped() const { return !playing && !paused && particles.empty(); }
    bool IsAlive() const { return IsEmitting() || !particles.empty(); }
    // Seconds into the current cycle.
    float Time() const { return time; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // Particle positions in world space.
    glm::vec3 WorldPosition(const Particle& particle) const;

    // The contacts of the last step with colliders of the given object; returns their number.
    int GetCollisionEvents(const Engine::GameObject& other, std::vector<ParticleCollisionEvent>& events) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSimulation;
    std::vector<ParticleSystem*> Targets(bool withChildren);
    float ScaleFactor() const;
    void EmitOne();

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleCollisionModule collision;

    std::vector<Particle> particles;
    std::vector<ParticleCollisionEvent> lastEvents;
    float time = 0.0f;
    float emissionDebt = 0.0f;
    bool playing = false;
    bool emitting = false;
    bool paused = false;
};

}  // namespace Engine
