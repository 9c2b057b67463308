#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/WorldModule.h"

namespace Engine {

class World;

// Keeps time for the enabled audio sources of a world: at the end of each frame every source moves on by
// the frame's game time. Holds the listener volume.
class AudioMixer final : public WorldModule {
public:
    explicit AudioMixer(World& world);
    static AudioMixer& Current();

    void EndOfFrame(float deltaTime) override;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    // Enabled sources, in the order they were enabled.
    std::vector<AudioSource*> Sources() const;

    float ListenerVolume() const { return listenerVolume; }
    void SetListenerVolume(float value);

private:
    std::vector<Ref<AudioSource>> sources;
    float listenerVolume = 1.0f;
};

}  // namespace Engine
