/*
 * Follows missions from start to result and checks what reaches the label, the countdown, the map,
 * the money and the callbacks. StartMission returns a key, and later calls must present it; once
 * the mission has ended or been replaced, the key is refused. The two notifications differ: the
 * after-stop callback runs however a mission ends, while MissionFinished is raised for a success
 * but not for a timeout or a replacement.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/localization/LocalizationManager.h"
#include "gui/tests/fixtures/MissionHud.h"
#include "platform/core/Transform.h"

namespace App::GUI {
namespace {

// Expected results are looked up by id in the same text tables, so the tests do not depend on the
// wording of a language.
std::string Text(int id) { return LocalizationManager::Instance().GetText(id); }

class MissionManagerTest : public Testing::MissionHud {};

TEST_F(MissionManagerTest, AStartedMissionEndsTheRunningOneWithoutResultAndStalesItsKey) {
    std::vector<bool> currentInsideCallback;
    // The callback names key 1 literally because first has no value until StartMission returns. It
    // runs while the second mission is being started, and at that moment the old mission still
    // counts as current.
    const int first = missions->StartMission("first", [&] { currentInsideCallback.push_back(missions->CompareMission(1)); });
    missions->SetRewards(first, 50);
    const int second = missions->StartMission("second", [] {});

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(currentInsideCallback, std::vector<bool>{true});
    EXPECT_EQ(label->Text(), "second");
    // The 50 set for the first mission is dropped with it and is neither paid nor passed on to the
    // second.
    EXPECT_EQ(missions->GetRewards(), 0);
    // Every keyed call with the stale key is refused and changes nothing.
    EXPECT_FALSE(missions->CompareMission(first));
    EXPECT_FALSE(missions->SetJobText(first, "stale"));
    EXPECT_FALSE(missions->SetRewards(first, 99));
    EXPECT_FALSE(missions->SetRemainTime(first, 10.0f));
    EXPECT_FALSE(missions->SetMapTarget(first, {1.0f, 0.0f, 1.0f}, TargetCursorType::Fire));
    EXPECT_FALSE(missions->FinishMission(first, true));
    EXPECT_EQ(label->Text(), "second");
    EXPECT_EQ(missions->GetRewards(), 0);
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(map->JobTargetType(), TargetCursorType::None);
    EXPECT_EQ(Money(), 0);
    // The refused FinishMission did not run the first mission's callback again.
    EXPECT_EQ(currentInsideCallback.size(), 1u);
}

TEST_F(MissionManagerTest, SuccessPaysShowsTheResultForFiveSecondsAndCallsTheAfterStopOnce) {
    int afterStops = 0;
    // Starts as true so that false can only come from the callback. On a finish the mission is no
    // longer current when the callback runs, unlike when another mission replaces it.
    bool currentInsideCallback = true;
    const int key = missions->StartMission("job", [&] {
        ++afterStops;
        currentInsideCallback = missions->CompareMission(1);
    });
    missions->SetMapTarget(key, {30.0f, 0.0f, 40.0f}, TargetCursorType::Taxi);
    missions->SetRewards(key, 60);
    missions->SetRemainTime(key, 100.0f);
    Step();
    std::vector<int> rewardsSeen;
    // Listeners still read the reward of 60 during the event; it is cleared to 0 afterwards.
    missions->MissionFinished.Add([&] { rewardsSeen.push_back(missions->GetRewards()); });
    // No amount of money is -1, so a changed value proves that a save took place. Reading 60 there
    // shows that the reward was paid before the save.
    int moneySaved = -1;
    saves->PlayerSave().OnSave.Add([&](SaveSystem::AbstractSaveEntity&) { moneySaved = Money(); });

    EXPECT_TRUE(missions->FinishMission(key, true));

    EXPECT_EQ(Money(), 60);
    EXPECT_EQ(rewardsSeen, std::vector<int>{60});
    EXPECT_EQ(missions->GetRewards(), 0);
    EXPECT_EQ(afterStops, 1);
    EXPECT_FALSE(currentInsideCallback);
    // Key 0 means that no mission is running.
    EXPECT_EQ(missions->MissionKey(), 0);
    EXPECT_EQ(label->Text(), Text(MissionManager::SuccessTextId));
    EXPECT_FALSE(label->Text().empty());
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(map->JobTargetType(), TargetCursorType::None);
    EXPECT_FALSE(map->jobIcons[1]->ActiveSelf());
    EXPECT_EQ(moneySaved, 60);

    EXPECT_FALSE(missions->FinishMission(key, true));
    EXPECT_EQ(afterStops, 1);
    // 4.9 s and 5.1 s bracket the five seconds the result stays on screen.
    StepSeconds(4.9f);
    EXPECT_TRUE(LabelShown());
    StepSeconds(0.2f);
    EXPECT_FALSE(LabelShown());
}

TEST_F(MissionManagerTest, ASuccessWithoutRewardPaysNothingButIsStillReported) {
    int reported = 0;
    missions->MissionFinished.Add([&] { ++reported; });
    // A null after-stop callback is accepted, and finishing the mission then simply calls nothing.
    missions->FinishMission(missions->StartMission("job", nullptr), true);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(label->Text(), Text(MissionManager::SuccessTextId));
}

TEST_F(MissionManagerTest, TheCountdownShowsMinutesAndSecondsAndFailsTheMissionAtZero) {
    int afterStops = 0;
    int reported = 0;
    missions->MissionFinished.Add([&] { ++reported; });
    const int key = missions->StartMission("job", [&] { ++afterStops; });
    missions->SetRewards(key, 40);
    missions->SetRemainTime(key, 120.0f);
    Step();
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(CountdownText(), "02:00");
    StepSeconds(1.0f);
    EXPECT_EQ(CountdownText(), "01:59");

    // Together with the second already run this makes 120.1 s, just past the limit of 120, so the
    // mission fails without a FinishMission call.
    StepSeconds(119.1f);

    EXPECT_FALSE(missions->CompareMission(key));
    EXPECT_EQ(afterStops, 1);
    // Running out of time calls the after-stop callback but does not raise MissionFinished.
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(label->Text(), Text(MissionManager::FailureTextId));
}

TEST_F(MissionManagerTest, ASecondTimeReplacesTheCountdownAndANewMissionHidesIt) {
    const int key = missions->StartMission("job", nullptr);
    missions->SetRemainTime(key, 10.0f);
    StepSeconds(8.0f);
    missions->SetRemainTime(key, 70.0f);
    // 13 s after the start the first limit of 10 s would have failed the mission. The new one has
    // used 5 of its 70 s, which leaves 65, shown as 01:05.
    StepSeconds(5.0f);
    EXPECT_TRUE(missions->CompareMission(key));
    EXPECT_EQ(CountdownText(), "01:05");

    missions->StartMission("next", nullptr);
    EXPECT_FALSE(CountdownShown());
    // The replaced mission had 65 s left, so a countdown that survived the change would have ended
    // the new mission within these 70 s.
    StepSeconds(70.0f);
    EXPECT_EQ(missions->MissionKey(), 2);
}

TEST_F(MissionManagerTest, TheMapShowsOneJobTargetWithTheIconOfItsKind) {
    const int key = missions->StartMission("job", nullptr);
    missions->SetMapTarget(key, {10.0f, 0.0f, 20.0f}, TargetCursorType::Taxi);
    // The second target replaces the first. Icon 1 belongs to the taxi and icon 7 to the bus stop,
    // so only the latter may be left on.
    missions->SetMapTarget(key, {-5.0f, 0.0f, 7.0f}, TargetCursorType::BusStop);

    EXPECT_EQ(map->JobTargetType(), TargetCursorType::BusStop);
    EXPECT_EQ(map->Target(), glm::vec3(-5.0f, 0.0f, 7.0f));
    EXPECT_TRUE(map->targetCursor->ActiveSelf());
    EXPECT_TRUE(map->jobIcons[7]->ActiveSelf());
    EXPECT_EQ(map->jobIcons[7]->Transform().Position(), glm::vec3(-5.0f, 0.0f, 7.0f));
    EXPECT_FALSE(map->jobIcons[1]->ActiveSelf());

    missions->FinishMission(key, false);
    EXPECT_FALSE(map->targetCursor->ActiveSelf());
    EXPECT_FALSE(map->jobIcons[7]->ActiveSelf());
}

TEST_F(MissionManagerTest, AJobTextShownAfterAResultStaysPastTheResultsTime) {
    label->Show("result", 5.0f);
    StepSeconds(2.0f);
    // A duration of 0 means no time limit. The earlier text was due to vanish 3 s from now, so
    // this call has to cancel that pending hide, or the label would be gone after the 6 s below.
    label->Show("job", 0.0f);
    StepSeconds(6.0f);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(label->Text(), "job");
}

}  // namespace
}  // namespace App::GUI
