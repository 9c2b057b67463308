/*
 * Keeps the key of the one running job mission and drives its HUD from it. StartMission hands out
 * the key, the setters pass text, target and time on while it matches, and FinishMission shows the
 * result, pays and clears the key. The countdown leads back into FinishMission as a failure. The
 * after-stop callback is moved out of its member before it is called, on an interruption as on a
 * finish, so it runs once.
 */
#include "gui/missions/MissionManager.h"

#include <utility>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/SharedGui.h"
#include "gui/minimap/MiniMap.h"
#include "gui/missions/MissionLabel.h"
#include "gui/missions/MissionTimeLabel.h"
#include "platform/core/Debug.h"

namespace App::GUI {

void MissionManager::OnCreate() {
    miniMap = ServiceLocator::Get<MiniMap>();
    saveEntities = ServiceLocator::Get<SaveSystem::SaveEntities>();
    const SharedGui* shared = ServiceLocator::Get<SharedGui>();
    // Without the HUD both labels stay empty; the later calls test them, so missions still run and
    // pay, only without texts or countdown.
    if (!shared) return;
    if (!shared->missionText) {
        Engine::Debug::LogError("The shared HUD has no mission text item.");
        return;
    }
    missionLabel = CustomKestruneExtensions::GetComponentInChildrenSafe<MissionLabel>(*shared->missionText, true);
    missionTimeLabel =
        CustomKestruneExtensions::GetComponentInChildrenSafe<MissionTimeLabel>(*shared->missionText, true);
}

int MissionManager::StartMission(const std::string& jobText, std::function<void()> afterStopMissionCallback) {
    rewards = 0;
    if (MissionTimeLabel* timeLabel = missionTimeLabel.Get()) timeLabel->AbortCountdown();
    // The interrupted mission ends without a result: no text, no pay, no MissionFinished. Its key is still
    // current while its callback runs.
    if (missionKey > 0 && AfterStopMissionCallback) {
        HideMapTarget();
        // The member is emptied first, so a callback that itself finishes or starts a mission
        // cannot be entered a second time.
        std::function<void()> interrupted = std::exchange(AfterStopMissionCallback, nullptr);
        interrupted();
    }
    AfterStopMissionCallback = std::move(afterStopMissionCallback);
    // The counter is not reset between missions, so old keys stay stale: if mission 3 is
    // interrupted, the next gets 4, and calls still naming 3 return false.
    missionKey = ++counter;
    if (MissionLabel* label = missionLabel.Get()) label->Show(jobText, 0.0f);
    return missionKey;
}

// The first test keeps a job holding 0 from matching while no mission runs.
bool MissionManager::CompareMission(int key) const { return missionKey > 0 && key == missionKey; }

bool MissionManager::SetMapTarget(int key, const glm::vec3& position, TargetCursorType targetCursorType) {
    if (key != missionKey) return false;
    if (MiniMap* map = miniMap.Get()) map->ActivateTargetCursor(position, targetCursorType);
    return true;
}

bool MissionManager::SetJobText(int key, const std::string& jobText) {
    if (key != missionKey) return false;
    if (MissionLabel* label = missionLabel.Get()) label->Show(jobText, 0.0f);
    return true;
}

bool MissionManager::SetRewards(int key, int amount) {
    if (key != missionKey) return false;
    rewards = amount;
    return true;
}

bool MissionManager::SetRemainTime(int key, float remainTime) {
    if (key != missionKey) return false;
    // The callback carries its own key, so it can fail only the mission it was started for, and it
    // tests the reference because the label may outlast the manager.
    if (MissionTimeLabel* timeLabel = missionTimeLabel.Get())
        timeLabel->StartCountdown(remainTime, [manager = Engine::Ref<MissionManager>(this), key] {
            if (manager) manager->FinishMission(key, false);
        });
    return true;
}

bool MissionManager::FinishMission(int key, bool success) {
    if (key != missionKey) return false;
    HideMapTarget();
    MissionLabel* label = missionLabel.Get();
    if (success) {
        if (label) label->Show(LocalizationManager::Instance().GetText(SuccessTextId), ResultShowSeconds);
        if (rewards > 0 && saveEntities) {
            SaveSystem::PlayerSaveEntity& playerSave = saveEntities->PlayerSave();
            playerSave.score += rewards;
            playerSave.Save(true);
        }
        MissionFinished.Raise();
    } else if (label) {
        label->Show(LocalizationManager::Instance().GetText(FailureTextId), ResultShowSeconds);
    }
    // All of this is reset before the callback, so a job may start its next mission from inside
    // it; resetting afterwards would wipe the new mission's key, rewards and countdown.
    missionKey = 0;
    rewards = 0;
    if (MissionTimeLabel* timeLabel = missionTimeLabel.Get()) timeLabel->AbortCountdown();
    // The key is already stale inside the callback.
    if (std::function<void()> afterStop = std::exchange(AfterStopMissionCallback, nullptr)) afterStop();
    return true;
}

void MissionManager::HideMapTarget() {
    // False picks the job's slot; a quest objective's target stays on the map.
    if (MiniMap* map = miniMap.Get()) map->DeactivateTargetCursor(false);
}

}  // namespace App::GUI
