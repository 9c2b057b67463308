#pragma once

namespace App {

// What the scene flow asks of the advertising: an interstitial between two moments of play. The ad manager of
// the ads subsystem implements it, so that loading a scene needs nothing else of the ad networks.
class IInterstitialAds {
public:
    virtual ~IInterstitialAds() = default;
    // Asks for an interstitial; returns at once.
    virtual void Reklam() = 0;
};

}  // namespace App
