/*
 * Keeps one mission at a time and tells callers apart by key. StartMission hands out a key, the
 * setters and FinishMission refuse any key but the current one, and Update fails the mission once
 * its countdown is done. Replacing and finishing a mission both run the stored callback.
 */
#include "vehicles/garbage/JobMissionAdapter.h"

#include <utility>

#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"

namespace App::Vehicles::Garbage {

int JobMissionAdapter::StartMission(const std::string& text, std::function<void()> afterStopMissionCallback) {
    rewards = 0;
    countdown.Stop();
    // The interrupted mission releases what it set up while its key is still current.
    if (missionKey > 0 && afterStop) afterStop();
    afterStop = std::move(afterStopMissionCallback);
    // Keys count up from 1 and are not reused: once a second mission starts, a caller still
    // holding key 1 gets false.
    missionKey = ++counter;
    jobText = text;
    return missionKey;
}

bool JobMissionAdapter::CompareMission(int key) const { return key > 0 && key == missionKey; }

bool JobMissionAdapter::SetMapTarget(int key, const glm::vec3&, JobTargetType targetType) {
    if (key != missionKey) return false;
    mapTargetType = targetType;
    return true;
}

bool JobMissionAdapter::SetJobText(int key, const std::string& text) {
    if (key != missionKey) return false;
    jobText = text;
    return true;
}

bool JobMissionAdapter::SetRewards(int key, int amount) {
    if (key != missionKey) return false;
    rewards = amount;
    return true;
}

bool JobMissionAdapter::SetRemainTime(int key, float remainTime) {
    if (key != missionKey) return false;
    countdown.Run(remainTime);
    return true;
}

bool JobMissionAdapter::FinishMission(int key, bool success) {
    if (key != missionKey) return false;
    if (success && rewards > 0)
        if (auto* saves = ServiceLocator::Get<SaveSystem::SaveEntities>()) {
            saves->PlayerSave().score += rewards;
            saves->PlayerSave().Save(true);
        }
    // The key is cleared before the callback runs, so a callback that finishes the same key again
    // gets false.
    missionKey = 0;
    rewards = 0;
    countdown.Stop();
    // Moved out first, so a mission started inside the callback keeps its own callback.
    if (auto callback = std::exchange(afterStop, nullptr)) callback();
    return true;
}

void JobMissionAdapter::Update() {
    if (countdown.Done()) FinishMission(missionKey, false);
}

}  // namespace App::Vehicles::Garbage
