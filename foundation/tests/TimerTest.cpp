/*
 * Tests three small helpers: a timer read by polling, a counter that answers true once in a fixed
 * number of calls, and a monitor that remembers an object reported inside a trigger. The timer
 * tests set the game and physics clocks by hand, or step the engine when the clocks should advance
 * by themselves. The counter depends on its own calls alone. The monitor needs its owner to call
 * FixedUpdate at each physics step before that step's marks arrive, and the probe classes here
 * keep that order and write one letter per step.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/FrameCounter.h"
#include "foundation/helpers/TriggerMonitor.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/EngineTest.h"

namespace {

class TimerTest : public Engine::EngineTest {
protected:
    // Writes the clocks directly without running a frame, so the readings are exact. Setting the
    // two apart is what shows which clock a timer reads.
    void SetClocks(double gameTime, double fixedTime) {
        world.Clock().gameTime = gameTime;
        world.Clock().fixedTime = fixedTime;
    }
    void SetGameTime(double t) { SetClocks(t, t); }
};

struct TimerReading {
    const char* name;
    float duration;  // run at time 10
    float readAt;
    bool running;
    bool inProgress;
    bool done;
    float progress;  // NaN: not asserted
};

TEST_F(TimerTest, ReadingsOfARunAtTimeTen) {
    // Zero is an expected progress in the table, so it cannot mean "skip". NaN can, but it
    // compares unequal even to itself and has to be tested with isnan. The row that uses it has
    // zero length and zero elapsed time, where the finished share is left open.
    const float any = std::nanf("");
    const TimerReading cases[] = {
        {"at the start", 2.0f, 10.0f, true, true, false, 0.0f},
        {"half way", 2.0f, 11.0f, true, true, false, 0.5f},
        {"at the end time", 2.0f, 12.0f, true, false, true, 1.0f},
        {"after the end time", 2.0f, 13.0f, true, false, true, 1.0f},
        {"zero length at its start", 0.0f, 10.0f, true, false, true, any},
        {"zero length later", 0.0f, 10.5f, true, false, true, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::DurationTimer timer;
        SetGameTime(10.0);
        timer.Run(c.duration);
        SetGameTime(c.readAt);
        // Running stays true in all rows, even after the end time: a timer that ran out still
        // counts as running until Stop is called. The end time itself already counts as done, so a
        // run of 2 from time 10 is done at 12, not just after it.
        EXPECT_EQ(timer.Running(), c.running);
        EXPECT_EQ(timer.InProgress(), c.inProgress);
        EXPECT_EQ(timer.Done(), c.done);
        if (!std::isnan(c.progress)) {
            EXPECT_FLOAT_EQ(timer.GetProgress(), c.progress);
        }
        // The end time is set by the run and does not move with the moment of reading.
        EXPECT_FLOAT_EQ(timer.GetEndTime(), 10.0f + c.duration);
    }
}

TEST_F(TimerTest, StoppedAndNeverRunTimersAnswerNothing) {
    SetGameTime(5.0);
    App::DurationTimer neverRun;
    App::DurationTimer stopped;
    stopped.Run(1.0f);
    SetGameTime(7.0);
    // The run of 1 from time 5 ended at 6, so at 7 the timer is done. This makes sure the false
    // answers below come from Stop.
    ASSERT_TRUE(stopped.Done());
    stopped.Stop();
    for (const App::DurationTimer* timer : {&neverRun, &stopped}) {
        EXPECT_FALSE(timer->Running());
        EXPECT_FALSE(timer->InProgress());
        EXPECT_FALSE(timer->Done());
        // A share of zero is the easiest one to reach, yet a timer that is not running does not
        // reach even that.
        EXPECT_FALSE(timer->Done(0.0f));
        EXPECT_FLOAT_EQ(timer->GetProgress(), 0.0f);
    }
    EXPECT_FLOAT_EQ(neverRun.GetEndTime(), 0.0f);
    EXPECT_FLOAT_EQ(stopped.GetEndTime(), 6.0f) << "the end time of the last run stays readable";
}

TEST_F(TimerTest, RunningARunningTimerStartsItOverAndPartialDoneFollowsTheShare) {
    App::DurationTimer timer;
    SetGameTime(0.0);
    timer.Run(4.0f);
    SetGameTime(3.0);
    // Three of four seconds are a share of exactly 0.75. Reaching the share is enough, while 0.8
    // would need 3.2 seconds.
    EXPECT_TRUE(timer.Done(0.75f));
    EXPECT_FALSE(timer.Done(0.8f));
    // The second run starts at 3 and ends at 7. At time 6 its progress is (6 - 3) / 4 = 0.75,
    // whereas the first run would have been done since time 4.
    timer.Run(4.0f);
    SetGameTime(6.0);
    EXPECT_TRUE(timer.InProgress());
    EXPECT_FLOAT_EQ(timer.GetProgress(), 0.75f);
    EXPECT_FALSE(timer.Done());
    SetGameTime(7.0);
    EXPECT_TRUE(timer.Done());
}

TEST_F(TimerTest, PhysicsClockTimerReadsFixedTimeButFakeDoneReadsGameTime) {
    App::DurationTimer physics(true);
    App::DurationTimer game(false);
    SetClocks(100.0, 20.0);
    physics.Run(1.0f);
    game.Run(1.0f);
    SetClocks(100.5, 21.0);
    EXPECT_TRUE(physics.Done()) << "one second passed on the physics clock";
    EXPECT_FALSE(game.Done()) << "half a second passed on the game clock";
    EXPECT_FLOAT_EQ(physics.GetEndTime(), 21.0f);

    // A physics-clock timer faked at game time 100.5 ends at 100.5 on the game clock, which the physics
    // clock (21) has not reached: the first poll does not find it done, unlike the game-clock one.
    physics.FakeDone(1.0f);
    // The game timer's end falls on the present game time, and reaching the end time counts as
    // done, so the first poll succeeds.
    game.FakeDone(1.0f);
    EXPECT_TRUE(game.Done());
    EXPECT_FLOAT_EQ(game.GetProgress(), 1.0f);
    EXPECT_FALSE(physics.Done());
    EXPECT_FLOAT_EQ(physics.GetEndTime(), 100.5f);
}

TEST_F(TimerTest, TimerFollowsTheSteppedClocks) {
    App::DurationTimer timer;
    App::DurationTimer physics(true);
    timer.Run(0.5f);
    physics.Run(0.5f);
    StepSeconds(0.4f);
    EXPECT_TRUE(timer.InProgress());
    // The steps add up to 0.55 seconds, which leaves some room past the 0.5 that the timers wait
    // for.
    StepSeconds(0.15f);
    EXPECT_TRUE(timer.Done());
    EXPECT_TRUE(physics.Done());
    // At this scale the two seconds stepped below add only about 0.0002 seconds of game time.
    Engine::Time::SetTimeScale(0.0001f);
    timer.Run(0.5f);
    StepSeconds(2.0f);
    EXPECT_TRUE(timer.InProgress()) << "a paused game holds the timer";
}

struct CounterCase {
    const char* name;
    int fetchIndex;
    int start;
    std::string answers;  // one letter per Fetch: T or F
};

TEST_F(TimerTest, FrameCounterFiresOnceEveryIndexPlusOneCalls) {
    const CounterCase cases[] = {
        {"index 5 from 0", 5, 0, "FFFFFTFFFFFTFF"},
        {"index 0 fires every call", 0, 0, "TTTTT"},
        {"start value sets the phase", 3, 2, "FTFFFTFFFT"},
        {"start at the index fires first", 2, 2, "TFFTFFT"},
        {"start past the index fires first", 2, 7, "TFFTFF"},
    };
    // The answers fit a count that is compared with the index, then grows by one on a miss or
    // returns to 0 on a hit. With index 3 and start 2, the first call sees 2 and answers F, the
    // second sees 3 and answers T, and three misses follow before the next hit. A start of 7 over
    // index 2 fires at once, because passing the index is as good as meeting it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::FrameCounter counter(c.fetchIndex, c.start);
        std::string answers;
        for (std::size_t i = 0; i < c.answers.size(); ++i) answers += counter.Fetch() ? 'T' : 'F';
        EXPECT_EQ(answers, c.answers);
    }
}

TEST_F(TimerTest, FrameCounterResetAndPrepareMoveThePhase) {
    App::FrameCounter counter(3, 0);
    counter.Fetch();
    counter.Fetch();
    // Two calls have brought the count to 2. This lifts it to the index itself, so the very next
    // call fires.
    counter.PrepareToTrueFetch();
    EXPECT_EQ(counter.CurrentFrameNum(), 3);
    EXPECT_TRUE(counter.Fetch());
    counter.Fetch();
    counter.Fetch();
    // With the count back at 0, four calls lead to the next hit, and the fifth leaves the count at
    // 1 for the check on the new index below.
    counter.Reset();
    std::string answers;
    for (int i = 0; i < 5; ++i) answers += counter.Fetch() ? 'T' : 'F';
    EXPECT_EQ(answers, "FFFTF");
    counter.SetFetchIndex(1);
    EXPECT_EQ(counter.FetchIndex(), 1);
    EXPECT_TRUE(counter.Fetch()) << "the current count (1) already reaches the new index";
}

// A trigger owner as the engine drives it: its physics step runs first, then the step's stay notices. The
// visitor is reported staying during the first `staySteps` physics steps.
class SensorProbe : public Engine::Behaviour {
public:
    App::TriggerMonitor<Engine::Component> monitor;
    Engine::Component* visitor = nullptr;
    int staySteps = 0;
    std::string insideDuringStep;  // per physics step, after the owner's own step call: I inside, - not

    void FixedUpdate() override {
        // Must come before this step's mark: it ages the earlier marks, and running it after the
        // mark would change how long a mark lasts.
        monitor.FixedUpdate();
        insideDuringStep += monitor.IsTriggered() ? 'I' : '-';
        // The letter for this step has just been added, so the string's length is the number of
        // the current step, counted from 1. The mark comes after the reading, as a stay notice
        // would.
        if (static_cast<int>(insideDuringStep.size()) <= staySteps) monitor.MarkTrigger(visitor);
    }
};

TEST_F(TimerTest, TriggerMonitorKeepsAMarkThroughTheNextPhysicsStep) {
    auto* owner = Engine::GameObject::Create("Sensor")->AddComponent<SensorProbe>();
    // The visitor serves only as a component to point at. Its own staySteps is 0, so it marks
    // nothing itself.
    owner->visitor = Engine::GameObject::Create("Visitor")->AddComponent<SensorProbe>();
    owner->staySteps = 3;
    while (owner->insideDuringStep.size() < 7) Step();
    // Reported in steps 1 to 3: not yet inside during step 1; step 4 has no report but still reads inside;
    // dropped at the start of step 5.
    EXPECT_EQ(owner->insideDuringStep.substr(0, 7), "-III---");
    EXPECT_FALSE(owner->monitor.IsTriggered());
    EXPECT_EQ(owner->monitor.GetTrigger(), nullptr);
}

// A trigger zone that marks what stays in it, and records per physics step whether it holds something.
class Zone : public Engine::Behaviour {
public:
    App::TriggerMonitor<Engine::Collider> monitor;
    std::string insideDuringStep;
    void FixedUpdate() override {
        monitor.FixedUpdate();
        insideDuringStep += monitor.IsTriggered() ? 'I' : '-';
    }
    void OnTriggerStay(Engine::Collider& other) override { monitor.MarkTrigger(&other); }
};

TEST_F(TimerTest, TriggerMonitorLatchesRealStayNoticesForOneStep) {
    auto* zoneObject = Engine::GameObject::Create("Zone");
    zoneObject->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    auto* zone = zoneObject->AddComponent<Zone>();
    auto* ball = Engine::GameObject::Create("Ball");
    auto* ballCollider = ball->AddComponent<Engine::SphereCollider>();
    auto* body = ball->AddComponent<Engine::Rigidbody>();
    // Being kinematic, the ball is not pulled away by gravity, and it moves only when the test
    // moves it.
    body->SetIsKinematic(true);

    StepSeconds(0.1f);
    ASSERT_TRUE(zone->monitor.IsTriggered());
    EXPECT_EQ(zone->monitor.GetTrigger(), ballCollider);

    // Restarts the record, so its first letter belongs to the first physics step after the ball
    // has left.
    zone->insideDuringStep.clear();
    ball->Transform().SetPosition({0, 0, 50});
    while (zone->insideDuringStep.size() < 3) Step();
    EXPECT_EQ(zone->insideDuringStep.substr(0, 3), "I--") << "the last notice holds through the next step only";
}

TEST_F(TimerTest, TriggerMonitorForgetsOnExitAndOnDestroyedObjects) {
    auto* visitorObject = Engine::GameObject::Create("Visitor");
    auto* visitor = visitorObject->AddComponent<SensorProbe>();
    App::TriggerMonitor<Engine::Component> monitor;
    monitor.MarkTrigger(visitor);
    monitor.MarkTriggerExit();
    EXPECT_FALSE(monitor.IsTriggered());
    // If the exit cleared only the visible state and kept the pending mark, this step would turn
    // the monitor on again.
    monitor.FixedUpdate();
    EXPECT_FALSE(monitor.IsTriggered()) << "the exit also dropped the step's mark";

    monitor.MarkTrigger(visitor);
    // No physics step runs between this and the reads, so the monitor cannot rely on its
    // FixedUpdate to drop an object that is gone.
    world.DestroyImmediate(visitorObject);
    EXPECT_FALSE(monitor.IsTriggered());
    EXPECT_EQ(monitor.GetTrigger(), nullptr);
}

}  // namespace
