#pragma once

#include <array>

#include "ai/AbstractAIScript.h"
#include "ai/modules/fight/FightAILevel.h"
#include "foundation/classification/VehicleType.h"
#include "foundation/helpers/DurationTimer.h"

namespace App {
class AdvancedFightController;
class AttackZone;
class HitHandler;
}  // namespace App
namespace App::Player {
class RagdollHelper;
}
namespace App::Vehicles {
class AbstractVehicleDriver;
class VehicleHandleSensor;
}  // namespace App::Vehicles

namespace App::AI {

class NavmeshWalker;

// Makes an NPC fight the player hand to hand with the melee system the player uses: it walks up to him,
// faces him and feeds its fight controller attack input in bursts between short pauses. When the player
// sits in a vehicle it goes to the door handle instead and pulls him out. It always fights the player,
// whoever its brain is after.
class FightAIModule : public AbstractAIScript {
public:
    static constexpr float MaxTurnSpeed = 300.0f;
    static constexpr float StandOverDistance = 2.0f;
    static constexpr float StreetVehicleDoorDelay = 0.4f;
    static constexpr float VehicleDoorDelay = 0.8f;
    static constexpr float ComboBurstMin = 2.5f;
    static constexpr float ComboBurstMax = 3.5f;

    FightAILevel FightLevel() const { return fightAILevel; }
    // Also sets the rhythm of the level.
    void SetFightAILevel(FightAILevel level);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The rhythm of the level.
    float PausedFrom() const { return pausedFrom; }
    float PausedTo() const { return pausedTo; }
    float NonPausedFrom() const { return nonPausedFrom; }
    float NonPausedTo() const { return nonPausedTo; }
    bool Pausing() const { return pauseTimer.Running(); }

private:
    // The vehicle kinds in the order the player's seat is looked for.
    static constexpr std::array<VehicleType, 5> SeatOrder{VehicleType::Bicycle, VehicleType::Skateboard,
                                                          VehicleType::Car, VehicleType::Bike, VehicleType::Gyroboard};

    void FindPlayer();
    void UpdateRhythm();
    void OnStartCombo();
    // The index in SeatOrder of the player's seated driver, or -1 on foot.
    int PlayerSeat() const;
    void PullOutOfVehicle(int seat);
    void FightOnFoot();
    void Follow(Engine::Transform& target);
    void TurnTowardPlayer();

    FightAILevel fightAILevel = FightAILevel::Lame;
    float pausedFrom = 0.6f, pausedTo = 0.9f, nonPausedFrom = 0.3f, nonPausedTo = 1.3f;
    DurationTimer pauseTimer, nonPauseTimer, openDoorsTimer;

    Engine::Ref<AdvancedFightController> advancedFightController;
    Engine::Ref<HitHandler> hitHandler;
    std::array<Engine::Ref<Vehicles::AbstractVehicleDriver>, SeatOrder.size()> drivers;
    Engine::Ref<AttackZone> attackZone;
    Engine::Ref<Vehicles::VehicleHandleSensor> vehicleHandleSensor;
    Engine::Ref<NavmeshWalker> walker;

    Engine::Ref<Engine::GameObject> player;
    std::array<Engine::Ref<Vehicles::AbstractVehicleDriver>, SeatOrder.size()> playerDrivers;
    Engine::Ref<Player::RagdollHelper> playerRagdollHelper;
    Engine::Ref<AdvancedFightController> playerFightController;
    Engine::Ref<HitHandler> playerHitHandler;
};

}  // namespace App::AI
