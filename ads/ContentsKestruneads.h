#pragma once

#include <string>

#include "platform/ads/AdMetaData.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace App {

// Starts the video-ad network whenever the first scene loads. Until the player has passed the consent gate
// it hands the network the consent record at once and stays 30 s, as long as the gate can stay up; with the
// consent stored it goes at once and hands over nothing.
class ContentsKestruneads : public Engine::Behaviour {
public:
    static constexpr float ConsentSeconds = 30.0f;

    std::string gameId = "ruvor-city";
    Engine::AdMetaData gdprMetaData{"gdpr"};

    void Start() override;

private:
    Engine::Routine StartNetwork();
};

}  // namespace App
