#pragma once

#include <string>
#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App {
class Health;
}
namespace App::GUI {
class MissionManager;
}
namespace App::Player {
class RagdollInteractor;
}
namespace App::Vehicles {
class VehicleModesHandler;
}

namespace App::Vehicles::Garbage {

class GarbageTruckManager;
class LandfillController;

// The garbage job a truck offers while the player drives it: four containers, the nearest full one marked
// at a time, each to be reached within 120 s, then the full truck to the nearest landfill within 120 s,
// dumped rear first for the reward. It follows the gear's load, and aborts when the player is busted, pinned,
// dead or walks off, when the mission service ends the mission, when the truck explodes or dumps front first.
class GarbageTruckDispatching : public Engine::Behaviour {
public:
    static constexpr int CollectTextId = 5014;
    static constexpr int LandfillTextId = 5015;

    void OnCreate() override;
    void Update() override;

    // The truck exploded: the job ends and the load gauge goes.
    void MissionFailed();
    // A full truck dumped front first: the job ends and the next one waits that long.
    void MissionFailedInTruck(float nextMissionDelay);

    bool JobRunning() const { return isTargeted; }
    int MissionKey() const { return missionKey; }
    // The container the job points at now, if any.
    Engine::GameObject* Target() const { return nearestContainer.Get(); }

private:
    GUI::MissionManager* Missions();
    bool CheckAbort();
    void BeginJob();
    void SearchNextContainer();
    void HeadForLandfill();
    void FinishJob();
    void Abort();
    void Unmark();
    void DarkenLandfill();
    // Text 5014 with the number of containers still to collect.
    static std::string CollectText(int left);

    Engine::Ref<VehicleModesHandler> modes;
    Engine::Ref<GarbageTruckManager> manager;
    Engine::Ref<GUI::MissionManager> missions;
    Engine::Ref<Health> player;
    Engine::Ref<Player::RagdollInteractor> ragdoll;
    std::vector<Engine::Ref<Engine::GameObject>> dumpsters;
    std::vector<Engine::Ref<Engine::GameObject>> dumps;

    int missionKey = -1;
    bool isTargeted = false;
    int actualDumpster = -1;
    bool goToDump = false;
    Engine::Ref<Engine::GameObject> nearestContainer;
    Engine::Ref<Engine::GameObject> nearestDump;
    bool canNewMission = false;
    bool firstSit = false;
    DurationTimer NewMissionTimer;
    DurationTimer FiledMissionTimer;
};

}  // namespace App::Vehicles::Garbage
