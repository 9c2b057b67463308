#pragma once

#include "platform/core/Component.h"

namespace App::AI {

// The numbers an enemy helicopter fights by, set per helicopter by its template.
class HelicopterAIConfig : public Engine::Component {
public:
    // Reach of the aiming ray, metres.
    float maxAimDistance = 300.0f;
    // Seconds of continuous nose-gun fire before a pause.
    float maxShootingDuration = 3.0f;
    // Length of that pause, seconds.
    float delayAfterShooting = 2.0f;
    // Mean rocket salvos per minute of aiming at the player.
    float rocketsPerMinute = 6.0f;
};

}  // namespace App::AI
