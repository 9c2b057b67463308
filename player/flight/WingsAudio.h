#pragma once

#include "platform/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace App::Player {

// The flap sound of a wings model, played by the flap clips' "OnSound" event.
class WingsAudio : public Engine::Behaviour {
public:
    WingsAudio();

    void OnCreate() override;
    void OnSound();

private:
    Engine::Ref<Engine::AudioSource> audioSource;
};

}  // namespace App::Player
