/*
 * Makes an NPC chase the player and hit him, or pull him out when he sits in a vehicle. A frame
 * first advances the alternation of bursts and pauses, then looks for the player's seat and takes
 * one of two branches. The NPC's and the player's drivers lie in arrays of the same order, so one
 * seat index picks the matching pair. The branches share the walker, and a combo reported by the
 * fight controller feeds back into the rhythm by lengthening the burst.
 */
#include "ai/modules/fight/FightAIModule.h"

#include "ai/NavmeshWalker.h"
#include "combat/AdvancedFightController.h"
#include "combat/HitHandler.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/physics/AttackZone.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "player/RagdollHelper.h"
#include "player/VehicleDrivers.h"
#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleHandleSensor.h"

namespace App::AI {

namespace {

// Bounds in seconds, from which the length of a pause and of a burst is drawn at random.
struct Rhythm {
    float pausedFrom, pausedTo, nonPausedFrom, nonPausedTo;
};

Rhythm RhythmOf(FightAILevel level) {
    switch (level) {
    case FightAILevel::Gangster: return {0.15f, 0.3f, 1.5f, 3.0f};
    case FightAILevel::Lame: break;
    }
    // Also the answer for a value outside the enum. A lame NPC rests 0.6 to 0.9 s between bursts
    // of 0.3 to 1.3 s, while a gangster rests 0.3 s at most and keeps hitting for at least 1.5 s.
    return {0.6f, 0.9f, 0.3f, 1.3f};
}

// For these kinds the wait before the player is pulled off is 0.4 s instead of 0.8 s.
bool IsStreetVehicle(VehicleType type) {
    return type == VehicleType::Bicycle || type == VehicleType::Gyroboard || type == VehicleType::Skateboard;
}

}  // namespace

void FightAIModule::OnCreate() {
    const Engine::GameObject& root = ComponentsRoot().GameObject();
    advancedFightController = CustomKestruneExtensions::GetComponentSafe<AdvancedFightController>(root);
    hitHandler = CustomKestruneExtensions::GetComponentSafe<HitHandler>(root);
    // Slot i belongs to the kind SeatOrder[i], as it does in playerDrivers; PullOutOfVehicle uses
    // one index for both, so the two must be filled in the same order.
    for (std::size_t i = 0; i < SeatOrder.size(); ++i)
        drivers[i] = Player::VehicleDrivers::FindOn(root, SeatOrder[i], Player::DriverLookup::Logged);
    attackZone = CustomKestruneExtensions::GetComponentInChildrenSafe<AttackZone>(root);
    vehicleHandleSensor = CustomKestruneExtensions::GetComponentSafe<Vehicles::VehicleHandleSensor>(root);
    walker = CustomKestruneExtensions::GetComponentSafe<NavmeshWalker>(*this);
}

// At the first fight, not at creation: the city's people are made before the player.
void FightAIModule::FindPlayer() {
    // A player once found is kept; a failed lookup is tried again at the next enable.
    if (player) return;
    player = ServiceLocator::GetGameObject(Tags::Player);
    if (!player) return;
    for (std::size_t i = 0; i < SeatOrder.size(); ++i)
        playerDrivers[i] = Player::VehicleDrivers::FindOn(*player, SeatOrder[i], Player::DriverLookup::Optional);
    playerRagdollHelper = player->GetComponent<Player::RagdollHelper>();
    playerFightController = player->GetComponent<AdvancedFightController>();
    playerHitHandler = player->GetComponent<HitHandler>();
}

// Timers already running keep their length, so a new level is felt from the next draw on. The
// fields start with the lame values, which makes the module usable without this call.
void FightAIModule::SetFightAILevel(FightAILevel level) {
    fightAILevel = level;
    const Rhythm rhythm = RhythmOf(level);
    pausedFrom = rhythm.pausedFrom;
    pausedTo = rhythm.pausedTo;
    nonPausedFrom = rhythm.nonPausedFrom;
    nonPausedTo = rhythm.nonPausedTo;
}

void FightAIModule::OnEnable() {
    FindPlayer();
    if (walker && player) walker->FollowTransform(this, &player->Transform(), NavmeshWalkerSpeed::Run, 0.0f);
    // The fight opens with a burst, so he may strike as soon as he is in reach.
    nonPauseTimer.Run(Engine::Random::Range(nonPausedFrom, nonPausedTo));
    // Paired with the removal in OnDisable; otherwise repeated enabling would pile up handlers for
    // the same combo.
    if (advancedFightController) advancedFightController->OnStartCombo.Add(this, [this] { OnStartCombo(); });
}

void FightAIModule::OnDisable() {
    if (walker) walker->Stop();
    if (advancedFightController) {
        advancedFightController->Stop();
        advancedFightController->OnStartCombo.RemoveOwner(this);
    }
    pauseTimer.Stop();
    nonPauseTimer.Stop();
}

// A combo that starts is let run: the burst is stretched past it and any pause dropped.
void FightAIModule::OnStartCombo() {
    nonPauseTimer.Run(Engine::Random::Range(ComboBurstMin, ComboBurstMax));
    pauseTimer.Stop();
}

void FightAIModule::Update() {
    if (!player || !advancedFightController || !walker) return;
    UpdateRhythm();
    const int seat = PlayerSeat();
    if (seat >= 0)
        PullOutOfVehicle(seat);
    else
        FightOnFoot();
}

// While the module is enabled one of the two timers is running and the other stopped. A burst of
// 1.0 s may be followed by a pause of 0.7 s, and then a newly drawn burst.
void FightAIModule::UpdateRhythm() {
    if (nonPauseTimer.Done()) {
        nonPauseTimer.Stop();
        pauseTimer.Run(Engine::Random::Range(pausedFrom, pausedTo));
    } else if (pauseTimer.Done()) {
        nonPauseTimer.Run(Engine::Random::Range(nonPausedFrom, nonPausedTo));
        pauseTimer.Stop();
    }
}

int FightAIModule::PlayerSeat() const {
    for (std::size_t i = 0; i < SeatOrder.size(); ++i)
        if (playerDrivers[i] && playerDrivers[i]->SittingInVehicle()) return static_cast<int>(i);
    return -1;
}

// The NPC uses its own driver of the player's kind to open the door and throw the player out, without
// getting in; it waits at the door a moment first, and never opens a vehicle that is still rolling.
void FightAIModule::PullOutOfVehicle(int seat) {
    Vehicles::AbstractVehicleDriver* driver = drivers[static_cast<std::size_t>(seat)].Get();
    // PlayerSeat has already checked the player's driver at this index, but the NPC's own driver
    // for the kind may be missing.
    Vehicles::VehicleComponents* vehicle = playerDrivers[static_cast<std::size_t>(seat)]->Vehicle();
    // Once the NPC's driver is at work nothing more is commanded, or Follow would set the walker
    // going again after the stop below.
    if (!driver || !vehicle || !vehicle->handleTrigger || driver->Running()) return;
    Engine::Transform& handle = *vehicle->handleTrigger;
    Follow(handle);
    if (vehicleHandleSensor && vehicleHandleSensor->GetTargetHandle() != &handle)
        vehicleHandleSensor->SetTargetHandle(&handle);
    if (!driver->Runnable(true) || !vehicle->OpenableVelocity()) {
        // An interrupted wait counts for nothing: if a car rolls off after 0.5 s at the door, the
        // full 0.8 s is due again when it can be opened.
        openDoorsTimer.Stop();
        return;
    }
    if (openDoorsTimer.Done()) {
        walker->Stop();
        // FightOnFoot starts the controller again when the player is in reach.
        advancedFightController->Stop();
        driver->Run(true, true, false);
        openDoorsTimer.Stop();
    } else if (!openDoorsTimer.Running()) {
        openDoorsTimer.Run(IsStreetVehicle(vehicle->type) ? StreetVehicleDoorDelay : VehicleDoorDelay);
    }
}

// No blows at a player who is down, about to fall, or locked in a special move.
void FightAIModule::FightOnFoot() {
    if (hitHandler && hitHandler->RunningKinematic()) return;
    // A player who got out by himself must not leave a half-spent wait behind for his next
    // vehicle.
    openDoorsTimer.Stop();
    const bool playerDown = playerRagdollHelper && playerRagdollHelper->Ragdolled();
    // Without an attack zone the player counts as out of reach, so the NPC follows him but does
    // not strike.
    const bool inReach = attackZone && attackZone->IsIn();
    // A pause holds back the blows alone; following and turning go on.
    const bool attack = !pauseTimer.Running() && inReach && !playerDown &&
                        !(playerHitHandler && playerHitHandler->WillRagdoll()) &&
                        !(playerFightController && playerFightController->RunningCustomMovement());
    if (inReach) {
        advancedFightController->Run();
        walker->Stop();
        if (!playerDown) TurnTowardPlayer();
    } else {
        Follow(player->Transform());
        const float distance = glm::distance(ComponentsRoot().Position(), player->Transform().Position());
        // The stop has to come after Follow, which could otherwise set him walking again in the
        // same frame.
        if (playerDown && distance < StandOverDistance) walker->Stop();
    }
    // Sent with false as well, so that the attack input ends when the burst does.
    advancedFightController->Control(attack, false, false);
}

void FightAIModule::Follow(Engine::Transform& target) {
    // Compares first, so a command is given when something else has replaced it or the target
    // changes, as from the door handle to the player.
    if (!walker->CompareCommand(this, NavmeshWalkerState::FollowTarget) || walker->TargetTransform() != &target)
        walker->FollowTransform(this, &target, NavmeshWalkerSpeed::Run, 0.0f);
}

void FightAIModule::TurnTowardPlayer() {
    Engine::Transform& root = ComponentsRoot();
    glm::vec3 toPlayer = player->Transform().Position() - root.Position();
    // Without the height he turns about the vertical axis only. A player straight above or below
    // then leaves no direction, and normalizing a zero vector would spoil the rotation.
    toPlayer.y = 0.0f;
    if (glm::length(toPlayer) < 1e-4f) return;
    const glm::quat facing = Engine::Mathf::LookRotation(glm::normalize(toPlayer));
    // Scaled by the frame time so the turning speed does not depend on the frame rate: at 300 per
    // second a frame of 0.02 s allows a step of 6.
    root.SetRotation(Engine::Mathf::RotateTowards(root.Rotation(), facing, MaxTurnSpeed * Engine::Time::DeltaTime()));
}

}  // namespace App::AI
