#pragma once

#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/WorldModule.h"

namespace Engine {

class World;

// Keeps time for the enabled audio sources of a world: at the end of each frame every source moves on by
// the frame's game time. Holds the listener volume and knows the enabled listeners.
class AudioMixer final : public WorldModule {
public:
    explicit AudioMixer(World& world);
    static AudioMixer& Current();

    void EndOfFrame(float deltaTime) override;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    // Enabled sources, in the order they were enabled.
    std::vector<AudioSource*> Sources() const;

    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    // The enabled listener that was enabled first (the one that hears), or null.
    AudioListener* Listener() const;

    float ListenerVolume() const { return listenerVolume; }
    void SetListenerVolume(float value);

private:
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioListener>> listeners;
    float listenerVolume = 1.0f;
};

}  // namespace Engine
