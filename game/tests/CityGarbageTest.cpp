/*
 * Runs the garbage truck's work in the loaded game scene, for the player and for a truck of the
 * traffic. The helpers build on each other: BoardTruck seats the player and waits for the first
 * job, StandBefore places the truck at a container, and CollectWithKeys does the lift and waits
 * for the load to grow. The tests follow the job's current target from container to landfill and
 * compare the truck's load, the mini map, the mission and the saved score on the way. Others blow
 * the truck up in the middle of a lift, or let an AI truck find and empty a container alone.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "game/templates/City.h"
#include "game/templates/CarTemplates.h"
#include "gui/minimap/MiniMap.h"
#include "gui/missions/MissionLabel.h"
#include "gui/missions/MissionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/garbage/AIPointController.h"
#include "vehicles/garbage/ContainerParameters.h"
#include "vehicles/garbage/DumpsterController.h"
#include "vehicles/garbage/GarbageCapacity.h"
#include "vehicles/garbage/GarbageTruckAI.h"
#include "vehicles/garbage/GarbageTruckDispatching.h"
#include "vehicles/garbage/GarbageTruckManager.h"
#include "vehicles/garbage/LandfillController.h"
#include "vehicles/parking/VehicleSpawner.h"
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"

namespace App {
namespace {

using Vehicles::Garbage::ContainerParameters;
using Vehicles::Garbage::GarbageTruckManager;
using Vehicles::Garbage::GarbageSettings;

// The game scene at a desktop, with the garbage truck parked in the depot. The tests put the truck before each
// container and drive it the last metres with the keys: the traffic spawner, which sets off 5 s into the game,
// is kept off, so that no passing car stands between the truck and a container.
class CityGarbageTest : public Testing::PlayerTestScene {
protected:
    CityGarbageTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        // Long enough for the parked truck to appear, yet short of the 5 s at which the traffic
        // spawner sets off.
        StepSeconds(2.5f);
        Engine::FindObjectOfType<Vehicles::VehicleSpawner>()->SetEnabled(false);
        player = Engine::FindWithTag(Tags::Player);
        driver = player->GetComponent<Vehicles::CarDriver>();
    }
    // The control mode is static and would otherwise carry over into the tests that run next.
    ~CityGarbageTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    // The gear reads its buttons in the physics steps: a key is held over a few of them.
    void PressKey(Engine::KeyCode key) {
        input.SetKey(key, true);
        StepSeconds(0.1f);
        input.SetKey(key, false);
    }
    // Searches the scene afresh on each call and skips tagged objects that carry no container
    // parameters.
    std::vector<ContainerParameters*> Containers() const {
        std::vector<ContainerParameters*> found;
        for (Engine::GameObject* object : Engine::FindGameObjectsWithTag(Tags::Dumpster))
            if (auto* container = object->GetComponent<ContainerParameters>()) found.push_back(container);
        return found;
    }
    // The truck put on the road before the container, facing it from its finish point, this far back.
    void StandBefore(GarbageTruckManager& truck, ContainerParameters& container, float back) {
        const Engine::Transform& finish = *container.GetComponentInChildren<Vehicles::Garbage::AIPointController>(true)->finish;
        // Measured back along the finish point's own direction: for a finish at z 10 facing
        // positive z, 3 m back gives z 7. Only x and z are used; the height is fixed for the road.
        const glm::vec3 at = finish.Position() - finish.Forward() * back;
        truck.Transform().SetPositionAndRotation({at.x, -0.05f, at.z}, finish.Rotation());
        // Moving the transform does not stop the body. Without this the truck would keep the speed
        // it had from the last container and roll on from its new place.
        truck.GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
        StepSeconds(0.5f);
    }
    // The player's keys: the pitchfork down, the truck rolled forward until the container is on the fork, the
    // lift, and the wait until the load has grown.
    void CollectWithKeys(GarbageTruckManager& truck) {
        // The load is compared with this and not with a fixed number, so the helper works for each
        // container of a job.
        const int before = truck.AllCapacity();
        // The fork may still be down from an earlier lift, and then the key is not needed.
        if (!truck.PitchforkIsDown()) {
            PressKey(Engine::KeyCode::DownArrow);
            ASSERT_TRUE(StepUntil([&] { return truck.PitchforkIsDown(); }, 3.0f));
        }
        input.SetKey(Engine::KeyCode::W, true);
        // Stored first and asserted after the key is up, so a failed approach does not leave the
        // truck driving.
        const bool onFork = StepUntil([&] { return truck.CanLift(); }, 8.0f);
        input.SetKey(Engine::KeyCode::W, false);
        ASSERT_TRUE(onFork) << "no container in front of the pitchfork";
        // W is up and Space is held for a second before R, so the lift does not begin while the
        // truck is still being driven forward.
        input.SetKey(Engine::KeyCode::Space, true);
        StepSeconds(1.0f);
        input.SetKey(Engine::KeyCode::Space, false);
        PressKey(Engine::KeyCode::R);
        // The container counts only at some point during the lift, so the wait covers the whole
        // clip and a second more.
        ASSERT_TRUE(StepUntil([&] { return truck.AllCapacity() == before + 1; }, GarbageSettings::LiftClipLength + 1.0f))
            << "the lift did not count the container";
    }

    // The player seated in the parked garbage truck, its first job begun.
    GarbageTruckManager* BoardTruck() {
        auto* truck = Engine::FindObjectOfType<GarbageTruckManager>();
        // Failures come back as null, because gtest's fatal assertions cannot be used in a
        // function that returns a value; the callers assert on the result.
        if (!truck) return nullptr;
        auto* hub = truck->GetComponent<Vehicles::VehicleComponents>();
        // The offset is along the world's z axis and not the truck's side, so it fits the way the
        // truck stands in the depot.
        player->Transform().SetPosition(hub->handleTrigger->Position() + glm::vec3(0.0f, 0.1f, 2.0f));
        StepSeconds(0.5f);
        TapKey(Engine::KeyCode::F);
        if (!StepUntil([&] { return driver->SittingInVehicle() && hub->driver; }, 25.0f)) return nullptr;
        auto* job = truck->GetComponent<Vehicles::Garbage::GarbageTruckDispatching>();
        // The first job comes only after a delay once the player is in; half a second is added as
        // slack.
        if (!StepUntil([&] { return job->JobRunning(); }, GarbageSettings::FirstMissionDelay + 0.5f)) return nullptr;
        return truck;
    }

    Engine::GameObject* player = nullptr;
    Vehicles::CarDriver* driver = nullptr;
};

TEST_F(CityGarbageTest, TheCityHasAGarbageTruckContainersAndALandfill) {
    auto* truck = Engine::FindObjectOfType<GarbageTruckManager>();
    ASSERT_NE(truck, nullptr) << "no garbage truck parked";
    const glm::vec3 bay = Content::CityPlan::DepotBayPosition(Content::CityPlan::DepotBay::GarbageTruck);
    // Compared on the ground plane only, so the height of the truck on its wheels plays no part.
    EXPECT_LT(glm::distance(glm::vec2(truck->Transform().Position().x, truck->Transform().Position().z),
                            glm::vec2(bay.x, bay.z)),
              1.0f)
        << "parked in the depot";
    EXPECT_NE(truck->GetComponent<Vehicles::VehicleComponents>()->playerGarbageTruckControl, nullptr);
    EXPECT_GE(Containers().size(), 5u) << "enough containers for a job of four";
    for (ContainerParameters* container : Containers()) {
        EXPECT_EQ(container->GameObject().Name(), GarbageSettings::ReallyDumpsterName);
        EXPECT_GT(container->Transform().Position().y, -0.01f) << "on the pavement";
    }
    const std::vector<Engine::GameObject*> dumps = Engine::FindGameObjectsWithTag(Tags::Dump);
    // Exactly one, so the lookup by tag in the job test below can only find this landfill.
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps.front()->GetComponent<Vehicles::Garbage::LandfillController>(), nullptr);
}

// The whole job with the keys: in the truck, four containers lifted and emptied, then a rear-first dump at the
// lit landfill pays 500.
TEST_F(CityGarbageTest, ThePlayerCollectsFourContainersAndDumpsRearFirstAtTheLandfill) {
    GarbageTruckManager* truck = BoardTruck();
    ASSERT_NE(truck, nullptr) << "no job in the parked garbage truck";
    auto* job = truck->GetComponent<Vehicles::Garbage::GarbageTruckDispatching>();
    ASSERT_NE(GarbageCapacity::Instance(), nullptr);
    EXPECT_TRUE(GarbageCapacity::Instance()->IsActive()) << "the load gauge shows in the truck";
    const auto* map = ServiceLocator::Get<GUI::MiniMap>();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(job->Target(), nullptr);
    EXPECT_EQ(map->JobTargetType(), GUI::TargetCursorType::Container);
    // Exact equality is meant: the map has to point at the very container the job has chosen, not
    // at one nearby.
    EXPECT_EQ(map->Target(), job->Target()->Transform().Position());

    for (int i = 0; i < GarbageSettings::NumberOfDumpsters; ++i) {
        SCOPED_TRACE(i);
        // Asked for again in each round, since the job moves on to another container once one is
        // emptied.
        ASSERT_NE(job->Target(), nullptr);
        auto* target = job->Target()->GetComponent<ContainerParameters>();
        StandBefore(*truck, *target, 3.0f);
        CollectWithKeys(*truck);
        EXPECT_FALSE(target->IsFull()) << "emptied into the truck";
    }
    ASSERT_TRUE(truck->IsFull());
    // Gives the job a step to notice the full load and turn to the landfill before its effect,
    // text and marker are checked.
    Step();
    Engine::GameObject* landfill = Engine::FindWithTag(Tags::Dump);
    auto* lit = landfill->GetComponent<Vehicles::Garbage::LandfillController>();
    EXPECT_TRUE(lit->Effect->ActiveSelf()) << "the landfill lights up";
    // Compared through the text's id, so the check holds in whichever language is active.
    EXPECT_EQ(Engine::FindObject("MissionText")->GetComponentInChildren<GUI::MissionLabel>(true)->Text(),
              LocalizationManager::Instance().GetText(Vehicles::Garbage::GarbageTruckDispatching::LandfillTextId));
    EXPECT_EQ(map->JobTargetType(), GUI::TargetCursorType::Landfill);
    EXPECT_EQ(map->Target(), landfill->Transform().Position());

    // Before the landfill, its back to it, then backed in.
    const glm::vec3 outside = landfill->Transform().Position() - glm::vec3(12.0f, 0.0f, 0.0f);
    // The truck stands 12 m to the negative x side of the landfill. A yaw of -90 degrees faces it
    // further that way, so reversing with S carries it towards positive x and in.
    truck->Transform().SetPositionAndRotation({outside.x, -0.05f, outside.z}, Engine::Mathf::Euler(0.0f, -90.0f, 0.0f));
    truck->GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    StepSeconds(0.5f);
    input.SetKey(Engine::KeyCode::S, true);
    // As with the fork, the result is kept until the key is released.
    const bool inside = StepUntil([&] { return truck->InLandfill(); }, 10.0f);
    input.SetKey(Engine::KeyCode::S, false);
    ASSERT_TRUE(inside);
    input.SetKey(Engine::KeyCode::Space, true);
    StepSeconds(1.5f);
    input.SetKey(Engine::KeyCode::Space, false);
    // The truck is inside but not with its front, which is what backing in has to achieve.
    EXPECT_FALSE(truck->InFront());

    auto* saves = Engine::FindObjectOfType<SaveSystem::SaveEntities>();
    // Read after the four containers and just before the dump, so the difference is the pay for
    // the dump alone.
    const int before = saves->PlayerSave().score;
    PressKey(Engine::KeyCode::Z);
    // The job stays open through the delay and the emptying itself, so both are waited out, with a
    // second to spare.
    ASSERT_TRUE(StepUntil([&] { return !job->JobRunning(); },
                          GarbageSettings::DumpingDelay + GarbageSettings::DumpingDuration + 1.0f));
    EXPECT_EQ(saves->PlayerSave().score, before + GarbageSettings::MissionReward);
    EXPECT_EQ(truck->AllCapacity(), 0);
    // The cargo body stays raised after the dump until it is sent back with its own key.
    PressKey(Engine::KeyCode::X);
    EXPECT_TRUE(StepUntil([&] { return truck->CargoIsDown(); }, GarbageSettings::DumpBackAnimationDelay + 0.5f));

    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 8.0f));
    EXPECT_FALSE(GarbageCapacity::Instance()->IsActive()) << "the gauge goes with the player";
}

// A truck that explodes with a container on its fork takes the container into a wreck and ends the job.
TEST_F(CityGarbageTest, ATruckExplodingWithAContainerOnItsForkLeavesTheContainersWreck) {
    GarbageTruckManager* truck = BoardTruck();
    ASSERT_NE(truck, nullptr);
    auto* job = truck->GetComponent<Vehicles::Garbage::GarbageTruckDispatching>();
    // Held separately from the job, which gives up its target when it fails.
    auto* target = job->Target()->GetComponent<ContainerParameters>();
    // Has to be found before the lift: the container then hangs under the truck, and a search
    // through its parents would no longer come to this object.
    auto* swap = target->GetComponentInParent<Vehicles::Garbage::DumpsterController>();
    ASSERT_NE(swap, nullptr);
    StandBefore(*truck, *target, 3.0f);
    PressKey(Engine::KeyCode::DownArrow);
    ASSERT_TRUE(StepUntil([&] { return truck->PitchforkIsDown(); }, 3.0f));
    input.SetKey(Engine::KeyCode::W, true);
    const bool onFork = StepUntil([&] { return truck->CanLift(); }, 8.0f);
    input.SetKey(Engine::KeyCode::W, false);
    ASSERT_TRUE(onFork);
    // CollectWithKeys is not used here, since it waits until the container is emptied. This test
    // needs it still on the fork when the truck blows up.
    PressKey(Engine::KeyCode::R);
    // The lift has made the container a child of the truck, so destroying the truck could take it
    // along; the checks below show it is handed back first.
    ASSERT_EQ(target->Transform().Parent(), truck->containerPosition.Get());

    truck->GetComponent<Vehicles::VehicleComponents>()->health->Kill(DamageTypes::Shot);
    StepSeconds(0.5f);
    EXPECT_TRUE(swap->Wreck->ActiveSelf()) << "the container burned with the truck";
    EXPECT_FALSE(target->GameObject().ActiveSelf());
    EXPECT_EQ(target->Transform().Parent(), &swap->Transform()) << "back in its place, not on the wreck of the truck";
    EXPECT_FALSE(GarbageCapacity::Instance()->IsActive());
    // A key of 0 stands for no mission running.
    EXPECT_EQ(ServiceLocator::Get<GUI::MissionManager>()->MissionKey(), 0) << "the job failed";
}

// A garbage truck of the traffic beside a full container: it takes it, empties it with its gear, backs out and
// drives on in traffic.
TEST_F(CityGarbageTest, AnAITruckEmptiesAFullContainerAndRejoinsTraffic) {
    ContainerParameters* container = nullptr;
    // The loop does not stop at the first match, so the last container in this corner of the map
    // is the one used.
    for (ContainerParameters* candidate : Containers())
        if (candidate->Transform().Position().x < -30.0f && candidate->Transform().Position().z < 0.0f) container = candidate;
    ASSERT_NE(container, nullptr) << "no container west of the road west of the park";
    // On the road, facing the container across the lane it is emptied from.
    const glm::vec3 at = container->Transform().TransformPoint({13.0f, 0.0f, 0.0f});
    auto* spawner = Engine::FindObjectOfType<Vehicles::VehicleSpawner>();
    // The fixture switched the spawner off, which stops its own spawning, but a direct call still
    // makes a vehicle.
    Engine::GameObject* made = spawner->SpawnAIVehicle(*Content::CarTemplate("GarbageTruck"), {at.x, -0.05f, at.z},
                                                       Engine::Mathf::Euler(0.0f, -90.0f, 0.0f));
    ASSERT_NE(made, nullptr);
    auto* ai = made->GetComponent<Vehicles::Garbage::GarbageTruckAI>();
    auto* aiModes = made->GetComponentInChildren<Vehicles::AIVehicleModesHandler>(true);
    // The waits follow the stages in order, so a failure tells which one stuck: reserving the
    // point, emptying the container, or returning to the road.
    ASSERT_TRUE(StepUntil([&] { return ai->ReservedPoint() != nullptr; }, 3.0f)) << "the container was not found";
    ASSERT_TRUE(StepUntil([&] { return !container->IsFull(); }, 60.0f)) << "the container was not emptied";
    // Both are needed: the driving mode is back to common and the collecting has ended.
    ASSERT_TRUE(StepUntil([&] { return aiModes->Mode() == Vehicles::AIVehicleMode::Common && !ai->Collecting(); }, 30.0f))
        << "the truck did not return to traffic";
    EXPECT_EQ(ai->ReservedPoint(), nullptr);
    EXPECT_FALSE(container->CheckAI()) << "its point is free for the others";
    // The vehicle as a whole is still driven by the AI; what changed during the collection was the
    // mode within it.
    EXPECT_EQ(made->GetComponent<Vehicles::VehicleModesHandler>()->Mode(), Vehicles::VehicleMode::AI);
}

}  // namespace
}  // namespace App
