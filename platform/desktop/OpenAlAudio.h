#pragma once

#include <memory>
#include <vector>

namespace Engine {

class AudioSource;
class World;

// Sound through OpenAL: each frame the world's audio sources are mirrored to OpenAL sources, the engine staying
// the owner of every playback state. A source's clip and each of its one-shots play on an OpenAL source of their
// own, at the engine's position in the clip, pitch (times the time scale, so game time and sound keep step),
// effective volume and loop; positioned sources (spatial blend above 0) are heard from their transform with
// inverse-distance attenuation between their min and max distance, scaled by the blend, and flat ones at the
// listener. The listener is the first enabled AudioListener, else the main camera. Clip samples are uploaded
// once per clip and freed once the clip is gone.
//
// When no audio device can be opened, one warning is logged and the output stays silent; the game is unchanged.
class OpenAlAudio {
public:
    OpenAlAudio();
    ~OpenAlAudio();
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool HasDevice() const;
    // Brings the OpenAL sources and listener in line with the world; once a frame, after World::Step.
    void Present(World& world);

    // The OpenAL source names playing an engine source: its clip's first (when it plays), then its one-shots
    // in the order they were started. For checks of what OpenAL was told.
    std::vector<unsigned> VoicesOf(const AudioSource& source) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
