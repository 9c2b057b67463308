/*
 * Checks audio playback step by step and the reading of WAV files, by asserting on state rather
 * than on sound. The playback tests take a source from MakeSource, move the simulated clock with
 * Step or StepSeconds, then read back the clip position, the playing flag and the one-shots. Sixty
 * steps make one second, so expected positions can be worked out from the step count. The file
 * tests build WAV bytes with Chunk, FormatChunk and Riff, save them with Write and load them
 * through AudioClip or Resources. Warnings and errors are looked up in the captured logs.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

class AudioTest : public EngineTest {
protected:
    // Play-on-awake is turned off before the clip is set, so the source stays silent until a test
    // calls Play. The object's name, Speaker, is quoted in the log messages the tests expect. The
    // reference points into that object and must not be used once the object is destroyed.
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip = nullptr) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        return *source;
    }

    // Half a second at 1000 Hz.
    std::shared_ptr<AudioClip> halfSecond = AudioClip::Create("Beep", 500, 1, 1000);
};

// The clip lasts 0.5 s, so at normal speed it still plays after 0.4 s and has ended after 0.6 s.
// At a time scale of 0.0001 even 60 s must not finish it: that comes to 0.006 s of game time,
// whereas playback at normal speed would have ended long before.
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
        // Each case makes its own source, so the old one goes first and does not play on into the
        // next time scale.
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
    // Six steps are 0.1 s, or 0.2 s of clip at pitch 2. From 0.4 s that reaches 0.6 s, and taking
    // off the 0.5 s length leaves 0.1 s.
    Step(6);  // another 0.2 s of clip: wraps past the end
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(0.1f, source.Time(), 1e-3f);

    source.SetPitch(7.0f);
    EXPECT_FLOAT_EQ(3.0f, source.Pitch()) << "pitch is kept within -3 to 3";
    source.SetPitch(-1.0f);
    source.SetLoop(false);
    // The source is still playing here, so it is stopped first. Stop puts the position back to 0,
    // and with a negative pitch Play then has to begin at 0.5 s instead, or the clip would be over
    // at once.
    source.Stop();
    source.Play();
    EXPECT_FLOAT_EQ(0.5f, source.Time()) << "backwards playback starts at the end";
    // Running backwards at normal speed, 0.6 s is more than the 0.5 s there is, and with looping
    // off the source stops at the start of the clip.
    StepSeconds(0.6f);
    EXPECT_FALSE(source.IsPlaying());
}

// A position set while stopped is used by the next Play, but a Play during playback goes back to
// 0. Pause keeps the position for UnPause, while Stop discards it.
TEST_F(AudioTest, PlayStartsFromTheSetTimeWhenStoppedAndFromTheStartOtherwise) {
    AudioSource& source = MakeSource(halfSecond);
    source.SetTime(0.3f);
    source.Play();
    EXPECT_FLOAT_EQ(0.3f, source.Time()) << "a looping engine sound starts at a random point";
    // Moves on to about 0.4 s, still inside the clip, so the next Play meets a source that is
    // playing and not one that has ended.
    Step(6);
    source.Play();
    EXPECT_FLOAT_EQ(0.0f, source.Time()) << "playing again restarts";
    Step(6);
    source.Pause();
    float held = source.Time();
    EXPECT_FALSE(source.IsPlaying());
    // Thirty steps are 0.5 s, the whole length of the clip, so a pause that let time run would
    // show up clearly.
    Step(30);
    EXPECT_FLOAT_EQ(held, source.Time());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FLOAT_EQ(0.0f, source.Time());

    source.SetTime(9.0f);
    EXPECT_FLOAT_EQ(0.5f, source.Time()) << "kept within the clip";
    AudioSource& empty = MakeSource();
    // With no clip there is no length to keep the position within, so setting a time throws
    // instead of clamping.
    EXPECT_THROW(empty.SetTime(0.1f), std::logic_error);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipUntilEachEnds) {
    AudioSource& source = MakeSource();
    // 1000 samples per channel at 1000 Hz last 1 s. The second channel adds data but no length.
    auto longer = AudioClip::Create("Crash", 1000, 2, 1000);
    source.PlayOneShot(halfSecond, 0.5f);
    source.PlayOneShot(longer);
    EXPECT_TRUE(source.IsPlaying()) << "one-shots play without a clip of the source's own";
    ASSERT_EQ(2u, source.OneShots().size());
    EXPECT_FLOAT_EQ(0.5f, source.OneShots()[0].volumeScale);
    // After 0.6 s the 0.5 s clip is gone and the 1 s clip remains, now at index 0 because finished
    // one-shots leave the list. Another 0.5 s makes 1.1 s, which ends that one too.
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
    // Play and PlayOneShot each add one warning. The count has to be taken here, before the source
    // without a clip below logs another.
    EXPECT_EQ(2u, logs.Count(LogLevel::Warning));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Can not play a disabled audio source"));

    AudioSource& silent = MakeSource();
    silent.Play();
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Audio source on 'Speaker' has no clip to play."));
}

// The object is inactive while the component is added and given its clip, so waking happens at the
// second SetActive, when there is something to play. On an active object the source would wake
// before SetClip. The mixer must then list exactly this one source.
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

// Listeners rank by when they were enabled, not by when they were created. Disabling the first
// hands over to the second, and enabling it again puts it at the back of the queue.
TEST_F(AudioTest, TheFirstEnabledListenerHears) {
    AudioMixer& mixer = AudioMixer::Current();
    EXPECT_EQ(nullptr, mixer.Listener());
    auto* first = GameObject::Create("First")->AddComponent<AudioListener>();
    auto* second = GameObject::Create("Second")->AddComponent<AudioListener>();
    EXPECT_EQ(first, mixer.Listener());
    first->SetEnabled(false);
    EXPECT_EQ(second, mixer.Listener());
    first->SetEnabled(true);
    EXPECT_EQ(second, mixer.Listener()) << "enabled again, it comes after the one that was there";
    Destroy(&second->GameObject());
    // Gives the destruction a step to take effect before the mixer is asked again.
    Step();
    EXPECT_EQ(first, mixer.Listener());
}

using Bytes = std::vector<std::uint8_t>;

// WAV files made byte by byte in a scratch folder of the process (which also serves as an assets folder).
class AudioClipFileTest : public AudioTest {
protected:
    AudioClipFileTest() {
        static int counter = 0;
        // The process id keeps test runs at the same time apart, and the counter does the same for
        // fixtures within one process, so no two share a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("ruvor-audio-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        // Kept because a test may point Resources at the scratch folder, and the root is shared
        // state that outlives the fixture.
        previousRoot = Resources::Root();
    }
    ~AudioClipFileTest() override {
        Resources::SetRoot(previousRoot);
        // Clips loaded from the scratch folder would otherwise stay cached and could answer for
        // the same asset path in a later test.
        Resources::ClearCache();
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor.
        std::filesystem::remove_all(folder, ignored);
    }

    // Creates missing parent folders, so names such as "Audio/Hit.wav" work, and replaces a file
    // of the same name. The stream is a temporary that closes at the end of its statement, so the
    // bytes are written out before the path is returned.
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
        auto path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    // Lowest byte first, as WAV stores numbers: 22050 is 0x5622 and becomes 22 56 00 00.
    static void Put32(Bytes& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    static void Put16(Bytes& out, std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // A chunk with its id, size and body, padded to an even size.
    static Bytes Chunk(const char* id, const Bytes& body, std::uint32_t size) {
        Bytes b(id, id + 4);
        Put32(b, size);
        b.insert(b.end(), body.begin(), body.end());
        if (body.size() % 2) b.push_back(0);
        return b;
    }
    static Bytes Chunk(const char* id, const Bytes& body) {
        return Chunk(id, body, static_cast<std::uint32_t>(body.size()));
    }
    // The format chunk; an extensible one carries the kind in its sub-format.
    static Bytes FormatChunk(std::uint16_t kind, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                             bool extensible = false) {
        Bytes b;
        Put16(b, extensible ? 0xFFFE : kind);
        Put16(b, channels);
        Put32(b, rate);
        // Bytes per second, then bytes per frame: 22050 Hz in 16-bit stereo gives 88200 and 4.
        Put32(b, rate * channels * bits / 8);
        Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
        Put16(b, bits);
        if (extensible) {
            // The number of bytes that follow in the chunk: 2 for the bits, 4 for the channel mask
            // and 16 for the sub-format, made of the 2-byte kind and the 14-byte tail.
            Put16(b, 22);
            Put16(b, bits);
            Put32(b, channels == 2 ? 3 : 4);
            Put16(b, kind);
            const std::uint8_t guidTail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                             0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            b.insert(b.end(), std::begin(guidTail), std::end(guidTail));
        }
        return Chunk("fmt ", b);
    }
    static Bytes Riff(const std::vector<Bytes>& chunks) {
        Bytes b{'R', 'I', 'F', 'F'};
        // The total size is left at 0 even in files that must load, so the loader can't depend on
        // this field.
        Put32(b, 0);
        b.insert(b.end(), {'W', 'A', 'V', 'E'});
        for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
        return b;
    }
    // A 16-bit stereo WAV at 22050 Hz with an extra chunk before the samples.
    static Bytes Wav(std::uint16_t formatTag, std::uint32_t dataBytes) {
        // The LIST body has an odd length, so a reader that forgets the padding byte would look
        // for the data chunk one byte too early.
        return Riff({FormatChunk(formatTag, 2, 22050, 16), Chunk("LIST", {1, 2, 3}), Chunk("data", Bytes(dataBytes))});
    }
    // Samples written the way WAV files store them.
    static Bytes Encode(const std::vector<float>& samples, std::uint16_t kind, std::uint16_t bits) {
        Bytes b;
        for (float v : samples) {
            if (kind == 3) {
                Put32(b, std::bit_cast<std::uint32_t>(v));
            } else if (bits == 8) {
                b.push_back(static_cast<std::uint8_t>(std::lround(v * 128.0f + 128.0f)));
            } else {
                Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32768.0f))));
            }
        }
        return b;
    }

    std::filesystem::path folder;
    std::filesystem::path previousRoot;
};

TEST_F(AudioClipFileTest, WavHeadersGiveTheClipItsLength) {
    // 44100 bytes at 4 bytes per frame are 11025 frames, half a second at 22050 Hz. Samples counts
    // frames, not single values, and the name is the file name without its extension.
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

// The values are multiples of a quarter, so no format rounds them and the data can be compared
// exactly. There are six, which makes whole frames for both layouts: 6 in mono, 3 in stereo.
TEST_F(AudioClipFileTest, WavSamplesComeBackAsTheyWereWritten) {
    // Values each format stores exactly; the frames are left and right for stereo.
    const std::vector<float> values = {0.0f, 0.5f, -0.5f, -1.0f, 0.25f, 0.75f};
    struct Case {
        const char* name;
        std::uint16_t kind;
        std::uint16_t bits;
        std::uint16_t channels;
        bool extensible;
    } cases[] = {
        {"8-bit mono", 1, 8, 1, false},
        {"16-bit stereo", 1, 16, 2, false},
        {"float mono", 3, 32, 1, false},
        {"float stereo", 3, 32, 2, false},
        {"extensible 16-bit stereo", 1, 16, 2, true},
        {"extensible float mono", 3, 32, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = Write("round-trip.wav", Riff({FormatChunk(c.kind, c.channels, 8000, c.bits, c.extensible),
                                                  Chunk("data", Encode(values, c.kind, c.bits))}));
        auto clip = AudioClip::LoadWav(file);
        EXPECT_EQ(c.channels, clip->Channels());
        EXPECT_EQ(8000, clip->Frequency());
        EXPECT_EQ(static_cast<int>(values.size()) / c.channels, clip->Samples());
        EXPECT_EQ(values, clip->Data());
    }
}

// Apart from the fault being tested, the rows are kept plausible, so the expected message is the
// one that appears. The 24-bit row, for instance, has 6 bytes, exactly one stereo frame, and can't
// fail for a partial frame.
TEST_F(AudioClipFileTest, BadWavDataIsRefusedNamingTheFileAndTheFault) {
    const Bytes fmt16 = FormatChunk(1, 2, 22050, 16);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* fault;
    } cases[] = {
        {"junk", {'n', 'o', 'p', 'e'}, "not a WAV file"},
        {"samples cut short", Riff({fmt16, Chunk("data", Bytes(10), 100)}),
         "the sample data is cut short (10 of 100 bytes)"},
        {"half a frame", Riff({fmt16, Chunk("data", Bytes(6))}),
         "the sample data (6 bytes) is not whole frames of 4 bytes"},
        {"24-bit", Riff({FormatChunk(1, 2, 22050, 24), Chunk("data", Bytes(6))}),
         "24-bit integer samples are not supported"},
        {"16-bit float", Riff({FormatChunk(3, 1, 22050, 16), Chunk("data", Bytes(2))}),
         "16-bit float samples are not supported"},
        {"compressed", Riff({FormatChunk(2, 1, 22050, 4), Chunk("data", Bytes(2))}),
         "sample format 2 is not supported"},
        {"three channels", Riff({FormatChunk(1, 3, 22050, 16), Chunk("data", Bytes(6))}),
         "3 channels are not supported"},
        {"no rate", Riff({FormatChunk(1, 1, 0, 16), Chunk("data", Bytes(2))}),
         "the sample rate of 0 Hz is outside 1000 to 384000 Hz"},
        {"absurd rate", Riff({FormatChunk(1, 1, 4000000000u, 16), Chunk("data", Bytes(2))}),
         "the sample rate of 4000000000 Hz is outside"},
        {"empty samples", Riff({fmt16, Chunk("data", Bytes())}), "the sample data is empty"},
        {"NaN sample", Riff({FormatChunk(3, 1, 22050, 32), Chunk("data", Encode({0.5f, std::nanf("")}, 3, 32))}),
         "sample 1 is not a finite number"},
        {"infinite sample",
         Riff({FormatChunk(3, 1, 22050, 32), Chunk("data", Encode({HUGE_VALF}, 3, 32))}),
         "sample 0 is not a finite number"},
        {"short format", Riff({Chunk("fmt ", Bytes(8))}), "the format chunk is cut short"},
        {"data first", Riff({Chunk("data", Bytes(4)), fmt16}), "the samples come before their format"},
        {"no data", Riff({fmt16}), "no sample data"},
        {"no format", Riff({Chunk("LIST", Bytes(4))}), "no format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = Write("bad.wav", c.bytes);
        try {
            AudioClip::LoadWav(file);
            // Reached when nothing was thrown; without it, a bad file that loads would pass
            // unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(file.string()));
            EXPECT_THAT(e.what(), testing::HasSubstr(c.fault));
        }
    }
    EXPECT_THROW(AudioClip::LoadWav(folder / "missing.wav"), std::runtime_error);
}

// Asset paths leave out the extension and are relative to the root. A missing file gives null
// quietly, while a file that exists but can't be read gives null and an error with the full path
// and cause.
TEST_F(AudioClipFileTest, ClipsLoadByAssetPathAndFailuresAreLogged) {
    Resources::SetRoot(folder);
    Write("Audio/Hit.wav", Riff({FormatChunk(1, 1, 11025, 16), Chunk("data", Encode({0.5f, -0.5f}, 1, 16))}));
    Write("Audio/Broken.wav", Riff({FormatChunk(1, 1, 11025, 16)}));

    auto hit = Resources::Load<AudioClip>("Audio/Hit");
    ASSERT_NE(nullptr, hit);
    EXPECT_EQ("Hit", hit->Name());
    EXPECT_EQ((std::vector<float>{0.5f, -0.5f}), hit->Data());
    EXPECT_EQ(hit, AudioClip::Load("Audio/Hit")) << "loaded once, then cached";

    EXPECT_EQ(nullptr, Resources::Load<AudioClip>("Audio/Missing"));
    // Has to be checked before the broken clip is loaded, since that load does log an error.
    EXPECT_EQ(0u, logs.Count(LogLevel::Error)) << "a path that names nothing is not an error";
    EXPECT_EQ(nullptr, Resources::Load<AudioClip>("Audio/Broken"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Resources: loading 'Audio/Broken' failed: cannot load sound '" +
                                                   (folder / "Audio/Broken.wav").string() + "': no sample data"));
}

// The length argument counts frames, so 3 frames of stereo make 6 zeros. Given samples must divide
// evenly by the channels: 4 values make 2 stereo frames, but 3 values are refused, as are six
// channels and a rate of 0.
TEST_F(AudioTest, ClipsMadeInCodeHoldWholeFramesOfMonoOrStereo) {
    auto tone = AudioClip::Create("Tone", std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}, 2, 8000);
    EXPECT_EQ(2, tone->Samples());
    EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}), tone->Data());
    auto silence = AudioClip::Create("Quiet", 3, 2, 8000);
    EXPECT_EQ(std::vector<float>(6, 0.0f), silence->Data());

    EXPECT_THROW(AudioClip::Create("Odd", std::vector<float>{0.1f, 0.2f, 0.3f}, 2, 8000), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("Surround", 10, 6, 8000), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("Still", std::vector<float>{0.1f}, 1, 0), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
