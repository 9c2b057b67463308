#pragma once

#include <memory>

#include "platform/ads/IRewardedAdNetwork.h"
#include "platform/ads/IVideoAdNetwork.h"
#include "platform/ads/LocalRewardedAdNetwork.h"
#include "platform/ads/LocalVideoAdNetwork.h"
#include "platform/core/WorldModule.h"

namespace Engine {

class World;

// The ad networks of a world: the video-ad network and the two rewarded-video networks the game asks about.
// All are local stand-ins; the stand-ins are reachable for scripting, and the video network's clock runs on
// real time at the end of every frame.
class AdNetworks final : public WorldModule {
public:
    explicit AdNetworks(World& world);
    static AdNetworks& Current();

    void EndOfFrame(float deltaTime) override;

    IVideoAdNetwork& VideoNetwork() { return video; }
    // The second network: a rewarded video cached at its default location.
    IRewardedAdNetwork& SecondNetwork() { return second; }
    // The third network: a rewarded (incentivised) interstitial.
    IRewardedAdNetwork& ThirdNetwork() { return third; }

    LocalVideoAdNetwork& LocalVideo() { return video; }
    LocalRewardedAdNetwork& LocalSecond() { return second; }
    LocalRewardedAdNetwork& LocalThird() { return third; }

private:
    LocalVideoAdNetwork video;
    LocalRewardedAdNetwork second;
    LocalRewardedAdNetwork third;
};

}  // namespace Engine
