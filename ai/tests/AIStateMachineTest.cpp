/*
 * Tests the state machine with a stub body and with states that write each callback into one
 * journal, so that whole call orders can be compared. Machine builds and initializes a machine
 * without starting it; a test then calls SetIsRunning, steers by setting a state's next pointer
 * and advances with Frame. Clearing the journal between phases leaves just the calls of the phase
 * that follows. The last test uses no machine: it destroys an AIController and listens to its
 * event.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/AIController.h"
#include "ai/AIState.h"
#include "ai/AIStateMachine.h"
#include "ai/IAIEntity.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"

namespace App::AI {
namespace {

// A body that only owns an object: the states under test never ask it for more.
class StubEntity : public IAIEntity {
public:
    explicit StubEntity(Engine::GameObject& owner) : owner(owner) {}
    Engine::GameObject& Owner() override { return owner; }
    ITargetManager* TargetManager() override { return nullptr; }
    Engine::NavMeshAgent* NavMeshAgent() override { return nullptr; }
    float Health() override { return 1.0f; }
    Blackboard* GetBlackboard() override { return nullptr; }
    void Move(const glm::vec3&) override {}
    void RotateTo(const glm::vec3&) override {}
    void Attack(Engine::GameObject*) override {}
    float GetWeaponRange() override { return 0.0f; }

private:
    Engine::GameObject& owner;
};

// Writes every call into a shared journal; its successor is whatever the test sets.
class JournalState : public AIState {
public:
    JournalState(IAIEntity& entity, std::string name, std::vector<std::string>& journal, float interval = 0.0f)
        : AIState(entity), name(std::move(name)), journal(journal) {
        // With an interval of 0 the state ticks in each update, as the expected journals below
        // show; a larger one spaces the ticks.
        SetTimerInterval(interval);
    }
    AIState* GetNextState() override { return next; }
    template <class T>
    T* Follower() const {
        // Forwards to GetFollower, so a test can look up a sibling from the state's side as well
        // as from the machine's.
        return GetFollower<T>();
    }

    // Pointing at itself means stay. A test sets another state to ask for a switch, or null to
    // fall back to the default.
    AIState* next = this;

protected:
    void OnEnter() override { journal.push_back(name + ".enter"); }
    void OnUpdate(float) override { journal.push_back(name + ".update"); }
    void OnTimerTick() override { journal.push_back(name + ".tick"); }
    void OnExit() override { journal.push_back(name + ".exit"); }

private:
    std::string name;
    // Held by reference: the journal must outlive the states. The fixture owns it, and the
    // machines are locals of the tests, so they go first.
    std::vector<std::string>& journal;
};

// Idle and Chase add nothing but a type of their own, which the lookup by typeid needs to tell
// them apart.
class Idle : public JournalState {
    using JournalState::JournalState;
};
class Chase : public JournalState {
    using JournalState::JournalState;
};
// Derives from Chase: an exact-type lookup of Chase must not find it.
class Sprint : public Chase {
    using Chase::Chase;
};

class TwoStateMachine : public AIStateMachine {
public:
    TwoStateMachine(IAIEntity& entity, std::vector<std::string>& journal, float chaseInterval)
        : AIStateMachine(entity),
          idle(std::make_unique<Idle>(entity, "idle", journal)),
          chase(std::make_unique<Sprint>(entity, "chase", journal, chaseInterval)) {}

    std::unique_ptr<Idle> idle;
    // Holds a Sprint although its name and journal entries say chase, so a lookup of Chase has
    // only a derived type to find.
    std::unique_ptr<Sprint> chase;

protected:
    AIState* DefaultState() const override { return idle.get(); }
    // The list takes plain pointers; ownership stays with the two members above.
    void GenerateStates(std::vector<AIState*>& list) override {
        list.push_back(idle.get());
        list.push_back(chase.get());
    }
};

class AIStateMachineTest : public Engine::EngineTest {
protected:
    AIStateMachineTest() : entity(*Engine::GameObject::Create("Body")) {}

    std::unique_ptr<TwoStateMachine> Machine(float chaseInterval = 0.0f) {
        auto machine = std::make_unique<TwoStateMachine>(entity, journal, chaseInterval);
        machine->Initialize();
        return machine;
    }

    // One frame of game time, then the machine's update, as a body's per-frame step does it.
    void Frame(AIStateMachine& machine) {
        Step();
        machine.Update();
    }

    StubEntity entity;
    std::vector<std::string> journal;
};

TEST_F(AIStateMachineTest, AStoppedMachineNeitherSwitchesNorUpdates) {
    auto machine = Machine();
    Frame(*machine);
    EXPECT_EQ(machine->Current(), nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(machine->IsRunning()) << "Initialize does not start it";

    machine->SetIsRunning(true);
    Frame(*machine);
    machine->SetIsRunning(false);
    // A running machine would switch to chase in the next frame, so an unchanged current state and
    // journal prove that the stop holds.
    machine->idle->next = machine->chase.get();
    Frame(*machine);
    EXPECT_EQ(machine->Current(), machine->idle.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"idle.enter", "idle.update", "idle.tick"}));
}

TEST_F(AIStateMachineTest, ASwitchIsOneExitAndOneEnterAndTheNewStateRunsInTheSameFrame) {
    auto machine = Machine();
    machine->SetIsRunning(true);
    Frame(*machine);
    journal.clear();

    machine->idle->next = machine->chase.get();
    machine->chase->next = machine->idle.get();  // wants to leave at once: left only next frame
    Frame(*machine);
    EXPECT_EQ(machine->Current(), machine->chase.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"idle.exit", "chase.enter", "chase.update", "chase.tick"}));

    journal.clear();
    // Chase asked for idle until now; null must lead to the same state by another way, through
    // DefaultState.
    machine->chase->next = nullptr;
    EXPECT_EQ(machine->GetNextState(), machine->idle.get()) << "null falls back to the default";
    EXPECT_EQ(machine->Current(), machine->chase.get()) << "asking does not switch";
    Frame(*machine);
    EXPECT_EQ(machine->Current(), machine->idle.get());

    journal.clear();
    machine->idle->next = nullptr;
    Frame(*machine);
    EXPECT_EQ(journal, (std::vector<std::string>{"idle.update", "idle.tick"})) << "the default is not re-entered";
}

TEST_F(AIStateMachineTest, ATimedStateTicksOnEntryThenAtLeastAnIntervalAfterEachTick) {
    auto machine = Machine(1.0f);
    machine->SetIsRunning(true);
    Frame(*machine);
    machine->idle->next = machine->chase.get();
    // Counts over the whole journal, which this test does not clear, so the number is a running
    // total.
    auto ticks = [&] { return std::count(journal.begin(), journal.end(), std::string("chase.tick")); };

    Frame(*machine);
    EXPECT_EQ(ticks(), 1) << "primed on entry";
    // The cap of 120 ends the loop when no second tick comes; the upper bound below then fails and
    // the test does not hang. The bounds of 60 and 61 take a frame as a sixtieth of a second: 60
    // frames make the interval, and one more is allowed.
    int frames = 0;
    while (ticks() == 1 && frames < 120) {
        Frame(*machine);
        ++frames;
    }
    EXPECT_GE(frames, 60) << "not before a second of game time";
    EXPECT_LE(frames, 61) << "in the first frame after it";

    // Leaving stops the timer; coming back primes it again, so the first tick comes at once.
    machine->chase->next = machine->idle.get();
    // Idle must stay put for one frame; its next still points at chase from the first switch.
    machine->idle->next = machine->idle.get();
    Frame(*machine);
    machine->idle->next = machine->chase.get();
    machine->chase->next = machine->chase.get();
    Frame(*machine);
    // One tick on the first entry, one after the interval and one on the return make 3. A timer
    // that kept its old remainder would leave the count at 2.
    EXPECT_EQ(ticks(), 3);
}

TEST_F(AIStateMachineTest, StatesFindTheirSiblingsByExactType) {
    auto machine = Machine();
    EXPECT_EQ(machine->GetState(typeid(Idle)), machine->idle.get());
    EXPECT_EQ(machine->GetState(typeid(Sprint)), machine->chase.get());
    // Sprint is registered and derives from Chase, so a lookup by dynamic_cast would return it
    // here; null shows that the types are compared exactly.
    EXPECT_EQ(machine->GetState(typeid(Chase)), nullptr) << "no base-class match";
    EXPECT_EQ(machine->idle->Follower<Sprint>(), machine->chase.get());
    EXPECT_EQ(machine->idle->Follower<Chase>(), nullptr);
}

TEST_F(AIStateMachineTest, ControllerDestroyIsRaisedOnceWithTheController) {
    auto* controller = Engine::GameObject::Create("Tank")->AddComponent<AIController>();
    std::vector<AIController*> heard;
    controller->ControllerDestroy.Add([&](AIController* gone) { heard.push_back(gone); });
    Engine::Destroy(&controller->GameObject());
    // The event is judged only after two steps, so the test holds whether the object goes within
    // Destroy or later in the frame.
    Step(2);
    // Comparing the whole list catches a missing call, a second call and a wrong argument at once.
    // The pointer is compared but not dereferenced, as the controller may be gone by now.
    EXPECT_EQ(heard, std::vector<AIController*>{controller});
}

}  // namespace
}  // namespace App::AI
