#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace App {

// Stops an effect's emission after a while, its own particle system and every one under it; the live
// particles play out.
class ParticlesOff : public Engine::Behaviour {
public:
    float time = 10.0f;

    void Start() override;

private:
    Engine::Routine StopLater();
};

}  // namespace App
