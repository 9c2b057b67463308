#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/text/Format.h"

namespace Engine {

namespace {

std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : name(std::move(name)), samples(samples), channels(channels), frequency(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency) {
    if (samples < 0 || channels <= 0 || frequency <= 0)
        throw std::invalid_argument(Format("audio clip '{0}': {1} samples, {2} channels at {3} Hz is not a sound", name,
                                           samples, channels, frequency));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), samples, channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
    auto fail = [&](const char* why) {
        return std::runtime_error(Format("cannot load sound '{0}': {1}", file.string(), why));
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) throw fail("the file cannot be opened");
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        throw fail("not a WAV file");

    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    bool haveFormat = false;
    std::array<unsigned char, 8> chunk{};
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        std::uint32_t size = Le32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size()))
                throw fail("the format chunk is cut short");
            if (Le16(format.data()) != 1) throw fail("only PCM samples are supported");
            channels = Le16(format.data() + 2);
            frequency = static_cast<int>(Le32(format.data() + 4));
            bitsPerSample = Le16(format.data() + 14);
            if (channels <= 0 || frequency <= 0 || bitsPerSample <= 0 || bitsPerSample % 8 != 0)
                throw fail("the sample format is not valid");
            haveFormat = true;
            in.seekg(static_cast<std::streamoff>(size - format.size() + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!haveFormat) throw fail("the samples come before their format");
            std::uint32_t frameBytes = static_cast<std::uint32_t>(channels * bitsPerSample / 8);
            return Create(file.stem().string(), static_cast<int>(size / frameBytes), channels, frequency);
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    throw fail("no sample data");
}

}  // namespace Engine
