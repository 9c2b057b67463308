/*
 * Covers the two halves of the ad manager: the result subscriptions, which requests must leave
 * untouched, and the count of ready networks. The subscription tests use small callers whose
 * methods serve as callbacks. The count test sets the local networks to each combination in a
 * table and compares both the number and the error log.
 */
#include <gtest/gtest.h>

#include "ads/Reklamaa.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

class ReklamaaTest : public Engine::EngineTest {
protected:
    Reklamaa* ads = Engine::GameObject::Create("MusicPlayer")->AddComponent<Reklamaa>();
    Engine::AdNetworks& networks = Engine::AdNetworks::Current();
};

// A caller that subscribes before every request, as the game's callers do.
struct Caller {
    int heard = 0;
    // Counts the results heard, so that a test can prove none came.
    void OnResult(Reklamaa::ResultType) { ++heard; }
    void OnOther(Reklamaa::ResultType) {}
};

TEST_F(ReklamaaTest, RewardRequestsRaiseNoResultAndLeaveEverySubscriptionInPlace) {
    Caller caller, other;
    for (int i = 0; i < 3; ++i) {
        ads->Result.Add(caller, &Caller::OnResult);
        ads->reward();
        ads->Reklam();
    }
    // Leaves time for a late result: neither request may raise one afterwards either.
    StepSeconds(30.0f);
    EXPECT_EQ(caller.heard, 0);
    EXPECT_EQ(ads->Result.Count(), 3);

    // Only an equal callback (same owner, same method) is taken out, one at a time.
    ads->Result.Remove(other, &Caller::OnResult);
    // The owner matches but the method does not, so nothing is removed; the call before it has the
    // opposite mismatch.
    ads->Result.Remove(caller, &Caller::OnOther);
    EXPECT_EQ(ads->Result.Count(), 3);
    ads->Result.Remove(caller, &Caller::OnResult);
    EXPECT_EQ(ads->Result.Count(), 2);
    EXPECT_TRUE(logs.Entries().empty());
}

// The list starts as first, second, first. The removals leave first, second, then first alone,
// then nothing.
TEST_F(ReklamaaTest, RemovingTakesOutTheLastEqualCallback) {
    Caller first, second;
    ads->Result.Add(first, &Caller::OnResult);
    ads->Result.Add(second, &Caller::OnResult);
    ads->Result.Add(first, &Caller::OnResult);
    ads->Result.Remove(first, &Caller::OnResult);
    ads->Result.Remove(second, &Caller::OnResult);
    // What stays is the first subscription of the first caller: removing it empties the list.
    ads->Result.Remove(first, &Caller::OnResult);
    EXPECT_EQ(ads->Result.Count(), 0);
    // Removing from an empty list is allowed and changes nothing.
    ads->Result.Remove(first, &Caller::OnResult);
    EXPECT_EQ(ads->Result.Count(), 0);
}

TEST_F(ReklamaaTest, CountsTheNetworksWithARewardedVideoReadyNow) {
    // In the last case the third network is ready but throws, so it adds nothing: 2 instead of 3,
    // with the error logged.
    const struct {
        const char* name;
        bool videoReady;
        bool videoShowing;
        bool secondReady;
        bool thirdReady;
        bool thirdFails;
        int count;
    } cases[] = {
        {"none", false, false, false, false, false, 0},
        {"video", true, false, false, false, false, 1},
        {"video while showing", true, true, false, false, false, 0},
        {"second", false, false, true, false, false, 1},
        {"third", false, false, false, true, false, 1},
        {"all", true, false, true, true, false, 3},
        {"all but a failing third", true, false, true, true, true, 2},
    };
    Engine::LocalVideoAdNetwork& video = networks.LocalVideo();
    video.Initialize("ruvor-test", false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared for each case, or an earlier "no fill" entry could answer the check
        // below.
        logs.Clear();
        if (c.videoShowing) {
            video.SetReady("rewardedVideo", true);
            video.Show("rewardedVideo", [](Engine::ShowResult) {});
        }
        // Set after Show, so in the showing case the network is both ready and showing, and the 0
        // comes from IsShowing alone.
        video.SetReady("rewardedVideo", c.videoReady);
        networks.LocalSecond().SetReady(c.secondReady);
        networks.LocalThird().SetReady(c.thirdReady);
        networks.LocalThird().SetFailure(c.thirdFails ? std::optional<std::string>("no fill") : std::nullopt);
        ASSERT_EQ(video.IsShowing(), c.videoShowing);

        EXPECT_EQ(ads->GetLoadedVideoRewardsCount(), c.count);
        EXPECT_EQ(logs.Contains(Engine::LogLevel::Error, "no fill"), c.thirdFails);
        // Plays the ad 1 s past its length, so that the next case does not begin with an ad still
        // showing.
        if (c.videoShowing) video.Advance(video.AdSeconds() + 1.0f);
    }
}

}  // namespace
}  // namespace App
