#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

class AudioTest : public EngineTest {
protected:
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip = nullptr) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        return *source;
    }

    // Half a second at 1000 Hz.
    std::shared_ptr<AudioClip> halfSecond = AudioClip::Create("Beep", 500, 1, 1000);
};

TEST_F(AudioTest, ASourceStopsWhenItsClipEndsAndHoldsWhileGameTimeIsAlmostStopped) {
    struct Case {
        float timeScale;
        float seconds;
        bool playing;
    } cases[] = {
        {1.0f, 0.4f, true},
        {1.0f, 0.6f, false},
        {0.0001f, 5.0f, true},
        {0.0001f, 60.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << " after " << c.seconds << " s");
        Time::SetTimeScale(c.timeScale);
        AudioSource& source = MakeSource(halfSecond);
        source.Play();
        StepSeconds(c.seconds);
        EXPECT_EQ(c.playing, source.IsPlaying());
        Destroy(&source.GameObject());
    }
}

TEST_F(AudioTest, PlaybackAdvancesByPitchAndLoopsAround) {
    AudioSource& source = MakeSource(halfSecond);
    source.SetPitch(2.0f);
    source.SetLoop(true);
    source.Play();
    Step(12);  // 0.2 s at double speed
    EXPECT_NEAR(0.4f, source.Time(), 1e-3f);
    Step(6);  // another 0.2 s of clip: wraps past the end
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(0.1f, source.Time(), 1e-3f);

    source.SetPitch(7.0f);
    EXPECT_FLOAT_EQ(3.0f, source.Pitch()) << "pitch is kept within -3 to 3";
    source.SetPitch(-1.0f);
    source.SetLoop(false);
    source.Stop();
    source.Play();
    EXPECT_FLOAT_EQ(0.5f, source.Time()) << "backwards playback starts at the end";
    StepSeconds(0.6f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, PlayStartsFromTheSetTimeWhenStoppedAndFromTheStartOtherwise) {
    AudioSource& source = MakeSource(halfSecond);
    source.SetTime(0.3f);
    source.Play();
    EXPECT_FLOAT_EQ(0.3f, source.Time()) << "a looping engine sound starts at a random point";
    Step(6);
    source.Play();
    EXPECT_FLOAT_EQ(0.0f, source.Time()) << "playing again restarts";
    Step(6);
    source.Pause();
    float held = source.Time();
    EXPECT_FALSE(source.IsPlaying());
    Step(30);
    EXPECT_FLOAT_EQ(held, source.Time());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FLOAT_EQ(0.0f, source.Time());

    source.SetTime(9.0f);
    EXPECT_FLOAT_EQ(0.5f, source.Time()) << "kept within the clip";
    AudioSource& empty = MakeSource();
    EXPECT_THROW(empty.SetTime(0.1f), std::logic_error);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipUntilEachEnds) {
    AudioSource& source = MakeSource();
    auto longer = AudioClip::Create("Crash", 1000, 2, 1000);
    source.PlayOneShot(halfSecond, 0.5f);
    source.PlayOneShot(longer);
    EXPECT_TRUE(source.IsPlaying()) << "one-shots play without a clip of the source's own";
    ASSERT_EQ(2u, source.OneShots().size());
    EXPECT_FLOAT_EQ(0.5f, source.OneShots()[0].volumeScale);
    StepSeconds(0.6f);
    ASSERT_EQ(1u, source.OneShots().size());
    EXPECT_EQ(longer, source.OneShots()[0].clip);
    StepSeconds(0.5f);
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "PlayOneShot on 'Speaker' was given no clip."));
    source.PlayOneShot(longer);
    source.Stop();
    EXPECT_TRUE(source.OneShots().empty()) << "stop ends the one-shots too";
}

TEST_F(AudioTest, DisabledSourcesRefuseToPlayAndDisablingStops) {
    AudioSource& source = MakeSource(halfSecond);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.PlayOneShot(halfSecond);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(2u, logs.Count(LogLevel::Warning));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Can not play a disabled audio source"));

    AudioSource& silent = MakeSource();
    silent.Play();
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Audio source on 'Speaker' has no clip to play."));
}

TEST_F(AudioTest, SourcesWithAClipPlayOnAwakeUnlessTold) {
    GameObject* object = GameObject::Create("Music");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(halfSecond);
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(std::vector<AudioSource*>{source}, AudioMixer::Current().Sources());
}

TEST_F(AudioTest, TheListenerVolumeScalesEverySourceThatDoesNotIgnoreIt) {
    AudioSource& music = MakeSource(halfSecond);
    AudioSource& menu = MakeSource(halfSecond);
    music.SetVolume(0.8f);
    menu.SetVolume(0.5f);
    menu.SetIgnoreListenerVolume(true);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(0.4f, music.EffectiveVolume());
    EXPECT_FLOAT_EQ(0.5f, menu.EffectiveVolume());
    music.SetMute(true);
    EXPECT_FLOAT_EQ(0.0f, music.EffectiveVolume());
    AudioListener::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(1.0f, AudioListener::Volume());
    music.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, music.Volume());
}

class AudioClipFileTest : public AudioTest {
protected:
    std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        auto path = std::filesystem::temp_directory_path() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        written.push_back(path);
        return path;
    }
    ~AudioClipFileTest() override {
        for (auto& p : written) std::filesystem::remove(p);
    }

    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    static void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // A 16-bit stereo WAV at 22050 Hz with an extra chunk before the samples.
    static std::vector<std::uint8_t> Wav(std::uint16_t formatTag, std::uint32_t dataBytes) {
        std::vector<std::uint8_t> b;
        for (char c : std::string("RIFF")) b.push_back(static_cast<std::uint8_t>(c));
        Put32(b, 0);
        for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
        Put32(b, 16);
        Put16(b, formatTag);
        Put16(b, 2);
        Put32(b, 22050);
        Put32(b, 22050 * 4);
        Put16(b, 4);
        Put16(b, 16);
        for (char c : std::string("LIST")) b.push_back(static_cast<std::uint8_t>(c));
        Put32(b, 3);
        b.insert(b.end(), {1, 2, 3, 0});  // odd chunk, padded
        for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
        Put32(b, dataBytes);
        b.insert(b.end(), dataBytes, 0);
        return b;
    }

    std::vector<std::filesystem::path> written;
};

TEST_F(AudioClipFileTest, WavHeadersGiveTheClipItsLength) {
    auto clip = AudioClip::LoadWav(Write("render-audio-siren.wav", Wav(1, 22050 * 4 / 2)));
    EXPECT_EQ("render-audio-siren", clip->Name());
    EXPECT_EQ(2, clip->Channels());
    EXPECT_EQ(22050, clip->Frequency());
    EXPECT_EQ(11025, clip->Samples());
    EXPECT_FLOAT_EQ(0.5f, clip->Length());

    EXPECT_THROW(AudioClip::LoadWav(Write("render-audio-float.wav", Wav(3, 16))), std::runtime_error);
    EXPECT_THROW(AudioClip::LoadWav(Write("render-audio-junk.wav", {'n', 'o', 'p', 'e'})), std::runtime_error);
    EXPECT_THROW(AudioClip::LoadWav("/nonexistent/render-audio.wav"), std::runtime_error);
    EXPECT_THROW(AudioClip::Create("Bad", 10, 0, 44100), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
