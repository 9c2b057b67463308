#pragma once

#include <optional>
#include <string>

#include "platform/ads/IRewardedAdNetwork.h"

namespace Engine {

// A rewarded-video network without a network: it answers as scripted, not ready until told.
class LocalRewardedAdNetwork final : public IRewardedAdNetwork {
public:
    bool IsRewardedVideoReady() const override;

    void SetReady(bool value) { ready = value; }
    // From now on the query throws AdNetworkError with this message; an empty optional answers again.
    void SetFailure(std::optional<std::string> message) { failure = std::move(message); }

private:
    bool ready = false;
    std::optional<std::string> failure;
};

}  // namespace Engine
