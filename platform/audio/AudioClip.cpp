/*
 * Turns WAV bytes, or samples made in code, into immutable clips of interleaved floats. An asset
 * path goes through the registered loader and a plain file through LoadWav; both end in FromWav,
 * which walks the chunks, checks the format, decodes the samples and hands them to Create. Both
 * Create overloads check the layout before the private constructor runs, so its division always
 * has a channel count of 1 or 2. Bad input leaves as an exception; only the asset loader also
 * answers with null, when there are no bytes to parse.
 */
#include "platform/audio/AudioClip.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>

#include "platform/resources/Resources.h"
#include "platform/text/Format.h"

namespace Engine {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
// The sample kind then sits in the first two bytes of the extension's sub-format.
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Assembles the value byte by byte, so neither the host's byte order nor the alignment of p
// matters. Each byte is widened before its shift, because a top byte of 0x80 or more would not fit
// a signed int when shifted by 24.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Takes frames as long long, so any int count fits. Zero frames pass: an empty clip is a valid
// layout here, and it is FromWav that refuses empty data.
void CheckLayout(const std::string& name, long long frames, int channels, int frequency) {
    if (frames < 0 || channels < 1 || channels > 2 || frequency <= 0)
        throw std::invalid_argument(
            Format("audio clip '{0}': {1} samples, {2} channels at {3} Hz is not a mono or stereo sound", name, frames,
                   channels, frequency));
}

struct WavFormat {
    // 0 means no format chunk has been read yet, as FromWav accepts only kinds 1 and 3.
    std::uint16_t kind = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

// One sample of the data chunk as a float from -1 to 1.
float DecodeSample(const unsigned char* p, const WavFormat& format) {
    // Float samples are taken bit for bit, without scaling; FromWav rejects NaN and infinities
    // afterwards.
    if (format.kind == FormatFloat) return std::bit_cast<float>(Le32(p));
    // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
    // 127/128.
    if (format.bits == 8) return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    // The cast to a signed type restores the sign before scaling: bytes 00 80 read as 0x8000,
    // become -32768 and give -1.
    return static_cast<float>(static_cast<std::int16_t>(Le16(p))) / 32768.0f;
}

// Null covers both a missing file and a failed read, while bad WAV content throws from FromWav.
// The clip takes the last part of the asset path as its name: "Audio/Hit" gives "Hit".
std::shared_ptr<AudioClip> LoadFromAssets(std::string_view path) {
    std::optional<std::filesystem::path> file = Resources::FindFile(path, ".wav");
    if (!file) return nullptr;
    std::optional<std::string> bytes = Resources::ReadFile(*file, path);
    if (!bytes) return nullptr;
    return AudioClip::FromWav(*bytes, file->string(), std::filesystem::path(path).filename().string());
}

bool RegisterLoader() {
    // The static local runs its initializer once, so the loader is registered a single time
    // whether static initialization or AudioClip::Load gets here first.
    static const bool registered = [] {
        Resources::RegisterLoader<AudioClip>(LoadFromAssets);
        return true;
    }();
    return registered;
}

// Resources::Load<AudioClip> works from the start in any program that links the clips.
[[maybe_unused]] const bool loaderRegistered = RegisterLoader();

}  // namespace

// The members are initialized in declaration order, so data is filled before samples is computed.
// The count must read this->data, since the parameter has been moved from by then. Six values in 2
// channels give 3 frames.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name(std::move(name)),
      data(std::move(data)),
      samples(static_cast<int>(this->data.size() / static_cast<std::size_t>(channels))),
      channels(channels),
      frequency(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency) {
    CheckLayout(name, samples, channels, frequency);
    std::vector<float> silence(static_cast<std::size_t>(samples) * static_cast<std::size_t>(channels), 0.0f);
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(silence), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> data, int channels, int frequency) {
    // Has to come before the remainder below, which would divide by zero for 0 channels. The frame
    // count is passed as 0 because it follows from the data and cannot be negative.
    CheckLayout(name, 0, channels, frequency);
    if (data.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument(Format("audio clip '{0}': {1} values are not whole frames of {2} channels", name,
                                           data.size(), channels));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    RegisterLoader();
    return Resources::Load<AudioClip>(path);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that did not open simply yields no bytes here, so one check after the read covers
    // both a failed open and a failed read.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad())
        throw std::runtime_error(Format("cannot load sound '{0}': the file cannot be read", file.string()));
    return FromWav(bytes, file.string(), file.stem().string());
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view wav, const std::string& source, std::string name) {
    // Builds the exception and leaves the throw to the caller, so each refusal is visibly an exit,
    // including the one that ends the function.
    auto fail = [&](const std::string& why) {
        return std::runtime_error(Format("cannot load sound '{0}': {1}", source, why));
    };
    const auto bytes = std::as_bytes(std::span(wav.data(), wav.size()));
    const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
    // The length test comes first so that the comparisons never read past the end. The size stored
    // in bytes 4 to 7 is not used.
    if (bytes.size() < 12 || std::memcmp(start, "RIFF", 4) != 0 || std::memcmp(start + 8, "WAVE", 4) != 0)
        throw fail("not a WAV file");

    WavFormat format;
    std::size_t at = 12;
    // Each chunk is a 4-byte tag, a 4-byte size and a body. The subtraction is unsigned, so it
    // relies on at never exceeding the byte count; the break at the end of the loop keeps that
    // true.
    while (bytes.size() - at >= 8) {
        const unsigned char* chunk = start + at;
        const std::size_t size = Le32(chunk + 4);
        const std::size_t available = bytes.size() - at - 8;
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The declared size and the bytes really present are both tested, as either can be too
            // small. The last field read below ends at byte 16 of the body.
            if (size < 16 || available < 16) throw fail("the format chunk is cut short");
            format.kind = Le16(body);
            format.channels = Le16(body + 2);
            format.frequency = static_cast<int>(Le32(body + 4));
            format.bits = Le16(body + 14);
            if (format.kind == FormatExtensible) {
                if (size < 40 || available < 40) throw fail("the extensible format chunk is cut short");
                // The sub-format fills bytes 24 to 39 of the body, hence the 40 above. Replacing
                // the kind here lets the checks below treat both forms alike.
                format.kind = Le16(body + 24);
            }
            if (format.kind != FormatPcm && format.kind != FormatFloat)
                throw fail(Format("sample format {0} is not supported (PCM integer or float only)", format.kind));
            const bool supported =
                format.kind == FormatFloat ? format.bits == 32 : format.bits == 8 || format.bits == 16;
            if (!supported)
                throw fail(Format("{0}-bit {1} samples are not supported (8 or 16-bit integer, 32-bit float)",
                                  format.bits, format.kind == FormatFloat ? "float" : "integer"));
            if (format.channels < 1 || format.channels > 2)
                throw fail(Format("{0} channels are not supported (mono or stereo only)", format.channels));
            // A stored rate above the int range has turned negative and fails the lower bound; the
            // message casts it back to show the value from the file.
            if (format.frequency < MinFrequency || format.frequency > MaxFrequency)
                throw fail(Format("the sample rate of {0} Hz is outside {1} to {2} Hz",
                                  static_cast<std::uint32_t>(format.frequency), MinFrequency, MaxFrequency));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Decoding needs the sample width and channel count, so a format chunk must come
            // first. It also keeps frameBytes from being 0 in the remainder below.
            if (format.kind == 0) throw fail("the samples come before their format");
            const std::size_t sampleBytes = static_cast<std::size_t>(format.bits / 8);
            const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(format.channels);
            if (available < size)
                throw fail(Format("the sample data is cut short ({0} of {1} bytes)", available, size));
            if (size == 0) throw fail("the sample data is empty");
            if (size % frameBytes != 0)
                throw fail(Format("the sample data ({0} bytes) is not whole frames of {1} bytes", size, frameBytes));
            // Counts single samples, not frames: 8 bytes of 16-bit stereo have 4-byte frames and
            // give 4 values, which Create turns into 2 frames.
            std::vector<float> data(size / sampleBytes);
            for (std::size_t i = 0; i < data.size(); ++i) {
                data[i] = DecodeSample(body + i * sampleBytes, format);
                if (!std::isfinite(data[i])) throw fail(Format("sample {0} is not a finite number", i));
            }
            // The first data chunk ends the parse, so whatever follows it is not looked at.
            return Create(std::move(name), std::move(data), format.channels, format.frequency);
        }
        // Chunks are padded to an even size.
        at += 8 + size + (size & 1);
        // An unknown chunk may claim more than is left, or a last odd chunk may lack its padding:
        // in 21 bytes, a chunk at 12 of size 1 moves at to 22. Going on would wrap the subtraction
        // in the loop condition.
        if (at > bytes.size()) break;
    }
    throw fail(format.kind == 0 ? "no format chunk" : "no sample data");
}

}  // namespace Engine
