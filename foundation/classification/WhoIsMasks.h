/*
 * Keeps one ready list of kinds per use, filled at construction from a single WhoIsEntities and
 * read afterwards through const getters. The lists hold plain pointers and own nothing, so the
 * kinds they point at must outlive this object. WhoIsResult compares those pointers by address, so
 * an equal copy of a kind would not match.
 */
#pragma once

#include <vector>

#include "foundation/classification/WhoIsEntities.h"

namespace App {

// An ordered list of kinds that one use accepts; the first kind that matches wins.
using WhoIsMask = std::vector<const WhoIsItemDefinition*>;

// The masks of the game's uses, built once from the kinds.
class WhoIsMasks {
public:
    explicit WhoIsMasks(const WhoIsEntities& entities);
    // With copying deleted there is no implicit move either, so the lists stay in the object whose
    // getters handed out references to them.
    WhoIsMasks(const WhoIsMasks&) = delete;
    WhoIsMasks& operator=(const WhoIsMasks&) = delete;

    // The getters return references to the members, not copies; a caller may keep one only while
    // this object lives.
    const WhoIsMask& AllVehicles() const { return allVehicles; }
    const WhoIsMask& AllHumans() const { return allHumans; }
    const WhoIsMask& AllRagdollableHumans() const { return allRagdollableHumans; }
    const WhoIsMask& AllAnimals() const { return allAnimals; }
    const WhoIsMask& AllStreetVehicles() const { return allStreetVehicles; }
    const WhoIsMask& BulletImpactResolving() const { return bulletImpactResolving; }
    const WhoIsMask& FiretruckWater() const { return firetruckWater; }
    const WhoIsMask& MolotovExplosion() const { return molotovExplosion; }
    const WhoIsMask& Flamethrower() const { return flamethrower; }
    const WhoIsMask& GarageInterior() const { return garageInterior; }
    const WhoIsMask& AIScanner() const { return aiScanner; }
    const WhoIsMask& PullableByRope() const { return pullableByRope; }
    const WhoIsMask& AICarBoxSensor() const { return aiCarBoxSensor; }

private:
    WhoIsMask allVehicles;
    WhoIsMask allHumans;
    WhoIsMask allRagdollableHumans;
    WhoIsMask allAnimals;
    WhoIsMask allStreetVehicles;
    WhoIsMask bulletImpactResolving;
    WhoIsMask firetruckWater;
    WhoIsMask molotovExplosion;
    WhoIsMask flamethrower;
    WhoIsMask garageInterior;
    WhoIsMask aiScanner;
    WhoIsMask pullableByRope;
    WhoIsMask aiCarBoxSensor;
};

}  // namespace App
