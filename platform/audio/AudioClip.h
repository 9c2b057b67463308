#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// A sound: its name, length and sample layout. The samples themselves stay with the back end; the engine
// needs only how long the clip plays.
class AudioClip {
public:
    // Throws std::invalid_argument for a sample count below 0 or a channel count or frequency of 0 or less.
    static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);
    // Reads the header of a PCM WAV file. Throws std::runtime_error naming the file when it cannot be read
    // or is not a PCM WAV file.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);

    const std::string& Name() const { return name; }
    int Samples() const { return samples; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    // Seconds.
    float Length() const { return static_cast<float>(samples) / static_cast<float>(frequency); }

private:
    AudioClip(std::string name, int samples, int channels, int frequency);

    std::string name;
    int samples;
    int channels;
    int frequency;
};

}  // namespace Engine
