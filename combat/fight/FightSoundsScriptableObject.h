#pragma once

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace App::Combat {

// The fight's sounds: a hit that landed, and a swing or a miss.
struct FightSoundsScriptableObject {
    std::vector<std::shared_ptr<Engine::AudioClip>> strikeClips;
    std::vector<std::shared_ptr<Engine::AudioClip>> missClips;
};

}  // namespace App::Combat
