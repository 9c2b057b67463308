/*
 * Collects the character's drivers and action modules once on creation, then answers and stops by
 * asking each whether it runs. Vehicles come first, in the order of ModePriorityOrder, then the
 * on-foot modules in a fixed sequence, and the player controller decides only when nothing else
 * runs. Components may be absent, so each is checked for null before use.
 */
#include "player/CharacterModesHandler.h"

#include "combat/AdvancedFightController.h"
#include "combat/shooting/ShotController.h"
#include "combat/throwables/GrenadeThrowController.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "player/ClimbController.h"
#include "player/GlideController.h"
#include "player/PlayerController.h"
#include "player/RopeController.h"
#include "player/flight/FlyController.h"
#include "vehicles/AbstractVehicleDriver.h"

namespace App::Player {

namespace {
// A missing driver counts as not running.
bool Runs(const Vehicles::AbstractVehicleDriver* driver) { return driver && driver->Running(); }

void StopIfRunning(Vehicles::AbstractVehicleDriver* driver) {
    if (Runs(driver)) driver->Stop();
}
}  // namespace

void CharacterModesHandler::OnCreate() {
    const Engine::GameObject& go = GameObject();
    playerController = go.GetComponent<PlayerController>();
    vehicleDrivers.Find(go, &VehicleDriverEntry::modesLookup);
    advancedFightController = go.GetComponent<AdvancedFightController>();
    shotController = CustomKestruneExtensions::GetComponentSafe<Combat::ShotController>(go);
    grenadeThrowController = go.GetComponent<Combat::GrenadeThrowController>();
    glideController = go.GetComponent<GlideController>();
    climbController = go.GetComponent<ClimbController>();
    ropeController = go.GetComponent<RopeController>();
    flyController = go.GetComponent<FlyController>();
}

CharacterMode CharacterModesHandler::GetRunningMode() const {
    // The mech and airplane drivers run only while bound to a vehicle of their own kind, so a driver left bound
    // to another kind never passes for their mode.
    for (const VehicleDriverEntry& entry : ModePriorityOrder)
        if (Runs(vehicleDrivers.Of(entry.kind))) return entry.mode;
    // When several modules run at once, the first one asked gives the mode: shooting during a
    // glide reads as Gun, and either of them inside a running vehicle reads as that vehicle.
    // Moving a line here changes what callers see.
    if (advancedFightController && advancedFightController->Running()) return CharacterMode::AdvancedFight;
    if (shotController && shotController->Running()) return CharacterMode::Gun;
    if (grenadeThrowController && grenadeThrowController->Running()) return CharacterMode::Grenade;
    if (glideController && glideController->Running()) return CharacterMode::Glide;
    if (climbController && climbController->Running()) return CharacterMode::Climb;
    if (ropeController && ropeController->Running()) return CharacterMode::Rope;
    if (flyController && flyController->Running()) return CharacterMode::Fly;
    // A character without a player controller is never reported as Uncontrolled.
    if (!playerController) return CharacterMode::Default;
    return playerController->controlled ? CharacterMode::Default : CharacterMode::Uncontrolled;
}

// Stop is called only on modules that run, so idle ones get no needless stop. Afterwards
// GetRunningMode can still answer Glide or a vehicle whose table entry is not marked for stopping.
void CharacterModesHandler::TryStopAll() {
    for (const VehicleDriverEntry& entry : ModePriorityOrder)
        if (entry.stoppedByStopAll) StopIfRunning(vehicleDrivers.Of(entry.kind));
    if (advancedFightController && advancedFightController->Running()) advancedFightController->Stop();
    if (shotController && shotController->Running()) shotController->Stop();
    if (grenadeThrowController && grenadeThrowController->Running()) grenadeThrowController->Stop();
    if (climbController && climbController->Running()) climbController->Stop();
    if (ropeController && ropeController->Running()) ropeController->Stop();
    if (flyController && flyController->Running()) flyController->Stop();
}

}  // namespace App::Player
