#pragma once

namespace Engine {

// A network the game only asks whether a rewarded video is ready to be shown now. Throws AdNetworkError when
// the network cannot answer.
class IRewardedAdNetwork {
public:
    virtual ~IRewardedAdNetwork() = default;
    virtual bool IsRewardedVideoReady() const = 0;
};

}  // namespace Engine
