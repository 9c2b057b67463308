#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "combat/guns/DamageBase.h"

namespace Engine {
class LineRenderer;
struct RaycastHit;
}  // namespace Engine

namespace App::AI {
class Poolable;
}

namespace App::Combat {

// The hit-scan bullet: one ray from the muzzle per activation, which hurts what it hits, places the impact
// effect of the surface and stretches the trail to where it ended.
class RayShoot : public DamageBase {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Casts the ray now unless this activation already did.
    void ForceUpdate();

    int GetRange() const { return range; }
    void SetRange(int value) { range = value; }
    // Where the last ray ended.
    const glm::vec3& AimPoint() const { return aimPoint; }
    // Impact effect used without a scheme, and on a miss.
    const std::shared_ptr<Engine::Template>& Explosion() const { return explosion; }
    void SetExplosion(std::shared_ptr<Engine::Template> value) { explosion = std::move(value); }
    const std::shared_ptr<ProjectileImpactScheme>& ImpactScheme() const { return impactScheme; }
    void SetImpactScheme(std::shared_ptr<ProjectileImpactScheme> value) { impactScheme = std::move(value); }
    // Seconds before the instance goes back to its pool.
    float LifeTime() const { return lifeTime; }
    void SetLifeTime(float value) { lifeTime = value; }
    void SetTrail(Engine::LineRenderer* value);

private:
    void Cast();
    void Hit(const Engine::RaycastHit& hit, Engine::GameObject*& impact);
    void ReleaseAfterLifeTime();

    int range = 10000;
    glm::vec3 aimPoint{0.0f};
    std::shared_ptr<Engine::Template> explosion;
    std::shared_ptr<ProjectileImpactScheme> impactScheme;
    float lifeTime = 1.0f;
    Engine::Ref<Engine::LineRenderer> trail;
    Engine::Ref<AI::Poolable> poolable;
    // The pool handle was looked up: only the first cast of an instance schedules its return.
    bool released = false;
    bool firstUpdate = true;
};

}  // namespace App::Combat
