#pragma once

#include "platform/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace App::Vehicles {

// The one-shot sounds of a vehicle: its doors, its crashes, its horn and its idle engine. The sources sit on
// child objects, since the engine audio removes every source of the vehicle's root when it stops.
class CarSounds : public Engine::Behaviour {
public:
    Engine::Ref<Engine::AudioSource> idleEngine;
    Engine::Ref<Engine::AudioSource> crash;
    Engine::Ref<Engine::AudioSource> horn;
    Engine::Ref<Engine::AudioSource> openDoor;
    Engine::Ref<Engine::AudioSource> closeDoor;
};

}  // namespace App::Vehicles
