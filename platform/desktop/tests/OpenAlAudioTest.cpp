/*
 * Runs the engine's audio sources against a real OpenAL context and reads the result back through
 * OpenAL's own queries. Each frame first steps the world and then calls Present, which brings the
 * OpenAL sources and the listener in line with the engine; VoicesOf gives the link from an engine
 * source to its OpenAL sources. The tests cover settings, playback position, one-shots, the
 * lifetime of buffers and sources, and the choice of listener. The last two run in child
 * processes, where no device can be opened.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <AL/al.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/desktop/OpenAlAudio.h"
#include "platform/rendering/Camera.h"
#include "platform/testing/EngineTest.h"
#include "platform/testing/ScopedEnv.h"

namespace Engine {
namespace {

// A 440 Hz tone at 8000 Hz.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds, int channels = 1) {
    // The count is per channel: 4 seconds give 32000 frames, and a stereo clip holds twice as many
    // values.
    const int frames = static_cast<int>(seconds * 8000.0f);
    // The phase advance per frame in radians, about 0.346, which gives some 18 frames to a wave.
    const float step = 2.0f * std::numbers::pi_v<float> * 440.0f / 8000.0f;
    std::vector<float> data;
    // Samples are interleaved, so each frame pushes the same value once for every channel.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) data.push_back(0.5f * std::sin(step * static_cast<float>(i)));
    return AudioClip::Create(name, std::move(data), channels, 8000);
}

// Also serves for states, flags and buffer names, which OpenAL returns as integers. A query that
// fails leaves the value at 0.
ALint Int(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

float Float(ALuint source, ALenum what) {
    ALfloat value = 0.0f;
    alGetSourcef(source, what, &value);
    return value;
}

glm::vec3 Vector(ALuint source, ALenum what) {
    glm::vec3 value(0.0f);
    alGetSource3f(source, what, &value.x, &value.y, &value.z);
    return value;
}

// The output on openal-soft's null driver, which plays (in real time) to no sound card, as on CI.
class OpenAlAudioTest : public EngineTest {
protected:
    // A fatal failure here skips the test body, which would otherwise query OpenAL without a
    // context.
    void SetUp() override { ASSERT_TRUE(audio.HasDevice()) << "the null audio driver did not open"; }

    // Play on awake is turned off so that a source sounds only once a test calls Play. The game
    // object owns the returned source, so the reference ends with that object.
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "Speaker") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        return *source;
    }

    // Frames of the game, each presented to OpenAL as the desktop loop does.
    void Frames(int count = 1) {
        // The order matters: Present shows the state that Step has just produced, so a change made
        // before this call is visible in OpenAL after one frame.
        for (int i = 0; i < count; ++i) {
            Step();
            audio.Present(world);
        }
    }

    // The one OpenAL source playing the engine source.
    ALuint VoiceOf(const AudioSource& source) {
        // The count is a non-fatal check because a function that returns a value cannot use
        // ASSERT. With no voice it returns 0, which is not the name of an OpenAL source.
        std::vector<unsigned> voices = audio.VoicesOf(source);
        EXPECT_EQ(1u, voices.size());
        return voices.empty() ? 0 : voices.front();
    }

    // Must be declared before the audio member: members are built in order, and the driver has to
    // be chosen before the device is opened.
    ScopedEnv drivers{"ALSOFT_DRIVERS", "null"};
    OpenAlAudio audio;
    // The fixture's own reference to the clip; a test that wants the clip to die has to reset it.
    std::shared_ptr<AudioClip> tone = Tone("Tone", 4.0f);
};

TEST_F(OpenAlAudioTest, APlayingSourcePlaysOnOpenAlWithItsSettings) {
    AudioSource& source = MakeSource(tone);
    source.Transform().SetPosition({1.0f, 2.0f, 3.0f});
    source.SetVolume(0.8f);
    source.SetPitch(1.5f);
    source.SetSpatialBlend(1.0f);
    source.SetMinDistance(2.0f);
    source.SetMaxDistance(40.0f);
    source.Play();
    Frames();
    const ALuint voice = VoiceOf(source);
    EXPECT_EQ(AL_PLAYING, Int(voice, AL_SOURCE_STATE));
    // Kept to the end of the test, where the reversed clip must be playing from another buffer.
    const ALint buffer = Int(voice, AL_BUFFER);
    ALint frequency = 0, channels = 0, bytes = 0;
    alGetBufferi(buffer, AL_FREQUENCY, &frequency);
    alGetBufferi(buffer, AL_CHANNELS, &channels);
    alGetBufferi(buffer, AL_SIZE, &bytes);
    EXPECT_EQ(8000, frequency);
    EXPECT_EQ(1, channels);
    EXPECT_EQ(tone->Samples() * 2, bytes) << "16-bit samples";

    // The changes add up: each case keeps what the earlier ones set, so the rows cannot be
    // reordered or removed alone. Volume 0.8 with the listener at 0.5 gives 0.4, and after muting
    // the gain stays 0. Pitch 1.5 at half time scale gives 0.75, and -2 gives 2 * 0.5 = 1.
    struct Case {
        const char* name;
        std::function<void()> change;
        float gain;
        float pitch;
        bool loop;
        bool relative;
        glm::vec3 position;  // in OpenAL's frame: Z turned around
        float rolloff;
    } cases[] = {
        {"as set", [] {}, 0.8f, 1.5f, false, false, {1, 2, -3}, 1.0f},
        {"looping", [&] { source.SetLoop(true); }, 0.8f, 1.5f, true, false, {1, 2, -3}, 1.0f},
        {"moved", [&] { source.Transform().SetPosition({-4, 0, 5}); }, 0.8f, 1.5f, true, false, {-4, 0, -5}, 1.0f},
        {"listener at half", [] { AudioListener::SetVolume(0.5f); }, 0.4f, 1.5f, true, false, {-4, 0, -5}, 1.0f},
        {"ignores the listener", [&] { source.SetIgnoreListenerVolume(true); }, 0.8f, 1.5f, true, false, {-4, 0, -5},
         1.0f},
        {"muted", [&] { source.SetMute(true); }, 0.0f, 1.5f, true, false, {-4, 0, -5}, 1.0f},
        {"half spatial", [&] { source.SetSpatialBlend(0.5f); }, 0.0f, 1.5f, true, false, {-4, 0, -5}, 0.5f},
        {"flat", [&] { source.SetSpatialBlend(0.0f); }, 0.0f, 1.5f, true, true, {0, 0, 0}, 0.0f},
        {"slow motion", [] { Time::SetTimeScale(0.5f); }, 0.0f, 0.75f, true, true, {0, 0, 0}, 0.0f},
        {"backwards", [&] { source.SetPitch(-2.0f); }, 0.0f, 1.0f, true, true, {0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Frames();
        // The voice is looked up again in each case instead of being kept from before, so the test
        // does not demand that every change keeps the same OpenAL source.
        const ALuint now = VoiceOf(source);
        EXPECT_EQ(AL_PLAYING, Int(now, AL_SOURCE_STATE));
        EXPECT_FLOAT_EQ(c.gain, Float(now, AL_GAIN));
        EXPECT_FLOAT_EQ(c.pitch, Float(now, AL_PITCH));
        EXPECT_EQ(c.loop, Int(now, AL_LOOPING) == AL_TRUE);
        EXPECT_EQ(c.relative, Int(now, AL_SOURCE_RELATIVE) == AL_TRUE);
        EXPECT_EQ(c.position, Vector(now, AL_POSITION));
        // The expected rolloff equals the spatial blend. At 0 the source is also placed at the
        // listener itself, relative and at the origin, so that distance and direction have no
        // effect.
        EXPECT_FLOAT_EQ(c.rolloff, Float(now, AL_ROLLOFF_FACTOR));
        EXPECT_FLOAT_EQ(2.0f, Float(now, AL_REFERENCE_DISTANCE));
        EXPECT_FLOAT_EQ(40.0f, Float(now, AL_MAX_DISTANCE));
    }
    EXPECT_NE(buffer, Int(VoiceOf(source), AL_BUFFER)) << "backwards plays a reversed copy of the samples";
}

TEST_F(OpenAlAudioTest, PlaybackPositionPauseAndStopFollowTheEngine) {
    AudioSource& source = MakeSource(tone);
    source.SetTime(1.0f);
    source.Play();
    Frames();
    const ALuint voice = VoiceOf(source);
    // The null driver plays in real time, a little behind or ahead of the stepped frames.
    EXPECT_NEAR(source.Time(), Float(voice, AL_SEC_OFFSET), 0.1f) << "starts where the engine starts";
    source.SetTime(2.0f);
    Frames();
    EXPECT_NEAR(source.Time(), Float(voice, AL_SEC_OFFSET), 0.1f) << "follows a jump";
    // Sixty steps are one second of game time but run much faster than that, while the null driver
    // keeps real time. Without correction the two positions would end up nearly a second apart.
    Frames(60);
    EXPECT_NEAR(source.Time(), Float(voice, AL_SEC_OFFSET), 0.2f) << "kept from drifting off";

    struct Case {
        const char* name;
        std::function<void()> change;
        ALint state;
    } cases[] = {
        {"paused", [&] { source.Pause(); }, AL_PAUSED},
        {"unpaused", [&] { source.UnPause(); }, AL_PLAYING},
        {"game time stopped", [] { Time::SetTimeScale(0.0f); }, AL_PAUSED},
        {"game time running", [] { Time::SetTimeScale(1.0f); }, AL_PLAYING},
    };
    // Play on a source that is already playing starts it over, which the position check after the
    // loop confirms.
    source.Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Frames();
        // Pausing, by the source or by a time scale of 0, must keep the same OpenAL source, so
        // that playback can go on from its place.
        EXPECT_EQ(voice, VoiceOf(source));
        EXPECT_EQ(c.state, Int(voice, AL_SOURCE_STATE));
    }
    EXPECT_NEAR(source.Time(), Float(voice, AL_SEC_OFFSET), 0.1f) << "played again from the start";

    source.Stop();
    Frames();
    EXPECT_TRUE(audio.VoicesOf(source).empty());
    EXPECT_FALSE(alIsSource(voice)) << "a stopped source gives its OpenAL source back";
}

TEST_F(OpenAlAudioTest, OneShotsPlayOnSourcesOfTheirOwnUntilEachEnds) {
    AudioSource& source = MakeSource(tone);
    auto blip = Tone("Blip", 0.2f);
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(blip, 0.5f);
    source.PlayOneShot(tone);
    Frames();
    std::vector<unsigned> voices = audio.VoicesOf(source);
    ASSERT_EQ(3u, voices.size());
    // The voices come with the source's own clip first and the one-shots after it in the order
    // they were started. Each one-shot's scale multiplies the source's volume: 0.5 * 0.5 = 0.25
    // for the blip, and 0.5 for the tone without a scale.
    const float gains[] = {0.5f, 0.25f, 0.5f};
    for (std::size_t i = 0; i < voices.size(); ++i) {
        EXPECT_EQ(AL_PLAYING, Int(voices[i], AL_SOURCE_STATE));
        EXPECT_FLOAT_EQ(gains[i], Float(voices[i], AL_GAIN));
        EXPECT_EQ(AL_FALSE, Int(voices[i], AL_LOOPING));
    }

    Frames(18);  // 0.3 s: the blip has ended in the engine
    // The blip lasted 0.2 s, so only the middle voice is gone; the others keep their OpenAL
    // sources and their order.
    EXPECT_EQ((std::vector<unsigned>{voices[0], voices[2]}), audio.VoicesOf(source));
    EXPECT_FALSE(alIsSource(voices[1]));
    source.PlayOneShot(blip);
    Frames();
    ASSERT_EQ(3u, audio.VoicesOf(source).size());
    EXPECT_EQ(voices[2], audio.VoicesOf(source)[1]) << "a new one-shot comes after those still playing";

    // Pause and Stop act on the one-shots as well as on the source's own clip.
    source.Pause();
    Frames();
    for (unsigned voice : audio.VoicesOf(source)) EXPECT_EQ(AL_PAUSED, Int(voice, AL_SOURCE_STATE));
    source.Stop();
    Frames();
    EXPECT_TRUE(audio.VoicesOf(source).empty());
}

TEST_F(OpenAlAudioTest, ClipsShareOneBufferThatGoesWithTheClipAsSourcesGoWithTheirObjects) {
    AudioSource& first = MakeSource(tone, "First");
    AudioSource& second = MakeSource(tone, "Second");
    first.Play();
    second.Play();
    first.PlayOneShot(tone);
    Frames();
    const std::vector<unsigned> voices = audio.VoicesOf(first);
    ASSERT_EQ(2u, voices.size());
    // One buffer serves the clip and the one-shot on the first source and the clip on the second,
    // so the samples are uploaded once per clip and not once per voice.
    const ALuint buffer = static_cast<ALuint>(Int(voices[0], AL_BUFFER));
    EXPECT_EQ(buffer, static_cast<ALuint>(Int(voices[1], AL_BUFFER)));
    EXPECT_EQ(buffer, static_cast<ALuint>(Int(VoiceOf(second), AL_BUFFER)));

    Destroy(&first.GameObject());
    Frames();
    for (unsigned voice : voices) EXPECT_FALSE(alIsSource(voice)) << "a destroyed source frees its OpenAL sources";
    EXPECT_TRUE(alIsBuffer(buffer)) << "the clip still plays on the second source";

    // With the first source destroyed and the second given another clip, the fixture holds the
    // tone's last reference, and the reset below lets it go. OpenAL refuses to delete a buffer
    // that a source still uses, so the voice must drop it first.
    second.SetClip(Tone("Stereo", 1.0f, 2));
    second.Play();
    tone.reset();
    Frames();
    EXPECT_FALSE(alIsBuffer(buffer)) << "the clip is gone, and its samples with it";
    const ALuint voice = VoiceOf(second);
    EXPECT_EQ(AL_PLAYING, Int(voice, AL_SOURCE_STATE));
    ALint channels = 0;
    alGetBufferi(Int(voice, AL_BUFFER), AL_CHANNELS, &channels);
    EXPECT_EQ(2, channels);
}

TEST_F(OpenAlAudioTest, TheListenerIsTheFirstAudioListenerElseTheMainCamera) {
    // OpenAL returns six orientation values, the forward vector followed by the up vector; only
    // the first three are used.
    auto listenerPose = [] {
        glm::vec3 position(0.0f);
        ALfloat orientation[6] = {};
        alGetListener3f(AL_POSITION, &position.x, &position.y, &position.z);
        alGetListenerfv(AL_ORIENTATION, orientation);
        return std::pair{position, glm::vec3(orientation[0], orientation[1], orientation[2])};
    };
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<Camera>();
    camera->SetTag("MainCamera");
    camera->Transform().SetPosition({0.0f, 1.0f, -10.0f});
    camera->Transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // looking along +X
    Frames();
    // The camera's z of -10 becomes 10 because Z is turned around, while its forward along +X
    // stays as it is.
    auto [position, forward] = listenerPose();
    EXPECT_EQ(glm::vec3(0.0f, 1.0f, 10.0f), position);
    EXPECT_NEAR(1.0f, forward.x, 1e-5f);

    // The camera is still there and still tagged, so the new position shows that a listener
    // component comes before it.
    GameObject* ears = GameObject::Create("Ears");
    ears->AddComponent<AudioListener>();
    ears->Transform().SetPosition({5.0f, 0.0f, 2.0f});
    Frames();
    std::tie(position, forward) = listenerPose();
    EXPECT_EQ(glm::vec3(5.0f, 0.0f, -2.0f), position);
    EXPECT_NEAR(-1.0f, forward.z, 1e-5f) << "the engine's forward +Z is OpenAL's -Z";
}

// openal-soft picks its drivers once per process, so the missing device is tried in a process of its own.
class OpenAlAudioDeathTest : public EngineTest {};

TEST_F(OpenAlAudioDeathTest, WithoutADeviceOneWarningIsLoggedAndTheGameRunsSilently) {
    // In this style the child process starts the test program afresh instead of forking, so
    // openal-soft has not picked a driver yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [this] {
        ScopedEnv drivers("ALSOFT_DRIVERS", "no-such-driver");
        OpenAlAudio audio;
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(Tone("Tone", 1.0f));
        source->Play();
        source->PlayOneShot(source->Clip());
        for (int i = 0; i < 10; ++i) {
            Step();
            audio.Present(world);
        }
        // The three results are printed to stderr, which EXPECT_EXIT matches against its pattern,
        // so a failure shows which one was wrong. Ten steps are about 0.17 s, enough to pass the
        // 0.1 s asked of the playing source.
        const bool silent = !audio.HasDevice() && audio.VoicesOf(*source).empty();
        const bool warnedOnce =
            logs.Count(LogLevel::Warning) == 1 &&
            logs.Contains(LogLevel::Warning, "No audio device could be opened; the game plays without sound.");
        const bool gameRuns = source->IsPlaying() && source->Time() > 0.1f;
        std::fprintf(stderr, "silent %d, warned once %d, game runs %d\n", silent, warnedOnce, gameRuns);
        std::exit(silent && warnedOnce && gameRuns ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "silent 1, warned once 1, game runs 1");
}

// The sound systems' own lines about a missing device (libasound's "ALSA lib ...", openal-soft's "AL lib ...")
// are for developers: a player's terminal keeps only the game's one warning, which the fixture captures here.
TEST_F(OpenAlAudioDeathTest, WithoutADeviceTheSoundSystemsPrintOnlyWhenVerbose) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto open = [](bool verbose) {
        // An ALSA device that exists nowhere, so that every machine goes through the failing probe.
        const std::string config = ::testing::TempDir() + "ruvor-no-sound-device.conf";
        std::FILE* file = std::fopen(config.c_str(), "w");
        std::fputs("[alsa]\ndevice = ruvor-no-such-device\n", file);
        std::fclose(file);
        ScopedEnv conf("ALSOFT_CONF", config.c_str());
        ScopedEnv drivers("ALSOFT_DRIVERS", "alsa");
        ScopedEnv level("ALSOFT_LOGLEVEL", nullptr);
        // Set before the audio object is built, because its constructor is what probes for a
        // device and makes the libraries print.
        Debug::SetVerbose(verbose);
        OpenAlAudio audio;
        // The exit code is 0 when no device was opened, the outcome both runs need. std::exit does
        // not destroy local objects, so the changed environment simply ends with the child
        // process.
        std::exit(audio.HasDevice() ? 1 : 0);
    };
    // The quiet run must leave stderr completely empty; the verbose one must show lines from both
    // libraries, which also proves that the failing probe really took place.
    EXPECT_EXIT(open(false), testing::ExitedWithCode(0), testing::IsEmpty());
    EXPECT_EXIT(open(true), testing::ExitedWithCode(0),
                testing::AllOf(testing::HasSubstr("ALSA lib"), testing::HasSubstr("AL lib")));
}

}  // namespace
}  // namespace Engine
