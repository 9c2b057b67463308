/*
 * Answers the readiness query from scripted state, where a set failure outranks the ready flag.
 */
#include "platform/ads/LocalRewardedAdNetwork.h"

#include "platform/ads/AdTypes.h"

namespace Engine {

bool LocalRewardedAdNetwork::IsRewardedVideoReady() const {
    if (failure) throw AdNetworkError(*failure);
    return ready;
}

}  // namespace Engine
