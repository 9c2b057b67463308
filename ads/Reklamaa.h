#pragma once

#include <any>
#include <iterator>
#include <vector>

#include "foundation/services/IInterstitialAds.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace App {

// The one way the game asks for advertising: an interstitial between two moments of play and a rewarded
// video. Both requests return at once and show nothing; the manager only reports how many rewarded videos the
// networks have ready. It sits on the music object (tagged "MusicPlayer"), which survives scene loads, so one
// manager serves the whole run.
class Reklamaa : public Engine::Behaviour, public IInterstitialAds {
public:
    enum class ResultType { Completed = 0, Canceled = 1, Failed = 2 };

    // How a rewarded video ended, for the callers that asked for one. Callbacks are an owner and one of its
    // methods; the same callback may be added more than once. No network hands a result back, so the manager
    // never raises it: the list only grows with every request a caller makes.
    class ResultEvent {
    public:
        template <class C>
        void Add(C& owner, void (C::*method)(ResultType)) {
            callbacks.push_back({&owner, method});
        }
        // Takes out the last equal callback (same owner, same method); nothing when there is none.
        template <class C>
        void Remove(C& owner, void (C::*method)(ResultType)) {
            for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
                const auto* stored = std::any_cast<void (C::*)(ResultType)>(&it->method);
                if (it->owner == &owner && stored && *stored == method) {
                    callbacks.erase(std::next(it).base());
                    return;
                }
            }
        }
        int Count() const { return static_cast<int>(callbacks.size()); }

    private:
        struct Callback {
            const void* owner;
            std::any method;
        };
        std::vector<Callback> callbacks;
    };

    ResultEvent Result;

    void Start() override;

    // An interstitial: nothing is shown and nothing changes.
    void Reklam() override {}
    // A rewarded video: nothing is shown and Result is not raised, neither now nor later.
    void reward() {}
    // 0 to 3: the networks with a rewarded video ready to be shown now. The video-ad network does not count
    // while it is showing an ad; a third network that cannot answer is logged and counts as not ready.
    int GetLoadedVideoRewardsCount() const;

private:
    // The start-up pause the manager keeps before it would bring up a network; it brings up none.
    Engine::Routine StartUp();
};

}  // namespace App
