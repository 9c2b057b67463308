/*
 * Passes the tag constants to the engine's tag table in a single call. The list is written by
 * hand, so a constant added to the header must be added here too.
 */
#include "foundation/classification/Tags.h"

#include "platform/core/Tags.h"

namespace App {

void Tags::DeclareAll() {
    Engine::TagTable::Declare({
        Untagged, Player, Enemy, Skeleton, MainCamera, UICamera, CrossHair, VirtualTarget, GunLoad,
        Vehicle, VehicleCollider, FallenVehiclePart, Bicycle, BicycleCollider, Gyroboard, GyroboardCollider,
        Skateboard, SkateboardCollider, HandleTrigger, PassengerHandleTrigger, HeliGroundCollider,
        Money, HealBox, Armor, Coin, HospitalSpawnPosition, PoliceSpawnPosition, PlayerInitPosition,
        GUI, MusicPlayer, RagdollPart, Lamp, Dumpster, Dump, ImpactSquashArea, RoadSegment, VertRamp,
        LoopRamp, Interaction, CollectableItem, Dog, Ragdolly, Zniceny, NotClimb,
    });
}

}  // namespace App
