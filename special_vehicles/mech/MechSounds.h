#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace App::SpecialVehicles {

// Holds the mech's audio sources and clip lists, so that the walking controller and its add-ons share one
// set of speakers. Every source is optional.
class MechSounds : public Engine::Behaviour {
public:
    Engine::Ref<Engine::AudioSource> Engine;
    Engine::Ref<Engine::AudioSource> FootSteps;
    Engine::Ref<Engine::AudioSource> LegMoves;
    Engine::Ref<Engine::AudioSource> Roller;
    Engine::Ref<Engine::AudioSource> Effects;
    std::vector<std::shared_ptr<Engine::AudioClip>> FootStepClips;
    std::vector<std::shared_ptr<Engine::AudioClip>> LegsMoveClips;
};

}  // namespace App::SpecialVehicles
