/*
 * Owns one definition for each entity kind and lends them out by const reference. Kinds are told
 * apart by address and the masks keep pointers to these members, so the object must outlive the
 * masks built from it. Some kinds share a root tag and differ only in the collider tags they
 * accept.
 */
#pragma once

#include "foundation/classification/WhoIsItemDefinition.h"

namespace App {

// The entity kinds that classification knows.
class WhoIsEntities {
public:
    WhoIsEntities();
    // A copy would hold kinds at other addresses, which would equal none of the pointers in
    // existing masks.
    WhoIsEntities(const WhoIsEntities&) = delete;
    WhoIsEntities& operator=(const WhoIsEntities&) = delete;

    const WhoIsItemDefinition& Player() const { return player; }
    const WhoIsItemDefinition& Enemy() const { return enemy; }
    // Shares its root tag with Player, but also answers for ragdoll parts below it.
    const WhoIsItemDefinition& RagdollablePlayer() const { return ragdollablePlayer; }
    const WhoIsItemDefinition& RagdollableEnemy() const { return ragdollableEnemy; }
    const WhoIsItemDefinition& RagdollPart() const { return ragdollPart; }
    const WhoIsItemDefinition& Vehicle() const { return vehicle; }
    const WhoIsItemDefinition& FallenVehiclePart() const { return fallenVehiclePart; }
    const WhoIsItemDefinition& Gyroboard() const { return gyroboard; }
    const WhoIsItemDefinition& Bicycle() const { return bicycle; }
    const WhoIsItemDefinition& Skateboard() const { return skateboard; }
    const WhoIsItemDefinition& Lamp() const { return lamp; }
    const WhoIsItemDefinition& Dog() const { return dog; }

private:
    WhoIsItemDefinition player;
    WhoIsItemDefinition enemy;
    WhoIsItemDefinition ragdollablePlayer;
    WhoIsItemDefinition ragdollableEnemy;
    WhoIsItemDefinition ragdollPart;
    WhoIsItemDefinition vehicle;
    WhoIsItemDefinition fallenVehiclePart;
    WhoIsItemDefinition gyroboard;
    WhoIsItemDefinition bicycle;
    WhoIsItemDefinition skateboard;
    WhoIsItemDefinition lamp;
    WhoIsItemDefinition dog;
};

}  // namespace App
