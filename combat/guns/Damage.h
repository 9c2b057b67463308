#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/guns/DamageBase.h"
#include "foundation/classification/WhoIsUsedTransforms.h"

namespace App::Combat {

// The payload of a physical projectile: damage on contact or on a timer, optionally an explosion that hurts
// everything around. It is destroyed when it activates, unless it is cyclic.
class Damage : public DamageBase {
public:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    // Places the impact effect (when given), explodes when explosive, and ends the projectile unless cyclic.
    void Active(const std::shared_ptr<Engine::Template>& impactPrefab);
    // Full damage to every entity within the radius, once each.
    void ExplosionDamage();
    void NormalDamage(Engine::GameObject* hitObject);
    void Deactivate();

    const std::shared_ptr<ProjectileImpactScheme>& ImpactScheme() const { return impactScheme; }
    void SetImpactScheme(std::shared_ptr<ProjectileImpactScheme> value) { impactScheme = std::move(value); }
    bool Explosive() const { return explosive; }
    void SetExplosive(bool value) { explosive = value; }
    float ExplosionRadius() const { return explosionRadius; }
    void SetExplosionRadius(float value) { explosionRadius = value; }
    float ExplosionForce() const { return explosionForce; }
    void SetExplosionForce(float value) { explosionForce = value; }
    // Roots with one of these tags are pushed by the explosion force times the multiplier.
    void SetTagsForMultiplier(std::vector<std::string> value) { tagsForMultiplier = std::move(value); }
    void SetMultiplier(float value) { multiplier = value; }
    // Contacts activate it.
    bool HitedActive() const { return hitedActive; }
    void SetHitedActive(bool value) { hitedActive = value; }
    // Seconds after enabling at which it activates by itself.
    float TimeActive() const { return timeActive; }
    void SetTimeActive(float value) { timeActive = value; }
    float LastActivateTime() const { return lastActivateTime; }

private:
    // A cyclic payload waits a full period between activations; a one-shot one is gone after the first.
    bool DueAgain(float now) const;

    std::shared_ptr<ProjectileImpactScheme> impactScheme;
    bool explosive = false;
    float explosionRadius = 20.0f;
    float explosionForce = 1000.0f;
    std::vector<std::string> tagsForMultiplier;
    float multiplier = 5.0f;
    bool hitedActive = true;
    float timeActive = 0.0f;
    float timetemp = 0.0f;
    float lastActivateTime = -1.0f;
    bool activatedOnce = false;
    WhoIsUsedTransforms checkedCollisionTransforms;
};

}  // namespace App::Combat
