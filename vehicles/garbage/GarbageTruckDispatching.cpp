/*
 * Moves the player's job through the phases kept in the manager's actualMissionPiece: Empty,
 * Collecting, Landfill and Done. Update compares the truck's load with the one it last acted on
 * and changes target or phase, while the manager alters the load and sets Done when a full truck
 * has been tipped. FinishJob and Abort both start NewMissionTimer, and the reset at its expiry is
 * what lets the next job begin. The phase can change within a frame, so the order of the checks in
 * Update matters.
 */
#include "vehicles/garbage/GarbageTruckDispatching.h"

#include <string_view>

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/missions/MissionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/RagdollInteractor.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/garbage/ContainerParameters.h"
#include "vehicles/garbage/GarbageCapacity.h"
#include "vehicles/garbage/GarbageSettings.h"
#include "vehicles/garbage/GarbageTruckManager.h"
#include "vehicles/garbage/LandfillController.h"

namespace App::Vehicles::Garbage {

using Settings = GarbageSettings;

namespace {
ContainerParameters* ContainerOn(const Engine::Ref<Engine::GameObject>& object) {
    return object ? object->GetComponent<ContainerParameters>() : nullptr;
}
}  // namespace

void GarbageTruckDispatching::OnCreate() {
    modes = CustomKestruneExtensions::GetComponentSafe<VehicleModesHandler>(*this);
    manager = CustomKestruneExtensions::GetComponentSafe<GarbageTruckManager>(*this);
    if (Engine::GameObject* found = ServiceLocator::GetGameObject(Tags::Player, false)) {
        player = found->GetComponent<Health>();
        ragdoll = found->GetComponent<Player::RagdollInteractor>();
    }
    // The AI's approach points share this tag, so the name picks out the containers themselves.
    for (Engine::GameObject* found : ServiceLocator::GetGameObjects(Tags::Dumpster))
        if (found->Name() == Settings::ReallyDumpsterName) dumpsters.emplace_back(found);
    for (Engine::GameObject* found : ServiceLocator::GetGameObjects(Tags::Dump)) dumps.emplace_back(found);
    // The capacity equals the number of containers in a job, so a full load means that the
    // collecting is complete.
    if (manager) manager->SetMaxContainerCapacity(Settings::NumberOfDumpsters);
}

std::string GarbageTruckDispatching::CollectText(int left) {
    std::string text = LocalizationManager::Instance().GetText(CollectTextId);
    constexpr std::string_view Placeholder = "{0}";
    // A text without the placeholder is returned as it stands.
    if (const auto at = text.find(Placeholder); at != std::string::npos)
        text.replace(at, Placeholder.size(), std::to_string(left));
    return text;
}

void GarbageTruckDispatching::Update() {
    const bool playerDrives = modes && modes->Mode() == VehicleMode::Player;
    // The first time behind the wheel starts the timer here; later jobs are timed by FinishJob and
    // Abort.
    if (playerDrives && !firstSit) {
        firstSit = true;
        NewMissionTimer.Run(Settings::FirstMissionDelay);
    }
    if (CheckAbort()) return;
    if (dumpsters.empty()) return;
    // Tested before the return for a truck the player does not drive, since walking away happens
    // outside the truck.
    if (isTargeted && player &&
        glm::distance(player->Transform().Position(), Transform().Position()) > Settings::MaxDistanceBetweenPlayerAndCar)
        Abort();
    if (isTargeted && !(missions && missions->CompareMission(missionKey))) Abort();
    if (!playerDrives) return;

    // Clears what the last job left behind. canNewMission becomes true here and nowhere else, so
    // the pause has to run out, with the player driving, before a job can begin.
    if (NewMissionTimer.Done()) {
        NewMissionTimer.Stop();
        manager = GetComponent<GarbageTruckManager>();
        if (manager) {
            manager->actualMissionPiece = MissionPiece::Empty;
            manager->ResetCapacity();
        }
        isTargeted = false;
        actualDumpster = -1;
        goToDump = false;
        canNewMission = true;
    }
    if (FiledMissionTimer.Done()) {
        NewMissionTimer.Run(Settings::NewMissionDelay);
        FiledMissionTimer.Stop();
    }
    if (!manager) return;
    if (!isTargeted && manager->actualMissionPiece == MissionPiece::Empty && canNewMission) BeginJob();

    const MissionPiece phase = manager->actualMissionPiece;
    const int load = manager->AllCapacity();
    const int capacity = manager->MaxContainerCapacity();
    ContainerParameters* target = ContainerOn(nearestContainer);
    // A container whose physics is active no longer adds to the load, so another is chosen
    // although the load has not changed.
    if (target && target->PhysicActivated() && phase == MissionPiece::Collecting) SearchNextContainer();
    // BeginJob leaves actualDumpster at -1, which differs from a load of 0, so the first search
    // follows in the same frame. Later a change of load, up or down, brings one search. The phase
    // is read afresh because the search above may have aborted the job.
    if (actualDumpster != manager->AllCapacity() && manager->actualMissionPiece == MissionPiece::Collecting)
        SearchNextContainer();
    if (load == capacity && manager->actualMissionPiece == MissionPiece::Landfill && !goToDump) HeadForLandfill();
    if (load == capacity && manager->actualMissionPiece == MissionPiece::Collecting) {
        if (missions) missions->SetJobText(missionKey, LocalizationManager::Instance().GetText(LandfillTextId));
        manager->actualMissionPiece = MissionPiece::Landfill;
    }
    // With a capacity of four, a drop from 4 to 3 comes here, and the next frame searches for a
    // container because actualDumpster is still 4. A truck emptied at the landfill is in phase
    // Done and is not sent back.
    if (load < capacity && manager->actualMissionPiece == MissionPiece::Landfill) {
        // The truck lost load on the street: back to collecting.
        manager->actualMissionPiece = MissionPiece::Collecting;
        goToDump = false;
    }
    if (isTargeted && manager->actualMissionPiece == MissionPiece::Done) FinishJob();
}

// True when the job had to end for a reason that also ends this frame's work.
bool GarbageTruckDispatching::CheckAbort() {
    if (!isTargeted) return false;
    if (ragdoll && ragdoll->standUpBlocked) Abort();
    // Checked again, as the ragdoll test may already have ended the job. A dead player ends the
    // job but not the frame; a missing manager ends both.
    if (isTargeted && (!manager || (player && player->Dead()))) {
        Abort();
        return !manager;
    }
    return false;
}

// Looked up when the first job begins, as the scene's services come up on first use.
GUI::MissionManager* GarbageTruckDispatching::Missions() {
    if (!missions) missions = ServiceLocator::Get<GUI::MissionManager>();
    return missions.Get();
}

void GarbageTruckDispatching::BeginJob() {
    manager->ResetCapacity();
    NewMissionTimer.Stop();
    goToDump = false;
    actualDumpster = -1;
    isTargeted = true;
    canNewMission = false;
    // Without a mission service the key is -1, and the next Update aborts the job.
    missionKey = Missions() ? missions->StartMission(CollectText(Settings::NumberOfDumpsters), [] {}) : -1;
    manager->actualMissionPiece = MissionPiece::Collecting;
}

void GarbageTruckDispatching::SearchNextContainer() {
    const int old = actualDumpster;
    const int load = manager->AllCapacity();
    // Marks this load as dealt with, or Update would search again every frame.
    actualDumpster = load;
    Unmark();
    ContainerParameters* nearest = nullptr;
    float nearestDistance = 0.0f;
    const glm::vec3 truck = Transform().Position();
    for (const auto& object : dumpsters) {
        ContainerParameters* container = ContainerOn(object);
        if (!container || !container->IsFull() || container->CheckAI() || container->PhysicActivated()) continue;
        const float distance = glm::distance(container->Transform().Position(), truck);
        if (!nearest || distance < nearestDistance) {
            nearest = container;
            nearestDistance = distance;
        }
    }
    if (nearest) {
        nearestContainer = &nearest->GameObject();
        nearest->SetAsMissionDumpster();
        if (missions) {
            missions->SetMapTarget(missionKey, nearest->Transform().Position(), GUI::TargetCursorType::Container);
            missions->SetRewards(missionKey, Settings::MissionReward);
            missions->SetRemainTime(missionKey, Settings::TimeToNextDumpsterInSeconds);
        }
        FiledMissionTimer.Run(Settings::TimeToNextDumpsterInSeconds);
    } else if (old < 0) {
        // A job that begins with nothing to collect would wait with no target, countdown or reward until the
        // load changed; it ends at once instead, with the service's failure text.
        Abort();
        return;
    }
    if (missions) missions->SetJobText(missionKey, CollectText(Settings::NumberOfDumpsters - load));
    // The last argument tells whether the load grew: 1 to 2 gives true, 2 to 1 gives false, and
    // the first search gives true, from -1 to 0.
    if (GarbageCapacity* gauge = GarbageCapacity::Instance())
        gauge->SetValue(load, Settings::ToDrainOneDumpsterDelay, old < load);
}

void GarbageTruckDispatching::HeadForLandfill() {
    // Set before the search, so Update does not come back here every frame, even when no active
    // landfill is found.
    goToDump = true;
    Unmark();
    Engine::GameObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    const glm::vec3 truck = Transform().Position();
    for (const auto& dump : dumps) {
        if (!dump || !dump->ActiveInHierarchy()) continue;
        const float distance = glm::distance(dump->Transform().Position(), truck);
        if (!nearest || distance < nearestDistance) {
            nearest = dump.Get();
            nearestDistance = distance;
        }
    }
    if (!nearest) return;
    // Kept so that DarkenLandfill can switch off the effect of the same landfill when the job
    // ends.
    nearestDump = nearest;
    if (missions) missions->SetMapTarget(missionKey, nearest->Transform().Position(), GUI::TargetCursorType::Landfill);
    FiledMissionTimer.Run(Settings::TimeToNextDumpInSeconds);
    if (missions) missions->SetRemainTime(missionKey, Settings::TimeToNextDumpInSeconds);
    if (auto* landfill = nearest->GetComponent<LandfillController>()) landfill->ActivateEffect();
}

void GarbageTruckDispatching::FinishJob() {
    Unmark();
    DarkenLandfill();
    manager->SetInLandfill(false);
    if (missions) missions->FinishMission(missionKey, true);
    NewMissionTimer.Run(Settings::NewMissionDelay);
    // The phase stays at Done until the timer's reset; clearing isTargeted is what keeps FinishJob
    // from running again.
    isTargeted = false;
}

// Ends the job in whatever phase it is. During a job canNewMission is false, so setting the phase
// to Empty does not start another one before the timer's reset.
void GarbageTruckDispatching::Abort() {
    if (missions) missions->FinishMission(missionKey, false);
    if (manager) manager->actualMissionPiece = MissionPiece::Empty;
    Unmark();
    DarkenLandfill();
    NewMissionTimer.Run(Settings::NewMissionDelay);
    isTargeted = false;
}

void GarbageTruckDispatching::MissionFailed() {
    Abort();
    if (GarbageCapacity* gauge = GarbageCapacity::Instance()) gauge->Deactivate();
}

void GarbageTruckDispatching::MissionFailedInTruck(float nextMissionDelay) {
    Abort();
    // Comes after Abort, because Abort starts the same timer with the usual delay.
    NewMissionTimer.Run(nextMissionDelay);
}

void GarbageTruckDispatching::Unmark() {
    if (ContainerParameters* target = ContainerOn(nearestContainer)) target->DeactivateMissionDumpster();
    nearestContainer = nullptr;
}

void GarbageTruckDispatching::DarkenLandfill() {
    if (nearestDump)
        if (auto* landfill = nearestDump->GetComponent<LandfillController>()) landfill->DeactivateEffect();
}

}  // namespace App::Vehicles::Garbage
