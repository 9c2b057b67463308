#include <gtest/gtest.h>

#include "vehicles/VehicleModesHandler.h"
#include "vehicles/garbage/GarbageTruckAI.h"
#include "vehicles/tests/GarbageTestRig.h"
#include "vehicles/tests/fixtures/AICarRig.h"

namespace App::Vehicles::Garbage {
namespace {

using Testing::MakeContainer;

// An AI car on the test road fitted out as a garbage truck: its gear, the pitchfork's detector and the AI
// that empties containers. Containers are placed first, as the AI gathers their points when it is made.
class GarbageTruckAITest : public Vehicles::Testing::AICarTest {
protected:
    void MakeTruck() {
        modes = rig.car->AddComponent<VehicleModesHandler>();
        modes->mode = VehicleMode::AI;
        rig.hub->vehicleModesHandler = modes;
        Engine::GameObject::Create("ContainerDetector", &rig.car->Transform())->AddComponent<ContainerDetectorController>();
        rig.car->AddComponent<GarbageTruckManager>();
        ai = rig.car->AddComponent<GarbageTruckAI>();
        rig.ActivateAsTraffic();
    }
    // A container whose approach point lies that far east of the truck; it may be emptied, marked or loose.
    ContainerParameters* ContainerWithPointAt(float distance) {
        ContainerParameters* container = MakeContainer(glm::vec3(0.0f));
        Point(*container).Transform().SetPosition(Truck() + glm::vec3(distance, 0.0f, 0.0f));
        return container;
    }
    static AIPointController& Point(ContainerParameters& container) {
        return *container.GetComponentInChildren<AIPointController>(true);
    }
    glm::vec3 Truck() const { return rig.car->Transform().Position(); }

    Vehicles::Testing::AICarRig rig{north, 50.0f, "GarbageTruck"};
    VehicleModesHandler* modes = nullptr;
    GarbageTruckAI* ai = nullptr;
};

// Within 20 m, free, full and in place: the only container the search may take.
TEST_F(GarbageTruckAITest, TheSearchTakesOnlyAFreeFullContainerWithinTwentyMetres) {
    ContainerParameters* reserved = ContainerWithPointAt(6.0f);
    reserved->SetAsMissionDumpster();
    ContainerParameters* empty = ContainerWithPointAt(7.0f);
    empty->Collect();
    ContainerParameters* loose = ContainerWithPointAt(8.0f);
    loose->ActivatePhysic();
    Point(*loose).Transform().SetPosition(Truck() + glm::vec3(8.0f, 0.0f, 0.0f));
    ContainerParameters* inReach = ContainerWithPointAt(20.0f);
    ContainerParameters* tooFar = ContainerWithPointAt(20.1f);
    MakeTruck();
    Step();
    ASSERT_NE(ai->ReservedPoint(), nullptr);
    EXPECT_EQ(ai->ReservedPoint(), &Point(*inReach));
    EXPECT_EQ(ai->Target(), &Point(*inReach).Transform());
    EXPECT_EQ(rig.modes->Mode(), AIVehicleMode::Target);
    EXPECT_FALSE(Point(*tooFar).IsFull());
    EXPECT_FALSE(Point(*empty).IsFull());
    EXPECT_FALSE(Point(*loose).IsFull());
    EXPECT_TRUE(reserved->InMission()) << "the job's target is left to the job";
}

// With several containers in reach the truck reserves just the one it goes to, and frees it when the player
// takes the truck over or it is left standing, so that no point stays reserved by a truck that no longer
// works it; back in the AI's hands it searches again.
TEST_F(GarbageTruckAITest, TheTruckReservesOnlyItsTargetAndFreesItWhenNoLongerAIDriven) {
    ContainerParameters* first = ContainerWithPointAt(12.0f);
    ContainerParameters* second = ContainerWithPointAt(15.0f);
    MakeTruck();
    for (const VehicleMode handedTo : {VehicleMode::Player, VehicleMode::Empty}) {
        SCOPED_TRACE(static_cast<int>(handedTo));
        modes->SetMode(VehicleMode::AI);
        StepSeconds(GarbageSettings::AiCheckDumpsterDelay + 0.1f);
        ASSERT_NE(ai->ReservedPoint(), nullptr);
        EXPECT_NE(Point(*first).IsFull(), Point(*second).IsFull()) << "exactly one of the two reserved";
        AIPointController* taken = ai->ReservedPoint();

        modes->SetMode(handedTo);
        PhysicsSteps(2);
        EXPECT_FALSE(taken->IsFull());
        EXPECT_EQ(ai->ReservedPoint(), nullptr);
        EXPECT_EQ(ai->Target(), nullptr);
        EXPECT_EQ(rig.modes->Mode(), AIVehicleMode::Common);
    }
}

// Driven into a container's trigger far off the line to its target, the truck backs up first.
TEST_F(GarbageTruckAITest, EnteringATriggerAskewStartsReversing) {
    ContainerParameters* container = ContainerWithPointAt(15.0f);
    MakeTruck();
    Step();
    ASSERT_EQ(ai->ReservedPoint(), &Point(*container));
    ai->CheckDistanceAndRotation();
    EXPECT_TRUE(ai->Reversing()) << "the point lies 90 degrees to the side";
    EXPECT_EQ(rig.modes->Mode(), AIVehicleMode::Manual);
    EXPECT_LT(rig.manual->VerticalInput(), 0.0f);
}

}  // namespace
}  // namespace App::Vehicles::Garbage
