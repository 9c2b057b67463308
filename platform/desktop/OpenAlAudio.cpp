#include "platform/desktop/OpenAlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>

#include <dlfcn.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"

namespace Engine {

namespace {

// OpenAL plays on its own clock; it is set back to the engine's position only when they drift further apart
// than this, as a seek is heard as a click.
constexpr float DriftTolerance = 0.15f;
// Below this rate (time scale times pitch) the engine's position barely moves: the sound is held.
constexpr float HeldRate = 0.01f;

// The engine's frame is left-handed (+Z forward), OpenAL's right-handed (-Z forward).
glm::vec3 ToAl(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

// Opening a device probes the machine's sound systems, and on a machine without sound each failed probe prints
// its own lines to stderr (openal-soft's "AL lib: (EE) ...", libasound's "ALSA lib ..."), burying the one
// warning the game gives. Unless verbose logging is on, both stay quiet while the device is opened:
// openal-soft through ALSOFT_LOGLEVEL=0, which it reads once on its first call (a level the user set is kept),
// and libasound through a silent error handler, put back to its default afterwards. libasound is reached at
// run time, as openal-soft reaches it, so the build needs neither its headers nor a link to it.
class QuietDeviceProbe {
public:
    QuietDeviceProbe() {
        if (Debug::Verbose()) return;
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        SetAlsaErrorHandler(IgnoreAlsaError);
    }
    ~QuietDeviceProbe() {
        SetAlsaErrorHandler(nullptr);
        if (alsa) dlclose(alsa);
    }
    QuietDeviceProbe(const QuietDeviceProbe&) = delete;
    QuietDeviceProbe& operator=(const QuietDeviceProbe&) = delete;

private:
    // libasound's snd_lib_error_handler_t; null restores its default handler.
    using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                      const char* format, ...);
    static void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

    void SetAlsaErrorHandler(AlsaErrorHandler handler) {
        if (!alsa) return;
        using Setter = int (*)(AlsaErrorHandler);
        if (auto set = reinterpret_cast<Setter>(dlsym(alsa, "snd_lib_error_set_handler"))) set(handler);
    }

    void* alsa = nullptr;
};

// Clip samples uploaded as 16-bit buffers, forwards and (for negative pitch) backwards, kept while the clip
// lives. Voices hold their clip, so a buffer whose clip is gone is attached to no source and can be deleted.
class ClipBuffers {
public:
    ~ClipBuffers() {
        for (auto& [clip, entry] : entries) Delete(entry);
    }

    ALuint For(const std::shared_ptr<AudioClip>& clip, bool backward) {
        auto it = entries.find(clip.get());
        if (it != entries.end() && it->second.clip.expired()) {
            // Another clip now lives where a freed one did.
            Delete(it->second);
            entries.erase(it);
            it = entries.end();
        }
        if (it == entries.end()) it = entries.emplace(clip.get(), Entry{clip, 0, 0}).first;
        ALuint& buffer = backward ? it->second.backward : it->second.forward;
        if (buffer == 0) buffer = Upload(*clip, backward);
        return buffer;
    }

    void FreeUnused() {
        for (auto it = entries.begin(); it != entries.end();) {
            if (!it->second.clip.expired()) {
                ++it;
                continue;
            }
            Delete(it->second);
            it = entries.erase(it);
        }
    }

private:
    struct Entry {
        std::weak_ptr<const AudioClip> clip;
        ALuint forward;
        ALuint backward;
    };

    static void Delete(Entry& entry) {
        for (ALuint buffer : {entry.forward, entry.backward})
            if (buffer != 0) alDeleteBuffers(1, &buffer);
    }

    static ALuint Upload(const AudioClip& clip, bool backward) {
        const std::vector<float>& data = clip.Data();
        const std::size_t channels = static_cast<std::size_t>(clip.Channels());
        std::vector<std::int16_t> pcm(data.size());
        for (std::size_t i = 0; i < data.size(); ++i) {
            // Frames run backwards; the channels inside each frame keep their order.
            std::size_t from = backward ? (data.size() / channels - 1 - i / channels) * channels + i % channels : i;
            pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(data[from], -1.0f, 1.0f) * 32767.0f));
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.Frequency());
        return buffer;
    }

    std::map<const AudioClip*, Entry> entries;
};

