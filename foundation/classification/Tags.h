/*
 * Gives code one compile-time constant for each tag string, so that a misspelt constant fails to
 * compile instead of matching nothing at run time. WhoIsEntities builds its kinds from some of
 * these constants, pairing a root tag with a collider tag where the kind has one, and DeclareAll
 * hands the list to the engine. The quoted text is what gets compared with scene objects, so
 * changing it cuts off objects that carry the old spelling.
 */
#pragma once

#include <string_view>

namespace App {

// The tags that scene objects carry, as the scenes spell them.
class Tags {
public:
    static constexpr std::string_view Untagged = "Untagged";
    // Root tag of both the player kind and the ragdollable player kind.
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Enemy = "Enemy";
    static constexpr std::string_view Skeleton = "Skeleton";
    static constexpr std::string_view MainCamera = "MainCamera";
    static constexpr std::string_view UICamera = "UICamera";
    static constexpr std::string_view CrossHair = "CrossHair";
    static constexpr std::string_view VirtualTarget = "VirtualTarget";
    static constexpr std::string_view GunLoad = "GunLoad";
    static constexpr std::string_view Vehicle = "Vehicle";
    // A collider with this tag stands for its nearest ancestor tagged Vehicle.
    static constexpr std::string_view VehicleCollider = "VehicleCollider";
    static constexpr std::string_view FallenVehiclePart = "FallenVehiclePart";
    // When colliders are classified, a bicycle, gyroboard or skateboard is not recognised by a
    // collider on its root object; only the matching collider tag on a child leads to the root.
    static constexpr std::string_view Bicycle = "Bicycle";
    static constexpr std::string_view BicycleCollider = "BicycleCollider";
    static constexpr std::string_view Gyroboard = "Gyroboard";
    static constexpr std::string_view GyroboardCollider = "GyroboardCollider";
    static constexpr std::string_view Skateboard = "Skateboard";
    static constexpr std::string_view SkateboardCollider = "SkateboardCollider";
    static constexpr std::string_view HandleTrigger = "HandleTrigger";
    static constexpr std::string_view PassengerHandleTrigger = "PassengerHandleTrigger";
    static constexpr std::string_view HeliGroundCollider = "HeliGroundCollider";
    static constexpr std::string_view Money = "Money";
    static constexpr std::string_view HealBox = "HealBox";
    static constexpr std::string_view Armor = "Armor";
    // The text is lower case, unlike the constant's name.
    static constexpr std::string_view Coin = "coin";
    static constexpr std::string_view HospitalSpawnPosition = "HospitalSpawnPosition";
    static constexpr std::string_view PoliceSpawnPosition = "PoliceSpawnPosition";
    static constexpr std::string_view PlayerInitPosition = "PlayerInitPosition";
    static constexpr std::string_view GUI = "gui";
    static constexpr std::string_view MusicPlayer = "MusicPlayer";
    // Serves twice: as the root tag of a kind of its own, and as the child tag that leads from a
    // body part up to Player or Enemy.
    static constexpr std::string_view RagdollPart = "RagdollPart";
    static constexpr std::string_view Lamp = "Lamp";
    // Scene blasts: bodies that cry out, wreckage that sounds.
    static constexpr std::string_view Ragdolly = "ragdolly";
    static constexpr std::string_view Zniceny = "zniceny";
    static constexpr std::string_view Dumpster = "Dumpster";
    static constexpr std::string_view Dump = "Dump";
    static constexpr std::string_view ImpactSquashArea = "ImpactSquashArea";
    static constexpr std::string_view RoadSegment = "RoadSegment";
    static constexpr std::string_view VertRamp = "VertRamp";
    static constexpr std::string_view LoopRamp = "LoopRamp";
    static constexpr std::string_view Interaction = "Interaction";
    static constexpr std::string_view CollectableItem = "CollectableItem";
    static constexpr std::string_view Dog = "Dog";
    // A zone where the player cannot climb.
    static constexpr std::string_view NotClimb = "notClimb";

    // Declares every tag above in the engine's tag table, so that scenes may carry them and searches and
    // comparisons accept them. Declaring again is harmless.
    static void DeclareAll();
};

}  // namespace App
