#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/guns/ProjectileImpactScheme.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace Engine {
class Collider;
struct Collision;
}  // namespace Engine

namespace App {
class WhoIsResult;
}

namespace App::AI {
class SmartPooler;
}

namespace App::Combat {

// The hit payload of a projectile: who is hurt, by how much and on whose account, and which impact effect
// shows where it hit.
class DamageBase : public Engine::Behaviour {
public:
    // Effect placed on activation.
    const std::shared_ptr<Engine::Template>& Effect() const { return effect; }
    void SetEffect(std::shared_ptr<Engine::Template> value) { effect = std::move(value); }
    // The aggressor of the damage; none damages without one.
    Engine::GameObject* Owner() const { return owner.Get(); }
    void SetOwner(Engine::GameObject* value) { owner = value; }
    int GetDamage() const { return damage; }
    void SetDamage(int value) { damage = value; }
    // The payload stays after activating and activates again.
    bool Cyclic() const { return cyclic; }
    void SetCyclic(bool value) { cyclic = value; }
    int CountInSec() const { return countInSec; }
    void SetCountInSec(int value) { countInSec = value; }
    // Handed over by the launcher; hits are not filtered by it.
    const std::vector<std::string>& TargetTag() const { return targetTag; }
    void SetTargetTag(std::vector<std::string> value) { targetTag = std::move(value); }
    // Objects with one of these tags are not damaged.
    const std::vector<std::string>& IgnoreTag() const { return ignoreTag; }
    void SetIgnoreTag(std::vector<std::string> value) { ignoreTag = std::move(value); }
    // The pool impact effects come from.
    AI::SmartPooler* SmartPooler() const { return smartPooler.Get(); }
    void SetSmartPooler(AI::SmartPooler* value);
    // Show hard-surface impact effects; blood shows regardless.
    bool EmitImpactParticles() const { return emitImpactParticles; }
    void SetEmitImpactParticles(bool value) { emitImpactParticles = value; }

    // False when the object carries one of the ignored tags.
    bool DoDamageCheck(const Engine::GameObject& object) const;

    using Prefab = std::shared_ptr<Engine::Template>;
    // The impact effect of a hit: without a scheme the payload's own, else the one for the surface the
    // classification found; none for a hard surface when impact particles are off.
    Prefab ResolveImpactPrefab(const Engine::Collider& collider, const Prefab& explosionPrefab,
                               const ProjectileImpactScheme* impactScheme, const WhoIsResult& whoIs) const;
    Prefab ResolveImpactPrefab(const Engine::Collision& collision, const Prefab& explosionPrefab,
                               const ProjectileImpactScheme* impactScheme) const;
    Prefab ResolveImpactPrefabRaw(const WhoIsResult& whoIs, const Prefab& explosionPrefab,
                                  const ProjectileImpactScheme* impactScheme) const;

private:
    std::shared_ptr<Engine::Template> effect;
    Engine::Ref<Engine::GameObject> owner;
    int damage = 20;
    bool cyclic = false;
    int countInSec = 0;
    std::vector<std::string> targetTag{"Enemy"};
    std::vector<std::string> ignoreTag;
    Engine::Ref<AI::SmartPooler> smartPooler;
    bool emitImpactParticles = true;
};

}  // namespace App::Combat
