/*
 * Decides whom a payload may hurt and which impact effect a hit shows. Both ResolveImpactPrefab
 * overloads lead to ResolveImpactPrefabRaw: one passes on a classification the caller already has,
 * the other classifies the collision first.
 */
#include "combat/guns/DamageBase.h"

#include <algorithm>

#include "ai/SmartPooler.h"
#include "foundation/classification/WhoIs.h"
#include "platform/core/GameObject.h"

namespace App::Combat {

void DamageBase::SetSmartPooler(AI::SmartPooler* value) { smartPooler = value; }

bool DamageBase::DoDamageCheck(const Engine::GameObject& object) const {
    // Tags must match exactly, and an empty ignore list lets every object through.
    return std::none_of(ignoreTag.begin(), ignoreTag.end(),
                        [&](const std::string& tag) { return object.Tag() == tag; });
}

DamageBase::Prefab DamageBase::ResolveImpactPrefab(const Engine::Collider&, const Prefab& explosionPrefab,
                                                   const ProjectileImpactScheme* impactScheme,
                                                   const WhoIsResult& whoIs) const {
    return ResolveImpactPrefabRaw(whoIs, explosionPrefab, impactScheme);
}

DamageBase::Prefab DamageBase::ResolveImpactPrefab(const Engine::Collision& collision, const Prefab& explosionPrefab,
                                                   const ProjectileImpactScheme* impactScheme) const {
    // The raw version checks this too, but checking here saves classifying the collision when
    // there is no scheme to choose from.
    if (!impactScheme) return explosionPrefab;
    return ResolveImpactPrefabRaw(WhoIs::ResolveCollision(collision, WhoIs::Masks().BulletImpactResolving()),
                                  explosionPrefab, impactScheme);
}

DamageBase::Prefab DamageBase::ResolveImpactPrefabRaw(const WhoIsResult& whoIs, const Prefab& explosionPrefab,
                                                      const ProjectileImpactScheme* impactScheme) const {
    if (!impactScheme) return explosionPrefab;
    const WhoIsEntities& kinds = WhoIs::Entities();
    const WhoIsMasks& masks = WhoIs::Masks();
    // The order matters: flesh is tested before the particle switch, so turning particles off
    // leaves blood alone. The null returned below makes Damage::Active place no effect. Whatever
    // matches neither group counts as concrete.
    if (whoIs.Compare(masks.AllHumans()) || whoIs.Compare(kinds.RagdollPart()) || whoIs.Compare(kinds.Dog()))
        return impactScheme->bloodImpactPrefab;
    if (!emitImpactParticles) return nullptr;
    if (whoIs.Compare(masks.AllVehicles()) || whoIs.Compare(kinds.Lamp()) || whoIs.Compare(kinds.FallenVehiclePart()))
        return impactScheme->metalImpactPrefab;
    return impactScheme->concreteImpactPrefab;
}

}  // namespace App::Combat
