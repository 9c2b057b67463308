#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace Engine {
class ParticleSystem;
class Template;
class WheelCollider;
}  // namespace Engine

namespace App::Vehicles {

// The skid of one wheel: tyre smoke at the contact point and a trail object laid under the wheel, which
// stays on the road for a while after the skid ends. Sits on the wheel's object, next to its collider.
class WheelEffects : public Engine::Behaviour {
public:
    static constexpr float TrailLifetime = 10.0f;
    static constexpr const char* DetachedTrailsName = "Skid Trails - Detached";

    std::shared_ptr<Engine::Template> SkidTrailPrefab;
    Engine::Ref<Engine::ParticleSystem> skidParticles;

    void Start() override;

    // Smoke at the tyre's contact point, and a new trail unless one is being laid.
    void EmitTyreSmoke();
    // Leaves the trail where it lies (it goes in TrailLifetime seconds) and stops the smoke.
    void EndSkidTrail();

    bool skidding() const { return isSkidding; }
    void setSkidding(bool value) { isSkidding = value; }
    Engine::Transform* SkidTrail() const { return m_SkidTrail.Get(); }
    // The scene's object that collects the finished trails, or none before the first wheel started.
    static Engine::Transform* DetachedTrailsParent() { return skidTrailsDetachedParent.Get(); }

private:
    void StartSkidTrail();
    Engine::WheelCollider* WheelCollider();

    bool isSkidding = false;
    Engine::Ref<Engine::Transform> m_SkidTrail;
    Engine::Ref<Engine::WheelCollider> m_WheelCollider;
    static inline Engine::Ref<Engine::Transform> skidTrailsDetachedParent;
};

}  // namespace App::Vehicles
