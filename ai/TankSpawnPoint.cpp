/*
 * Runs the cycle of a parked vehicle in timed checks: wait for the player, park, watch, then wait
 * again or switch off. The state lies in two members: spawn says that a vehicle was parked, and
 * tank turns null once it is gone, so spawn without a tank means a loss to be judged. Activate
 * starts a cycle and OnDisable reports its end.
 */
#include "ai/TankSpawnPoint.h"

#include <limits>
#include <utility>

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "special_vehicles/tank/DistantTankDestroyer.h"

namespace App::AI {

void TankSpawnPoint::OnCreate() {
    Player();
    GameObject().SetActive(false);
}

void TankSpawnPoint::OnDisable() {
    if (!reported) return;
    // Cleared before the event, so a listener that calls Activate again does not have its new flag
    // wiped.
    reported = false;
    OnDeactivate.Raise(this);
}

void TankSpawnPoint::Activate(std::shared_ptr<Engine::Template> vehicle) {
    spawn = false;
    tank = nullptr;
    lostDistant = false;
    prefab = std::move(vehicle);
    checkTimer.FakeDone(CheckInterval);
    reported = true;
    GameObject().SetActive(true);
    OnActivate.Raise(this);
}

bool TankSpawnPoint::Activated() const { return GameObject().ActiveSelf(); }

float TankSpawnPoint::GetPlayerDistance() {
    const Engine::Transform* target = Player();
    // Infinity fails the distance test in Check, so nothing is parked while there is no player.
    return target ? glm::distance(Position(), target->Position()) : std::numeric_limits<float>::infinity();
}

void TankSpawnPoint::SetLostDistant(const glm::vec3& currentPosition) {
    lostDistant = true;
    lostDistantPosition = currentPosition;
}

void TankSpawnPoint::Update() {
    if (!checkTimer.Done()) return;
    checkTimer.Run(CheckInterval);
    Check();
}

void TankSpawnPoint::Check() {
    if (spawn) {
        // The remover tells the point before the vehicle is gone at the end of that frame: a check in between
        // keeps what it was told.
        if (tank) return;
        // Removed far away while it still stood here: the player may come back for it.
        if (lostDistant && glm::distance(Position(), lostDistantPosition) <= RearmRadius) {
            // Removed 10 m from the point, the vehicle can be parked again from the next check on;
            // removed 20 m away, it ends the cycle.
            spawn = false;
        } else {
            lostDistant = false;
            GameObject().SetActive(false);
            return;
        }
    } else if (prefab && GetPlayerDistance() < CreationDistance) {
        Park(*Engine::Instantiate(*prefab, Position(), Transform().Rotation()));
    }
    // Forgets the removal once it is used, so it cannot be taken for the loss of the next vehicle.
    lostDistant = false;
}

void TankSpawnPoint::Park(Engine::GameObject& vehicle) {
    tank = &vehicle;
    spawn = true;
    if (auto* remover = vehicle.GetComponent<Vehicles::Tank::DistantTankDestroyer>()) remover->SetSpawnPoint(this);
}

Engine::Transform* TankSpawnPoint::Player() {
    if (!player)
        if (Engine::GameObject* found = Engine::FindWithTag(Tags::Player)) player = &found->Transform();
    return player.Get();
}

}  // namespace App::AI
