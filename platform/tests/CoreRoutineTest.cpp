/*
 * Runs behaviours' routines, delayed calls and messages by name over simulated frames and checks
 * when they continue, stop or are skipped. Ticker serves most tests: it counts calls, and its
 * routine notes a step after every wait, so the last entry of `steps` tells how far it got. Time
 * moves just through Step and StepSeconds, which makes the waits exact enough to test on both
 * sides of a deadline. The final test covers changes to an event's handlers during a raise.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/testing/EngineTest.h"

using namespace Engine;

namespace {

class Ticker : public Behaviour {
public:
    Ticker() {
        // Invoke and SendMessage find methods by these names. A method that isn't registered can't
        // be reached by them, whatever it is called in the class.
        Methods().Add("Tick", &Ticker::Tick);
        Methods().Add("Push", &Ticker::Push);
    }
    int ticks = 0;
    float pushed = 0.0f;
    std::vector<std::string> steps;

    void Tick() { ++ticks; }
    void Push(float amount) { pushed += amount; }

    // Goes through three kinds of waiting in turn: one frame, one second of game time, and another
    // routine that must finish before this one continues.
    Routine Counting() {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("frame");
        co_await WaitForSeconds(1.0f);
        steps.push_back("second");
        co_await Nested();
        steps.push_back("after nested");
    }
    Routine Nested() {
        steps.push_back("nested");
        co_await WaitForFixedUpdate();
        steps.push_back("nested fixed");
    }
};

using RoutineTest = EngineTest;

TEST_F(RoutineTest, RoutineRunsToItsFirstWaitThenResumesOnLaterFrames) {
    auto* t = GameObject::Create("T")->AddComponent<Ticker>();
    t->StartRoutine(t->Counting());
    EXPECT_EQ(t->steps, (std::vector<std::string>{"begin"}));
    Step();
    EXPECT_EQ(t->steps.back(), "frame");
    StepSeconds(0.9f);
    EXPECT_EQ(t->steps.back(), "frame");
    while (t->steps.size() < 3) Step();
    // The nested routine ran at once in the frame its caller resumed and now waits for a fixed step.
    EXPECT_EQ(t->steps, (std::vector<std::string>{"begin", "frame", "second", "nested"}));
    // Two frames span 0.033 s, more than the 0.02 s between fixed steps, so the nested wait is
    // sure to end. Its caller then resumes and finishes, which takes the routine out of the
    // scheduler.
    Step(2);
    EXPECT_EQ(t->steps.back(), "after nested");
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithDeactivationButNotWithDisabling) {
    auto* go = GameObject::Create("T");
    auto* t = go->AddComponent<Ticker>();
    t->StartRoutine(t->Counting());
    t->SetEnabled(false);
    Step();
    EXPECT_EQ(t->steps.back(), "frame") << "a disabled behaviour's routines go on";

    // Switching off and on again within the same frame is enough to end the routine. The 2 s that
    // follow would have covered its one-second wait had it survived.
    go->SetActive(false);
    go->SetActive(true);
    StepSeconds(2.0f);
    EXPECT_EQ(t->steps.back(), "frame") << "deactivation ended the routine";

    go->SetActive(false);
    // On an inactive object the routine is refused: the handle is invalid and an error is logged,
    // but nothing is thrown.
    EXPECT_FALSE(t->StartRoutine(t->Counting()).Valid());
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    auto* t = GameObject::Create("T")->AddComponent<Ticker>();
    auto first = t->StartRoutine(t->Counting());
    auto second = t->StartRoutine(t->Counting());
    t->StopRoutine(first);
    EXPECT_FALSE(world.Routines().IsRunning(first));
    EXPECT_TRUE(world.Routines().IsRunning(second));
    // Destroys another Ticker on the same object. Routines belong to the component that started
    // them, so `second` must go on.
    Destroy(t->GameObject().AddComponent<Ticker>());
    Step();
    EXPECT_TRUE(world.Routines().IsRunning(second));
}

TEST_F(RoutineTest, WaitsOnGameTimeFollowTheTimeScaleAndRealTimeDoesNot) {
    struct Waiter : Behaviour {
        bool game = false, real = false;
        Routine Game() {
            co_await WaitForSeconds(1.0f);
            game = true;
        }
        Routine Real() {
            co_await WaitForSecondsRealtime(1.0f);
            real = true;
        }
    };
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Game());
    w->StartRoutine(w->Real());
    Time::SetTimeScale(0.0001f);
    EXPECT_EQ(Time::TimeScale(), 0.0001f);
    // At this scale 1.1 s of real time is just 0.00011 s of game time, far from the one second
    // that Game waits for.
    StepSeconds(1.1f);
    EXPECT_TRUE(w->real);
    EXPECT_FALSE(w->game);
}

TEST_F(RoutineTest, DelayedCallsRunOnGameTimeAndAreSkippedWhileInactive) {
    auto* go = GameObject::Create("T");
    auto* t = go->AddComponent<Ticker>();
    t->Invoke("Tick", 0.5f);
    EXPECT_TRUE(t->IsInvoking("Tick"));
    // The call is due at 0.5 s: 0.45 s is too early, and the next 0.1 s carries the clock past it.
    StepSeconds(0.45f);
    EXPECT_EQ(t->ticks, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_FALSE(t->IsInvoking("Tick"));

    t->InvokeRepeating("Tick", 0.0f, 0.25f);
    StepSeconds(1.0f);
    EXPECT_EQ(t->ticks, 6);  // five more: at 0, 0.25, 0.5, 0.75 and 1.0 s
    go->SetActive(false);
    StepSeconds(1.0f);
    EXPECT_EQ(t->ticks, 6) << "skipped while inactive";
    go->SetActive(true);
    // Slightly more than one 0.25 s period, so exactly one call falls due. Those missed while
    // inactive are not made up for.
    StepSeconds(0.26f);
    EXPECT_EQ(t->ticks, 7) << "a repeating call keeps its schedule";
    t->CancelInvoke("Tick");
    StepSeconds(1.0f);
    EXPECT_EQ(t->ticks, 7);

    t->Invoke("Tick", 0.1f);
    go->SetActive(false);
    StepSeconds(0.2f);
    go->SetActive(true);
    StepSeconds(0.2f);
    EXPECT_EQ(t->ticks, 7) << "a one-shot call falling due while inactive is dropped";

    t->Invoke("Missing", 0.0f);
    Step();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Trying to Invoke method: Ticker.Missing couldn't be called."));
}

TEST_F(RoutineTest, SendMessageReachesEveryComponentThatRegisteredTheName) {
    auto* go = GameObject::Create("T");
    auto* a = go->AddComponent<Ticker>();
    auto* b = go->AddComponent<Ticker>();
    EXPECT_TRUE(go->SendMessage("Push", 2.5f));
    // The int argument is converted to the float that Push takes, so both components end at 2.5 +
    // 1 = 3.5.
    EXPECT_TRUE(go->SendMessage("Push", 1));
    EXPECT_FLOAT_EQ(a->pushed, 3.5f);
    EXPECT_FLOAT_EQ(b->pushed, 3.5f);
    // False tells the sender that no component took the message.
    EXPECT_FALSE(go->SendMessage("NobodyListens"));
}

TEST(EventTest, HandlersAddedOrRemovedDuringARaiseAreSafe) {
    Event<int> event;
    std::vector<std::string> calls;
    EventHandle second;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // `second` is captured by reference because it gets its value after this handler is added.
        // In the second raise the handle is stale, and removing it again does nothing.
        event.Remove(second);                                     // removed before its turn: not called
        event.Add([&](int) { calls.push_back("added later"); });  // runs from the next raise on
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    const int owner = 0;
    event.Add(&owner, [&](int) { calls.push_back("owned"); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "owned"}));
    EXPECT_TRUE(event.Contains(&owner));
    event.RemoveOwner(&owner);
    calls.clear();
    event.Raise(2);
    // The two calls are "first 2" and the handler added during raise 1. The one added during raise
    // 2 has to wait again, and "owned" was removed.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "added later");

    Event<> empty;
    empty.Raise();
    Event<int> copy = event;
    EXPECT_FALSE(copy.HasHandlers()) << "handlers are not copied with the event's owner";
}

}  // namespace