// What one OpenAL source should be doing this frame.
struct Cue {
    std::shared_ptr<AudioClip> clip;
    float time;  // the engine's position in the clip
    bool loop;
    bool backward;
    float gain;
    unsigned jumps;  // changes when the engine's position jumped
};

struct Voice {
    ALuint source = 0;
    ALuint buffer = 0;
    std::shared_ptr<AudioClip> clip;
    unsigned jumps = 0;
    bool fresh = true;
};

struct Mirror {
    Ref<AudioSource> engineSource;
    std::optional<Voice> clip;
    std::map<unsigned, Voice> oneShots;  // by one-shot id, so in the order they began
};

}  // namespace

struct OpenAlAudio::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::optional<ClipBuffers> buffers;
    std::map<const AudioSource*, Mirror> mirrors;
    bool outOfSources = false;

    ~Impl() {
        if (!context) return;
        alcMakeContextCurrent(context);
        for (auto& [key, mirror] : mirrors) Release(mirror);
        buffers.reset();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    static void Release(Voice& voice) { alDeleteSources(1, &voice.source); }

    static void Release(Mirror& mirror) {
        if (mirror.clip) Release(*mirror.clip);
        for (auto& [id, voice] : mirror.oneShots) Release(voice);
    }

    std::optional<Voice> NewVoice() {
        alGetError();
        Voice voice;
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) {
            if (!outOfSources) Debug::LogWarning("OpenAL has no free source left; some sounds are not heard.");
            outOfSources = true;
            return std::nullopt;
        }
        outOfSources = false;
        return voice;
    }

    void PlaceListener(AudioMixer& mixer) {
        const Transform* ears = nullptr;
        if (AudioListener* listener = mixer.Listener()) {
            ears = &listener->Transform();
        } else if (Camera* camera = Camera::Main()) {
            ears = &camera->Transform();
        }
        const glm::vec3 position = ears ? ToAl(ears->Position()) : glm::vec3(0.0f);
        const glm::vec3 forward = ToAl(ears ? ears->Forward() : glm::vec3(0, 0, 1));
        const glm::vec3 up = ToAl(ears ? ears->Up() : glm::vec3(0, 1, 0));
        const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
        alListener3f(AL_POSITION, position.x, position.y, position.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }

    static void Place(ALuint al, const AudioSource& source) {
        const float blend = source.SpatialBlend();
        if (blend <= 0.0f) {
            alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(al, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(al, AL_ROLLOFF_FACTOR, 0.0f);
            return;
        }
        const glm::vec3 position = ToAl(source.Transform().Position());
        alSourcei(al, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(al, AL_POSITION, position.x, position.y, position.z);
        alSourcef(al, AL_REFERENCE_DISTANCE, source.MinDistance());
        alSourcef(al, AL_MAX_DISTANCE, std::max(source.MinDistance(), source.MaxDistance()));
        alSourcef(al, AL_ROLLOFF_FACTOR, blend);
    }

    void Follow(Voice& voice, const Cue& cue, const AudioSource& source) {
        const ALuint buffer = buffers->For(cue.clip, cue.backward);
        if (voice.buffer != buffer || voice.jumps != cue.jumps) {
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
            voice.buffer = buffer;
            voice.clip = cue.clip;
            voice.jumps = cue.jumps;
            voice.fresh = true;
        }
        const float rate = std::abs(source.Pitch()) * Time::TimeScale();
        const bool held = source.IsPaused() || rate < HeldRate;
        alSourcei(voice.source, AL_LOOPING, cue.loop ? AL_TRUE : AL_FALSE);
        alSourcef(voice.source, AL_GAIN, cue.gain);
        alSourcef(voice.source, AL_PITCH, held ? 1.0f : rate);
        Place(voice.source, source);

        const float length = cue.clip->Length();
        const float lastSample = length - 1.0f / static_cast<float>(cue.clip->Frequency());
        const float offset = std::clamp(cue.backward ? length - cue.time : cue.time, 0.0f, lastSample);
        ALint state = AL_INITIAL;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (held) {
            if (state == AL_PLAYING) alSourcePause(voice.source);
            if (voice.fresh) {
                // Started and paused at once: held at its position, as the engine holds it.
                alSourcef(voice.source, AL_SEC_OFFSET, offset);
                alSourcePlay(voice.source);
                alSourcePause(voice.source);
                voice.fresh = false;
            }
        } else if (voice.fresh || state == AL_PAUSED || state == AL_INITIAL) {
            alSourcef(voice.source, AL_SEC_OFFSET, offset);
            alSourcePlay(voice.source);
            voice.fresh = false;
        } else if (state == AL_PLAYING) {
            ALfloat heard = 0.0f;
            alGetSourcef(voice.source, AL_SEC_OFFSET, &heard);
            float drift = std::abs(heard - offset);
            if (cue.loop) drift = std::min(std::fmod(drift, length), length - std::fmod(drift, length));
            if (drift > DriftTolerance) alSourcef(voice.source, AL_SEC_OFFSET, offset);
        }
        // A stopped voice ran out just before the engine's clip did; the engine ends it within a frame or two.
    }

    // Keeps the voice in line with the cue, makes it when needed and drops it when there is no cue.
    void SyncVoice(std::optional<Voice>& voice, const std::optional<Cue>& cue, const AudioSource& source) {
        if (!cue || cue->clip->Samples() == 0) {
            if (voice) Release(*voice);
            voice.reset();
            return;
        }
        if (!voice) voice = NewVoice();
        if (voice) Follow(*voice, *cue, source);
    }

    void SyncSource(Mirror& mirror, const AudioSource& source) {
        std::optional<Cue> clip;
        if (source.ClipStarted() && source.Clip())
            clip = Cue{source.Clip(), source.Time(), source.Loop(), source.Pitch() < 0.0f, source.EffectiveVolume(),
                       source.PositionJumps()};
        SyncVoice(mirror.clip, clip, source);

        std::map<unsigned, Voice> shots;
        for (const AudioSource::OneShot& shot : source.OneShots()) {
            std::optional<Voice> voice;
            if (auto it = mirror.oneShots.find(shot.id); it != mirror.oneShots.end()) {
                voice = it->second;
                mirror.oneShots.erase(it);
            }
            SyncVoice(voice, Cue{shot.clip, shot.time, false, false, source.EffectiveVolume() * shot.volumeScale, 0},
                   source);
            if (voice) shots.emplace(shot.id, *voice);
        }
        // What is left has ended in the engine.
        for (auto& [id, voice] : mirror.oneShots) Release(voice);
        mirror.oneShots = std::move(shots);
    }

    void Present(World& world) {
        alcMakeContextCurrent(context);
        AudioMixer& mixer = world.Module<AudioMixer>();
        PlaceListener(mixer);
        const std::vector<AudioSource*> sources = mixer.Sources();
        for (auto it = mirrors.begin(); it != mirrors.end();) {
            const AudioSource* live = it->second.engineSource.Get();
            if (live && std::find(sources.begin(), sources.end(), live) != sources.end()) {
                ++it;
                continue;
            }
            Release(it->second);
            it = mirrors.erase(it);
        }
        for (AudioSource* source : sources) {
            auto it = mirrors.find(source);
            if (it == mirrors.end()) it = mirrors.emplace(source, Mirror{source, {}, {}}).first;
            SyncSource(it->second, *source);
        }
        buffers->FreeUnused();
    }
};

OpenAlAudio::OpenAlAudio() : impl(std::make_unique<Impl>()) {
    {
        const QuietDeviceProbe quiet;
        impl->device = alcOpenDevice(nullptr);
        if (impl->device) impl->context = alcCreateContext(impl->device, nullptr);
    }
    if (!impl->context) {
        if (impl->device) alcCloseDevice(impl->device);
        impl->device = nullptr;
        Debug::LogWarning("No audio device could be opened; the game plays without sound.");
        return;
    }
    alcMakeContextCurrent(impl->context);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    impl->buffers.emplace();
}

OpenAlAudio::~OpenAlAudio() = default;

bool OpenAlAudio::HasDevice() const { return impl->context != nullptr; }

void OpenAlAudio::Present(World& world) {
    if (HasDevice()) impl->Present(world);
}

std::vector<unsigned> OpenAlAudio::VoicesOf(const AudioSource& source) const {
    std::vector<unsigned> names;
    auto it = impl->mirrors.find(&source);
    if (it == impl->mirrors.end() || it->second.engineSource.Get() != &source) return names;
    if (it->second.clip) names.push_back(it->second.clip->source);
    for (const auto& [id, voice] : it->second.oneShots) names.push_back(voice.source);
    return names;
}

}  // namespace Engine
