/*
 * Simulates ad loading and playback with countdowns that Advance runs down. Initialize starts the
 * loads, Show takes a ready placement and fills the single showing slot, and Advance later empties
 * that slot and hands the result to the caller's handler. Load countdowns are kept per placement,
 * while playback is one slot shared by the whole network.
 */
#include "platform/ads/LocalVideoAdNetwork.h"

#include <stdexcept>

#include "platform/text/Format.h"

namespace Engine {

LocalVideoAdNetwork::LocalVideoAdNetwork(std::vector<std::string> names) {
    for (auto& name : names) placements.emplace(std::move(name), Placement{});
}

void LocalVideoAdNetwork::Initialize(const std::string& id, bool test) {
    if (id.empty()) throw std::invalid_argument("the video-ad network needs a game identifier");
    ++initializeCount;
    gameId = id;
    testMode = test;
    // A repeated call still updates the identifier, mode and count above, but must not restart
    // loads already under way.
    if (initialized) return;
    initialized = true;
    for (auto& [name, p] : placements)
        if (!p.ready) p.loadLeft = loadSeconds;
}

LocalVideoAdNetwork::Placement& LocalVideoAdNetwork::Configured(std::string_view placement) {
    auto it = placements.find(placement);
    if (it == placements.end())
        throw std::invalid_argument(Format("the video-ad network has no placement '{0}'", placement));
    return it->second;
}

bool LocalVideoAdNetwork::IsReady(std::string_view placement) const {
    auto it = placements.find(placement);
    return initialized && it != placements.end() && it->second.ready;
}

void LocalVideoAdNetwork::SetReady(std::string_view placement, bool ready) {
    Placement& p = Configured(placement);
    p.ready = ready;
    p.loadLeft = ready ? 0.0f : loadSeconds;
}

void LocalVideoAdNetwork::Show(std::string_view placement, std::function<void(ShowResult)> onResult) {
    if (!IsReady(placement) || showing) {
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    Placement& p = Configured(placement);
    p.ready = false;
    p.loadLeft = loadSeconds;
    showing = Showing{std::string(placement), adSeconds, std::move(onResult)};
}

void LocalVideoAdNetwork::Advance(float realSeconds) {
    if (!initialized) return;
    for (auto& [name, p] : placements) {
        // The placement on screen starts loading its next ad only on the Advance after the one
        // that ends its playback.
        if (p.ready || (showing && showing->placement == name)) continue;
        p.loadLeft -= realSeconds;
        if (p.loadLeft <= 0.0f) p.ready = true;
    }
    if (!showing) return;
    showing->left -= realSeconds;
    if (showing->left > 0.0f) return;
    ShowResult result = ShowResult::Finished;
    // The ending is taken when playback ends, so a result queued while the ad is running still
    // applies to it.
    if (!scriptedResults.empty()) {
        result = scriptedResults.front();
        scriptedResults.pop_front();
    }
    // The slot is emptied before the handler runs, so a handler that calls Show again is not
    // refused because of the ad that just ended.
    auto handler = std::move(showing->onResult);
    showing.reset();
    if (handler) handler(result);
}

}  // namespace Engine
