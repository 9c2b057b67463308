/*
 * Picks one clip of the list at random.
 */
#include "foundation/settings/AudioClipsScriptableObject.h"

#include "platform/core/Debug.h"
#include "platform/core/Random.h"

namespace App {

std::shared_ptr<Engine::AudioClip> AudioClipsScriptableObject::GetRandomClip() const {
    if (clips.empty()) {
        Engine::Debug::LogError("The clip list has no clips to choose from");
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: three clips give index 0, 1 or 2.
    return clips[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace App
