/*
 * Counts the rewarded videos ready across three ad networks, asking each in turn; the start-up
 * routine only waits 0.1 s and touches no network.
 */
#include "ads/Reklamaa.h"

#include "platform/ads/AdNetworks.h"
#include "platform/core/Debug.h"

namespace App {

namespace {
constexpr const char* RewardedPlacement = "rewardedVideo";
constexpr float StartUpSeconds = 0.1f;
}  // namespace

void Reklamaa::Start() { StartRoutine(StartUp()); }

Engine::Routine Reklamaa::StartUp() { co_await Engine::WaitForSeconds(StartUpSeconds); }

int Reklamaa::GetLoadedVideoRewardsCount() const {
    Engine::AdNetworks& networks = Engine::AdNetworks::Current();
    const Engine::IVideoAdNetwork& video = networks.VideoNetwork();
    int count = 0;
    if (video.IsReady(RewardedPlacement) && !video.IsShowing()) ++count;
    if (networks.SecondNetwork().IsRewardedVideoReady()) ++count;
    // Only the third query is guarded: a throw skips its increment, so two ready networks before
    // it still give 2.
    try {
        if (networks.ThirdNetwork().IsRewardedVideoReady()) ++count;
    } catch (const Engine::AdNetworkError& error) {
        Engine::Debug::LogError("{0}", error.what());
    }
    return count;
}

}  // namespace App
