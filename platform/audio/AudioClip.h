#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A sound: its name, sample layout and samples, mono or stereo. The samples are floats from -1 to 1,
// interleaved by channel (left, right, left, ...), so a back end can play the clip and the engine knows how
// long it plays.
//
// Clips load by asset path through Resources: Resources::Load<AudioClip>("Audio/Hit") reads
// "<assets>/Audio/Hit.wav" (null without a message when there is no such file; a bad file is logged with
// the file and the fault, and gives null).
class AudioClip {
public:
    static constexpr int MinFrequency = 1000;
    static constexpr int MaxFrequency = 384000;

    // A silent clip of the given length. Throws std::invalid_argument for a sample count below 0, a channel
    // count other than 1 or 2, or a frequency of 0 or less.
    static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);
    // A clip of the given interleaved samples; their count must be a whole number of frames (else
    // std::invalid_argument, as for the layout above).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> data, int channels, int frequency);
    // Reads a PCM WAV file: 8 or 16-bit integer or 32-bit float samples, mono or stereo. The clip is named
    // after the file's stem. Throws std::runtime_error naming the file when it cannot be read, is not such a
    // file, or its data is cut short.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
    // The same from a WAV file's bytes; source names them in the errors. Also refused: sample rates outside
    // MinFrequency to MaxFrequency, empty sample data and float samples that are not finite numbers.
    static std::shared_ptr<AudioClip> FromWav(std::string_view wav, const std::string& source, std::string name);
    // Resources::Load<AudioClip>(path); registers the loader first, for programs that have not linked it yet.
    static std::shared_ptr<AudioClip> Load(std::string_view path);

    const std::string& Name() const { return name; }
    // Frames: one sample per channel.
    int Samples() const { return samples; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    // Seconds.
    float Length() const { return static_cast<float>(samples) / static_cast<float>(frequency); }
    // Samples() * Channels() values, interleaved.
    const std::vector<float>& Data() const { return data; }

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    std::string name;
    std::vector<float> data;
    int samples;
    int channels;
    int frequency;
};

}  // namespace Engine
