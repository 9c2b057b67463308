#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "gui/minimap/TargetCursorType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace App::SaveSystem {
class SaveEntities;
}

namespace App::GUI {

class MiniMap;
class MissionLabel;
class MissionTimeLabel;

// Runs at most one job mission at a time. A job gets an integer key from StartMission and names it in every
// later call; a key that is not the running mission's is ignored (false, nothing done), so a job's key goes
// stale by itself once its mission ends or another job starts one. Keys count from 1 within a scene; 0 means
// that no mission runs. The service owns the mission's HUD: the job text, the countdown, the minimap target
// and the money paid on success. A scene service.
class MissionManager : public Engine::Behaviour {
public:
    // Raised after a successful mission, while GetRewards still returns what was paid.
    Engine::Event<> MissionFinished;

    void OnCreate() override;

    // Ends the running mission without a result (its after-stop callback runs while its key is still
    // current), starts a new one showing jobText, and returns its key.
    int StartMission(const std::string& jobText, std::function<void()> afterStopMissionCallback);
    bool CompareMission(int missionKey) const;
    bool SetMapTarget(int missionKey, const glm::vec3& position, TargetCursorType targetCursorType);
    bool SetJobText(int missionKey, const std::string& jobText);
    bool SetRewards(int missionKey, int rewards);
    int GetRewards() const { return rewards; }
    // Starts or restarts the countdown; when it runs out the mission fails.
    bool SetRemainTime(int missionKey, float remainTime);
    // Shows the result for 5 s, pays the reward on success, then no mission runs and the after-stop callback
    // runs once (the key is already stale inside it).
    bool FinishMission(int missionKey, bool success);

    // 0 while no mission runs.
    int MissionKey() const { return missionKey; }

    static constexpr int SuccessTextId = 5006;
    static constexpr int FailureTextId = 5007;
    static constexpr float ResultShowSeconds = 5.0f;

private:
    void HideMapTarget();

    int counter = 0;
    int missionKey = 0;
    int rewards = 0;
    std::function<void()> AfterStopMissionCallback;
    Engine::Ref<MiniMap> miniMap;
    Engine::Ref<MissionLabel> missionLabel;
    Engine::Ref<MissionTimeLabel> missionTimeLabel;
    // The player's progress, whose money a success raises; the tree lives as long as the scene.
    Engine::Ref<SaveSystem::SaveEntities> saveEntities;
};

}  // namespace App::GUI
