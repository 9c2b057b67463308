/*
 * Builds the lists of kinds that classification walks in order. Each mask stores pointers into the
 * given WhoIsEntities, and its order is the priority when an object fits several kinds. Some masks
 * are joined from the basic groups, others are listed directly.
 */
#include "foundation/classification/WhoIsMasks.h"

#include <initializer_list>

namespace App {

namespace {
WhoIsMask Concat(std::initializer_list<const WhoIsMask*> parts) {
    WhoIsMask merged;
    for (const WhoIsMask* part : parts) merged.insert(merged.end(), part->begin(), part->end());
    return merged;
}
}  // namespace

WhoIsMasks::WhoIsMasks(const WhoIsEntities& e)
    : allVehicles{&e.Vehicle(), &e.Bicycle(), &e.Gyroboard(), &e.Skateboard()},
      allHumans{&e.Player(), &e.Enemy()},
      allRagdollableHumans{&e.RagdollablePlayer(), &e.RagdollableEnemy()},
      allAnimals{&e.Dog()},
      allStreetVehicles{&e.Bicycle(), &e.Gyroboard(), &e.Skateboard()} {
    const WhoIsMask lastOfBullet{&e.RagdollPart(), &e.Lamp(), &e.FallenVehiclePart()};
    // The plain human kinds are used here, so a ragdoll part below an enemy answers as
    // RagdollPart; with the ragdollable kinds of firetruckWater it answers as the enemy.
    bulletImpactResolving = Concat({&allHumans, &allVehicles, &allAnimals, &lastOfBullet});
    firetruckWater = Concat({&allRagdollableHumans, &allVehicles});
    molotovExplosion = Concat({&allRagdollableHumans, &allVehicles});
    flamethrower = Concat({&allRagdollableHumans, &allVehicles});
    garageInterior = {&e.Vehicle(), &e.Player()};
    aiScanner = {&e.Vehicle(), &e.Bicycle(), &e.Gyroboard(), &e.Skateboard(), &e.Player(), &e.Dog()};
    pullableByRope = {&e.Vehicle(), &e.Bicycle(), &e.Gyroboard(), &e.Skateboard(), &e.RagdollableEnemy()};
    // A ragdoll part counts below an enemy but not below the player, whose plain kind has no child
    // tag.
    aiCarBoxSensor = {&e.Vehicle(), &e.Bicycle(), &e.Gyroboard(), &e.Skateboard(), &e.RagdollableEnemy(), &e.Player()};
}

}  // namespace App
