#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace App::Combat {

// The sounds of a molotov's fire: the glass breaking, then the flames catching.
class MolotovSoundBreak : public Engine::Behaviour {
public:
    static constexpr float FireDelay = 0.3f;

    std::vector<std::shared_ptr<Engine::AudioClip>> impactsGlass;
    std::shared_ptr<Engine::AudioClip> Fire;
    Engine::Ref<Engine::AudioSource> audioSource;

    void OnEnable() override;

private:
    Engine::Routine PlayBreak();
};

}  // namespace App::Combat
