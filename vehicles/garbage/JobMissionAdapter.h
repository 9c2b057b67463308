#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App::Vehicles::Garbage {

// The minimap icon of a job's target, as the job-mission service takes it.
enum class JobTargetType : int { Container = 4, Landfill = 5 };

// The single-slot job-mission service as the garbage job calls it: a mission under an integer key that goes
// stale when the mission ends or another one starts; the reward paid to the player's money on success and a
// countdown that fails the mission. A scene service, found through the service locator. It stands in, with
// the same operations, until the game's job-mission service is joined in.
class JobMissionAdapter : public Engine::Behaviour {
public:
    void Update() override;

    int StartMission(const std::string& jobText, std::function<void()> afterStopMissionCallback);
    bool CompareMission(int missionKey) const;
    bool SetMapTarget(int missionKey, const glm::vec3& position, JobTargetType targetType);
    bool SetJobText(int missionKey, const std::string& jobText);
    bool SetRewards(int missionKey, int rewards);
    int GetRewards() const { return rewards; }
    bool SetRemainTime(int missionKey, float remainTime);
    bool FinishMission(int missionKey, bool success);

    // 0 while no mission runs.
    int MissionKey() const { return missionKey; }
    const std::string& JobText() const { return jobText; }
    JobTargetType MapTargetType() const { return mapTargetType; }

private:
    int counter = 0;
    int missionKey = 0;
    int rewards = 0;
    std::string jobText;
    JobTargetType mapTargetType = JobTargetType::Container;
    std::function<void()> afterStop;
    DurationTimer countdown;
};

}  // namespace App::Vehicles::Garbage
