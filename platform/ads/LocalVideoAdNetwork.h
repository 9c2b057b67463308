#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/IVideoAdNetwork.h"

namespace Engine {

// A video-ad network without a network: after Initialize each configured placement loads an ad within
// LoadSeconds of real time; a shown ad plays for AdSeconds of real time (ads run while the game is paused)
// and ends as scripted (finished unless told otherwise); the placement then loads its next ad. Showing a
// placement that is not ready, or before Initialize, fails at once. Tests script it through the setters.
class LocalVideoAdNetwork final : public IVideoAdNetwork {
public:
    explicit LocalVideoAdNetwork(std::vector<std::string> placements = {"video", "rewardedVideo"});

    // Throws std::invalid_argument for an empty game identifier.
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized; }
    void SetMetaData(const AdMetaData& record) override { metaData.push_back(record); }
    bool IsReady(std::string_view placement) const override;
    bool IsShowing() const override { return showing.has_value(); }
    void Show(std::string_view placement, std::function<void(ShowResult)> onResult) override;

    // Moves loading and playback on by real seconds.
    void Advance(float realSeconds);

    // What the game handed over.
    const std::string& GameId() const { return gameId; }
    bool TestMode() const { return testMode; }
    int InitializeCount() const { return initializeCount; }
    const std::vector<AdMetaData>& MetaData() const { return metaData; }
    // The placement shown now; empty when none.
    std::string ShowingPlacement() const { return showing ? showing->placement : std::string(); }

    // Scripting.
    float LoadSeconds() const { return loadSeconds; }
    void SetLoadSeconds(float seconds) { loadSeconds = seconds; }
    float AdSeconds() const { return adSeconds; }
    void SetAdSeconds(float seconds) { adSeconds = seconds; }
    // The endings of the next shows, in order; once used up, shows finish.
    void QueueResult(ShowResult result) { scriptedResults.push_back(result); }
    // Makes a placement ready (or not) at once; throws std::invalid_argument for one not configured.
    void SetReady(std::string_view placement, bool ready);

private:
    struct Placement {
        bool ready = false;
        float loadLeft = 0.0f;
    };
    struct Showing {
        std::string placement;
        float left;
        std::function<void(ShowResult)> onResult;
    };

    Placement& Configured(std::string_view placement);

    std::map<std::string, Placement, std::less<>> placements;
    std::optional<Showing> showing;
    std::deque<ShowResult> scriptedResults;
    std::vector<AdMetaData> metaData;
    std::string gameId;
    bool testMode = false;
    bool initialized = false;
    int initializeCount = 0;
    float loadSeconds = 2.0f;
    float adSeconds = 15.0f;
};

}  // namespace Engine
