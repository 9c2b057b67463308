#pragma once

#include "platform/core/Component.h"

namespace App {

class Reklamaa;

// A button of a video offer: the accepting one asks the ad manager for a rewarded video, the declining one
// hides the offer's prompt.
class RewardAdsButton : public Engine::Behaviour {
public:
    // The prompt a declining button hides; may be none.
    Engine::Ref<Engine::GameObject> prompt;
    // Accepts the video.
    bool Yes = false;

    void Start() override;
    void OnDestroy() override;

    void OnClick();

private:
    Engine::Ref<Reklamaa> ads;
};

}  // namespace App
