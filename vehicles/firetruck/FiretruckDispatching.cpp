/*
 * Offers, watches and ends one job at a time, polled from Update. orderTimer runs while the player
 * drives without a job; when it is done, OfferJob has a burning car placed and starts a mission
 * under missionKey. Finish only asks the mission manager to end that mission. The manager's
 * callback, OnMissionStopped, releases the car and clears targetFireManager, which lets Update
 * start the wait for the next job.
 */
#include "vehicles/firetruck/FiretruckDispatching.h"

#include <cmath>

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/fire/FireManager.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/missions/MissionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/parking/DestroyGameObject.h"
#include "vehicles/parking/VehicleSpawner.h"

namespace App::Vehicles::Firetruck {

// Rounded up to whole money: 210 m gives 42 x 0.8 = 33.6, so 34.
int FiretruckDispatching::RewardFor(float distance) {
    return static_cast<int>(std::ceil(distance / 5.0f * 0.8f));
}

// For 210 m the rounded part is ceil(1.26) = 2, so the job lasts 30 + 60 = 90 s.
float FiretruckDispatching::RemainTimeFor(float distance) {
    return 30.0f + 30.0f * std::ceil(distance / 100.0f * 0.6f);
}

void FiretruckDispatching::OnCreate() {
    vehicleModesHandler = CustomKestruneExtensions::GetComponentSafe<VehicleModesHandler>(*this);
}

// The services and the player are made after the city's vehicles, so they are looked up at the first frame.
void FiretruckDispatching::Start() {
    vehicleSpawner = ServiceLocator::Get<VehicleSpawner>();
    missionManager = ServiceLocator::Get<GUI::MissionManager>();
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player))
        playerHealth = CustomKestruneExtensions::GetComponentSafe<Health>(*player);
}

void FiretruckDispatching::Update() {
    // Comes before the mode check because a job goes on while the player is out of the truck, and
    // can fail there.
    if (isTargeted && !JobStillValid()) Finish(false);
    if (!vehicleModesHandler || vehicleModesHandler->Mode() != VehicleMode::Player) {
        // Leaving the truck drops the wait, so it starts again from the full 4 s when he returns.
        orderTimer.Stop();
        return;
    }
    if (orderTimer.Done()) OfferJob();
    if (!orderTimer.Running() && !targetFireManager) orderTimer.Run(OrderInterval);
    // This lies behind the mode check: a fire that goes out while the player is on foot pays once
    // he drives again, if the job is still valid then.
    if (targetFireManager && !targetFireManager->IsInFire()) Finish(true);
}

bool FiretruckDispatching::JobStillValid() const {
    if (!targetFireManager || !playerHealth || playerHealth->Dead()) return false;
    const glm::vec3 player = playerHealth->Transform().Position();
    // Measured to the truck, not to the fire, so the burning car may be hundreds of metres off.
    if (glm::distance(player, Transform().Position()) > MaxPlayerDistance) return false;
    return missionManager && missionManager->CompareMission(missionKey);
}

void FiretruckDispatching::OfferJob() {
    // Without a mission to hold it, a burning car would be kept from despawning for good: none is placed.
    Engine::GameObject* car = vehicleSpawner && missionManager
                                  ? vehicleSpawner->SpawnCarInFire(Transform().Position(), minimalFireDistance)
                                  : nullptr;
    auto* fire = car ? CustomKestruneExtensions::GetComponentSafe<FireManager>(*car) : nullptr;
    if (!fire) {
        // Nothing burning could be placed, so the next attempt waits another 4 s instead of
        // running every frame.
        orderTimer.Run(OrderInterval);
        return;
    }
    isTargeted = true;
    orderTimer.Stop();
    // Set before StartMission so that the callback, whenever it comes, finds the car it has to
    // release.
    targetFireManager = fire;
    // The mission service may outlive this truck: the callback reaches it only while it exists.
    const Engine::Ref<FiretruckDispatching> self(this);
    missionKey = missionManager->StartMission(LocalizationManager::Instance().GetText(JobTextId), [self] {
        if (self) self->OnMissionStopped();
    });
    const glm::vec3 at = car->Transform().Position();
    missionManager->SetMapTarget(missionKey, at, GUI::TargetCursorType::Fire);
    // Straight-line distance at the moment of the offer; reward and time stay fixed however the
    // truck then drives.
    const float distance = glm::distance(Transform().Position(), at);
    missionManager->SetRewards(missionKey, RewardFor(distance));
    missionManager->SetRemainTime(missionKey, RemainTimeFor(distance));
}

// Also runs with no job open, when missionKey is -1 or left from an earlier job, and relies on the
// manager ignoring such a key.
void FiretruckDispatching::OnDisable() { Finish(false); }

void FiretruckDispatching::Finish(bool success) {
    if (missionManager) missionManager->FinishMission(missionKey, success);
    isTargeted = false;
}

// Whatever ended the job, its car goes back to distance despawning.
void FiretruckDispatching::OnMissionStopped() {
    // Empty if the car itself is gone or the job was already released, so a repeated call does
    // nothing.
    if (!targetFireManager) return;
    if (auto* despawner = targetFireManager->GetComponent<DestroyGameObject>()) despawner->SetEnabled(true);
    targetFireManager = nullptr;
}

}  // namespace App::Vehicles::Firetruck
