#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdMetaData.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace App {

// Starts the video-ad network whenever the first scene loads. With the consent stored it goes at once and
// hands over nothing. Otherwise it waits for the consent gate's answer and hands the network "consent" =
// "true" only once the player has accepted, "false" when the gate timed out (or no answer came within
// 30 s): consent is never handed over before the player gave it.
class ContentsKestruneads : public Engine::Behaviour {
public:
    static constexpr float ConsentSeconds = 30.0f;

    std::string gameId = "ruvor-city";
    Engine::AdMetaData gdprMetaData{"gdpr"};

    void Start() override;

private:
    Engine::Routine StartNetwork();

    std::optional<bool> accepted;
};

}  // namespace App
