/*
 * Schedules the flights with one timer and one active traffic. Update first settles whether the
 * player is in the zone, then waits for the timer and launches a ready traffic. That traffic holds
 * the slot until it reports its airplane gone, not merely at the end of its path, and the report
 * starts the timer for the next one. Leaving the zone clears both the timer and the slot.
 */
#include "special_vehicles/airplane/ai/AirTrafficManager.h"

#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/devtools/GizmoUtils.h"
#include "foundation/helpers/CollectionExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "player/PlayerModel.h"
#include "special_vehicles/airplane/ai/AirTraffic.h"
#include "special_vehicles/airplane/ai/FlybyAirTraffic.h"

namespace App::Vehicles::Airplane::AI {

void AirTrafficManager::OnCreate() {
    player = &ServiceLocator::GetPlayerModel();
    prefabs = ServiceLocator::Get<PrefabsManager>();
    for (AirTraffic* traffic : GetComponentsInChildren<AirTraffic>()) {
        traffic->Initalize([this](AirTraffic& finished) { OnTrafficFinished(finished); });
        // Only the fly-past is a fallback: it needs nothing free but the sky.
        auto& list = dynamic_cast<FlybyAirTraffic*>(traffic) ? fallbackTraffics : commonTraffics;
        list.emplace_back(traffic);
    }
}

void AirTrafficManager::Update() {
    // UpdateZone stands first in the condition because it must run during a flight too: it is what
    // ends the flight when the player leaves.
    if (!UpdateZone() || activeTraffic) return;
    if (!timer.Running()) timer.Run(startAfterZoneEnter.GetRandomValue());
    if (timer.Done()) RunTraffic();
}

bool AirTrafficManager::UpdateZone() {
    const Engine::Transform* playerTransform = player ? player->Transform() : nullptr;
    // The bounds are tested in offsets from the manager: with the manager at x = 100 and the
    // player at x = 130, the tested x is 30.
    const bool inside =
        playerTransform && activationBounds.Contains(playerTransform->Position() - Transform().Position());
    // Past this point the player has just crossed the border, so the clean-up below runs once per
    // exit, not on each frame outside.
    if (inside == inZone) return inZone;
    inZone = inside;
    if (!inZone) {
        // Stopped so that the next visit draws a fresh startAfterZoneEnter delay instead of
        // resuming an old one.
        timer.Stop();
        StopActiveTraffic();
    }
    return inZone;
}

void AirTrafficManager::RunTraffic() {
    AirTraffic* traffic = ChooseTraffic();
    if (!traffic) {
        // Nothing is free yet, so the search is repeated after the short interval rather than on
        // each frame.
        timer.Run(CHECK_AVAILABILITY_INTERVAL);
        return;
    }
    activeTraffic = traffic;
    // A traffic that cannot fly is dropped at once, so that the next one gets its turn instead of the zone
    // staying empty until the player leaves and comes back.
    if (!LaunchAirplane(*traffic)) {
        activeTraffic = nullptr;
        timer.Run(CHECK_AVAILABILITY_INTERVAL);
    }
}

AirTraffic* AirTrafficManager::ChooseTraffic() {
    if (AirTraffic* common = FirstReady(commonTraffics)) return common;
    return FirstReady(fallbackTraffics);
}

AirTraffic* AirTrafficManager::FirstReady(std::vector<Engine::Ref<AirTraffic>>& traffics) {
    // Shuffles the member list itself; taking the first ready entry afterwards makes the choice
    // random among the ready ones.
    CollectionExtensions::Shuffle(traffics);
    for (const Engine::Ref<AirTraffic>& traffic : traffics)
        if (traffic && traffic->IsReady()) return traffic.Get();
    return nullptr;
}

bool AirTrafficManager::LaunchAirplane(AirTraffic& traffic) {
    if (airplanes.empty()) {
        Engine::Debug::LogError("AirTrafficManager '{0}' has no airplanes to fly.", GameObject().Name());
        return false;
    }
    const std::string& id = airplanes[Engine::Random::Range(0, static_cast<int>(airplanes.size()))];
    const PrefabsManager::Prefab airplane = prefabs ? prefabs->GetVehicle(id) : nullptr;
    if (!airplane) {
        Engine::Debug::LogError("AirTrafficManager '{0}' found no airplane '{1}' in the catalogue.",
                                GameObject().Name(), id);
        return false;
    }
    return traffic.Run(*airplane);
}

// Reached from the traffic's own Update after its airplane is removed, so Stop needs no force
// here. Clearing the slot lets Update go on to the timer started below.
void AirTrafficManager::OnTrafficFinished(AirTraffic& traffic) {
    traffic.Stop(false);
    activeTraffic = nullptr;
    timer.Run(nextTrafficStart.GetRandomValue());
}

void AirTrafficManager::StopActiveTraffic() {
    if (!activeTraffic) return;
    // A forced stop does not call the finished callback, so the slot is cleared here and no
    // nextTrafficStart delay begins.
    activeTraffic->Stop(true);
    activeTraffic = nullptr;
}

void AirTrafficManager::OnDrawGizmos() const {
    GizmoUtils::DrawBounds(Transform(), activationBounds, {0.0f, 0.0f, 1.0f, 0.25f});
}

}  // namespace App::Vehicles::Airplane::AI
