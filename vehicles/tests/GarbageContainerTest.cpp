#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/garbage/DumpsterController.h"
#include "vehicles/tests/GarbageTestRig.h"

namespace App::Vehicles::Garbage {
namespace {

using Testing::MakeContainer;
using Testing::MakePlayer;
using Settings = GarbageSettings;

class GarbageContainerTest : public Engine::EngineTest {
protected:
    GarbageContainerTest() { Tags::DeclareAll(); }

    static bool PointReserved(ContainerParameters& container) { return container.CheckAI(); }
    static bool Blinking(ContainerParameters& container) {
        auto* animator = container.GetComponentInChildren<Engine::Animator>(true);
        return animator->GetCurrentAnimatorStateInfo(0).IsName(Settings::DumpsterBlinkingAnimationName) &&
               container.stinkEffect->GameObject().ActiveSelf() && container.leftPulsingLine->ActiveSelf();
    }

    // A container under its wreck swap, with the player at the given distance from the swap's place.
    struct Swap {
        DumpsterController* controller;
        ContainerParameters* container;
        Engine::GameObject* wreck;
    };
    Swap MakeSwap() {
        auto* holder = Engine::GameObject::Create("DumpsterPlace");
        holder->SetActive(false);
        ContainerParameters* container = MakeContainer(glm::vec3(0.0f), 90.0f, &holder->Transform());
        auto* wreck = Engine::GameObject::Create("Wreck", &holder->Transform());
        wreck->AddComponent<Engine::BoxCollider>();
        wreck->AddComponent<Engine::Rigidbody>();
        wreck->SetActive(false);
        auto* controller = holder->AddComponent<DumpsterController>();
        controller->FreshDumpster = &container->GameObject();
        controller->Wreck = wreck;
        holder->SetActive(true);
        return {controller, container, wreck};
    }
};

// What emptying returns and changes, by the container's state.
TEST_F(GarbageContainerTest, CollectEmptiesAFullContainerAndAnswersWhetherItWasTheTarget) {
    const struct {
        const char* name;
        bool target;
        bool emptyBefore;
        bool returned;
    } cases[] = {{"the job's target", true, false, true},
                 {"an ordinary full one", false, false, false},
                 {"an empty target", true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContainerParameters* container = MakeContainer(glm::vec3(0.0f));
        if (c.emptyBefore) container->Collect();
        if (c.target) container->SetAsMissionDumpster();
        EXPECT_EQ(container->Collect(), c.returned);
        EXPECT_FALSE(container->IsFull());
        EXPECT_TRUE(container->Collected());
        // Emptying takes the target's marking off; an empty one keeps it, as nothing was emptied.
        EXPECT_EQ(container->InMission(), c.target && c.emptyBefore);
    }
}

// Marked, it blinks for as long as it is the target; unmarked, everything stops at once and its AI point is
// free again.
TEST_F(GarbageContainerTest, AMarkedContainerBlinksUntilItIsUnmarked) {
    ContainerParameters* container = MakeContainer(glm::vec3(0.0f));
    container->SetAsMissionDumpster();
    EXPECT_TRUE(PointReserved(*container)) << "the AI trucks leave the job's target alone";
    StepSeconds(0.5f);
    EXPECT_TRUE(Blinking(*container));
    StepSeconds(2.5f * ContainerParameters::BlinkingPeriod);
    EXPECT_TRUE(Blinking(*container)) << "renewed every 120 s";
    container->DeactivateMissionDumpster();
    EXPECT_FALSE(container->stinkEffect->GameObject().ActiveSelf());
    EXPECT_FALSE(container->leftPulsingLine->ActiveSelf());
    EXPECT_FALSE(container->rightPulsingLine->ActiveSelf());
    EXPECT_FALSE(PointReserved(*container));
    StepSeconds(0.5f);
    EXPECT_FALSE(Blinking(*container));
}

TEST_F(GarbageContainerTest, ALiftKeepsItsFirstParentAndEndsOnlyOnce) {
    ContainerParameters* container = MakeContainer({1.0f, 0.0f, 2.0f});
    Engine::Transform* home = container->Transform().Parent();
    auto* first = Engine::GameObject::Create("FirstFork");
    auto* second = Engine::GameObject::Create("SecondFork");
    container->EndLif(true);
    EXPECT_EQ(container->Transform().Parent(), home) << "not lifted: nothing to end";
    container->StartLift(&first->Transform());
    container->StartLift(&second->Transform());
    EXPECT_EQ(container->Transform().Parent(), &first->Transform());
    EXPECT_FALSE(container->MainCollider->Enabled());
    first->Transform().SetPosition({10.0f, 0.0f, 0.0f});
    container->EndLif(true);
    EXPECT_EQ(container->Transform().Parent(), home);
    EXPECT_TRUE(container->MainCollider->Enabled());
    EXPECT_NEAR(glm::distance(container->Transform().Position(), glm::vec3(1.0f, 0.0f, 2.0f)), 0.0f, 1e-4f)
        << "ended with its pose reset, it stands where it was made";
}

// Knocked loose it is pushed off forward and up, in the world frame whatever its heading: a push turned twice
// through its rotation would point elsewhere for a container that is not square to the world's axes.
TEST_F(GarbageContainerTest, AKnockedContainerIsPushedAlongItsOwnForward) {
    auto* ground = Engine::GameObject::Create("Ground");
    ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    for (const float yaw : {0.0f, 30.0f, 135.0f}) {
        SCOPED_TRACE(yaw);
        ContainerParameters* container = MakeContainer({0.0f, 2.0f, 0.0f}, yaw);
        const glm::vec3 forward = container->Transform().Forward();
        container->ActivatePhysic();
        EXPECT_TRUE(container->PhysicActivated());
        Step(3);
        const glm::vec3 velocity = container->GetComponent<Engine::Rigidbody>()->Velocity();
        const glm::vec3 flat{velocity.x, 0.0f, velocity.z};
        ASSERT_GT(glm::length(flat), 0.5f);
        EXPECT_GT(glm::dot(glm::normalize(flat), forward), 0.99f);
        Engine::DestroyImmediate(&container->GameObject());
    }
}

// A loose container stays where it fell while the player is near its place and snaps home, whole, at 50.1 m.
TEST_F(GarbageContainerTest, ALooseContainerComesHomeOnceThePlayerIsFarAway) {
    Engine::GameObject* player = MakePlayer({0.0f, 0.0f, 50.0f});
    Swap swap = MakeSwap();
    swap.container->ActivatePhysic();
    swap.container->Transform().SetPosition({3.0f, 0.0f, 3.0f});
    StepSeconds(0.5f);
    EXPECT_TRUE(swap.container->PhysicActivated());
    player->Transform().SetPosition({0.0f, 0.0f, 50.1f});
    StepSeconds(0.1f);
    EXPECT_FALSE(swap.container->PhysicActivated());
    EXPECT_EQ(swap.container->GetComponent<Engine::Rigidbody>(), nullptr);
    EXPECT_NEAR(glm::length(swap.container->Transform().Position()), 0.0f, 1e-4f);
}

// A truck that explodes with the container on it leaves a wreck in its place; the container comes back only
// once 45 s have passed and the player is more than 50 m away, whichever comes last.
TEST_F(GarbageContainerTest, AWreckRevivesAfterFortyFiveSecondsWithThePlayerFarAway) {
    Engine::GameObject* player = MakePlayer({0.0f, 0.0f, 10.0f});
    Swap swap = MakeSwap();
    auto* truck = Engine::GameObject::Create("Truck");
    swap.container->StartLift(&truck->Transform());
    swap.container->OnDestroyDumper();
    EXPECT_TRUE(swap.wreck->ActiveSelf());
    EXPECT_FALSE(swap.container->GameObject().ActiveSelf());
    EXPECT_EQ(swap.container->Transform().Parent(), &swap.controller->Transform());

    player->Transform().SetPosition({0.0f, 0.0f, 60.0f});
    StepSeconds(Settings::TimeToDestroyWrack - 1.0f);
    EXPECT_TRUE(swap.wreck->ActiveSelf()) << "not before 45 s";
    player->Transform().SetPosition({0.0f, 0.0f, 10.0f});
    StepSeconds(5.0f);
    EXPECT_TRUE(swap.wreck->ActiveSelf()) << "not while the player is near";
    player->Transform().SetPosition({0.0f, 0.0f, 60.0f});
    StepSeconds(0.1f);
    EXPECT_FALSE(swap.wreck->ActiveSelf());
    EXPECT_TRUE(swap.container->GameObject().ActiveSelf());
}

// The pitchfork's detector takes a container standing square to the truck, within 5 degrees either way.
TEST_F(GarbageContainerTest, TheDetectorTakesOnlyAContainerSquareToTheTruck) {
    Testing::GearRig rig(VehicleMode::Player);
    rig.Activate();
    const struct {
        float yaw;
        bool taken;
    } cases[] = {{90.0f, true}, {85.0f, true}, {95.0f, true}, {84.9f, false}, {95.1f, false}, {-90.0f, true}, {0.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        ContainerParameters* container = MakeContainer({0.0f, 0.0f, 5.0f}, c.yaw);
        auto* contact = container->contactCollider->GetComponent<Engine::Collider>();
        rig.detector->OnTriggerEnter(*contact);
        EXPECT_EQ(rig.detector->ActualContainer() == container, c.taken);
        rig.detector->OnTriggerExit(*contact);
        EXPECT_EQ(rig.detector->ActualContainer(), nullptr);
    }
}

}  // namespace
}  // namespace App::Vehicles::Garbage
