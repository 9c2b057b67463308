#pragma once

#include "platform/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace App {

// Plays the sound of its object's audio source, from its start, on each click of the button on the same
// object.
class AudioButton : public Engine::Behaviour {
public:
    Engine::Ref<Engine::AudioSource> Audio;

    void Start() override;
};

}  // namespace App
