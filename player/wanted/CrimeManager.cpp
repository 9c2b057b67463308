#include "player/wanted/CrimeManager.h"

#include <algorithm>

#include "ai/AIMechSpawner.h"
#include "ai/AITankSpawner.h"
#include "ai/war/MechAIController.h"
#include "foundation/classification/Tags.h"
#include "foundation/scene/CameraSounds.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "player/RagdollInteractor.h"

namespace App::Player {

void CrimeManager::OnCreate() {
    panelsManager = ServiceLocator::Get<GUI::PanelsManager>();
    sounds = ServiceLocator::Get<Util::CameraSounds>();
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player))
        playerRagdollInteractor = player->GetComponent<RagdollInteractor>();
    vehicleSpawners = {ServiceLocator::Get<AI::AIMechSpawner>(), ServiceLocator::Get<AI::AITankSpawner>()};
    // Tied to this service: the handlers end with it.
    for (const Engine::Ref<AI::AIVehicleSpawner>& spawner : vehicleSpawners)
        if (spawner) spawner->Despawned.Add(this, [this](AI::AIController* vehicle) { OnVehicleDespawned(vehicle); });
}

void CrimeManager::Update() {
    criminalityValue = std::max(criminalityValue - decreaseCriminalitySpeed * Engine::Time::DeltaTime(), 0.0f);
    starCount = CountStars();
    if (FullStars() && !vehicleSpawnTimer.InProgress() && spawnedVehicles.empty()) SendWarVehicle();
    SoundAlarm();
}

void CrimeManager::MarkCrime(CrimeType type) {
    criminalityValue = std::min(criminalityValue + WeightOf(type), maxCrime);
}

float CrimeManager::WeightOf(CrimeType type) const {
    switch (type) {
    case CrimeType::KillPerson: return killPersonWeight;
    case CrimeType::PunchPerson: return punchPersonWeight;
    case CrimeType::ShotPerson: return shotPersonWeight;
    case CrimeType::HitPersonByVehicle: return hitPersonByVehicleWeight;
    case CrimeType::StealVehicle: return stealVehicleWeight;
    case CrimeType::KillPersonGanster: return killPersonGansterWeight;
    }
    return 0.0f;
}

// A value equal to a threshold already counts its star.
int CrimeManager::CountStars() const {
    const auto above = std::find_if(criminalityTresholds.begin(), criminalityTresholds.end(),
                                    [this](float threshold) { return threshold > criminalityValue; });
    return static_cast<int>(above - criminalityTresholds.begin());
}

void CrimeManager::SetBusted(bool value) {
    busted = value;
    if (playerRagdollInteractor) playerRagdollInteractor->standUpBlocked = value;
    // A scene without the Busted screen keeps its screens: asking for a missing panel would hide them all.
    if (value && panelsManager && panelsManager->HasPanel(GUI::PanelType::Busted))
        panelsManager->ShowPanel(GUI::PanelType::Busted);
}

void CrimeManager::ResetStates() {
    criminalityValue = 0.0f;
    starCount = 0;
    for (const Engine::Ref<AI::AIVehicleSpawner>& spawner : vehicleSpawners)
        if (spawner) spawner->DespawnAll();
}

// Either spawner with even odds; a missing spawner or one that finds no place sends nothing, and the
// attempt is made again after a short wait.
void CrimeManager::SendWarVehicle() {
    const Engine::Ref<AI::AIVehicleSpawner>& spawner =
        vehicleSpawners[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(vehicleSpawners.size())))];
    AI::AIController* vehicle = spawner ? spawner->SpawnRandomAI() : nullptr;
    if (!vehicle) {
        vehicleSpawnTimer.Run(SpawnRetryDelay);
        return;
    }
    vehicleSpawnTimer.Stop();
    spawnedVehicles.emplace_back(vehicle);
    lastSpawnedVehicle = vehicle;
}

// A mech that was just sent sounds the alarm in the same frame, then every 10 to 15 s while it hunts.
void CrimeManager::SoundAlarm() {
    const bool mechHunting = FullStars() && dynamic_cast<AI::MechAIController*>(lastSpawnedVehicle.Get());
    if (!mechHunting) {
        alarmTimer.Stop();
        return;
    }
    if (alarmTimer.Running() && !alarmTimer.Done()) return;
    alarmTimer.Run(Engine::Random::Range(MinAlarmInterval, MaxAlarmInterval));
    if (sounds) sounds->PlayOneShot(Alarm);
}

// The despawned vehicle's handle may already read as nothing: every entry that does is gone as well.
void CrimeManager::OnVehicleDespawned(AI::AIController* vehicle) {
    const auto gone = [vehicle](const Engine::Ref<AI::AIController>& own) { return !own || own.Get() == vehicle; };
    if (std::erase_if(spawnedVehicles, gone) == 0) return;
    vehicleSpawnTimer.Run(extraForcesSpawnInterval);
    if (gone(lastSpawnedVehicle)) lastSpawnedVehicle = nullptr;
}

}  // namespace App::Player
