#pragma once

#include "vehicles/car/CarSounds.h"

namespace App::Vehicles::Garbage {

// The garbage truck's sound set: the car's one-shot sounds and the gear's. The vehicle hub's sound set points
// at it, and the gear plays its cues through it.
class GarbageAudioController : public CarSounds {
public:
    // A container emptied into the truck.
    Engine::Ref<Engine::AudioSource> recycle;
    Engine::Ref<Engine::AudioSource> pitchforkUp;
    Engine::Ref<Engine::AudioSource> pitchforkDown;
    Engine::Ref<Engine::AudioSource> cargoUp;
    Engine::Ref<Engine::AudioSource> cargoDown;
};

}  // namespace App::Vehicles::Garbage
