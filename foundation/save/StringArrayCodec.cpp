/*
 * Packs a list of strings into one stored text and takes it apart again. Encode measures each item
 * in 16-bit units for the header and joins the raw UTF-8 bytes; Decode walks those bytes character
 * by character, using up each header length to find where an item ends. Both count through
 * SequenceLength and UnitsOf, so a change to either would shift the cuts in data already stored.
 */
#include "foundation/save/StringArrayCodec.h"

#include <cstdint>

#include "platform/core/Debug.h"
#include "platform/text/Base64.h"

namespace App::SaveSystem {

namespace {
constexpr std::uint8_t StringArrayTag = 3;
// Padded Base64 takes four characters even for the lone type byte of an empty array, so an earlier
// separator means a damaged header.
constexpr std::size_t ShortestSeparatorIndex = 4;

// Bytes of the UTF-8 sequence that starts at text[i]; a stray byte counts as one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xE2 >> 4 is 0xE, so three bytes. A
    // continuation byte such as 0x80 fits no pattern and counts as one.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is counted byte by byte, which keeps the reads
    // below in range.
    if (i + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return length;
}

// A four-byte sequence needs a surrogate pair in UTF-16.
std::size_t UnitsOf(std::size_t sequenceLength) { return sequenceLength == 4 ? 2 : 1; }

void LogCorrupt(std::string_view key) { Engine::Debug::LogError("Corrupt preference file for {0}", key); }
}  // namespace

std::size_t StringArrayCodec::Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = SequenceLength(utf8, i);
        units += UnitsOf(length);
        i += length;
    }
    return units;
}

std::optional<std::string> StringArrayCodec::Encode(const std::vector<std::string>& items, std::string_view key) {
    std::vector<std::uint8_t> header{StringArrayTag};
    std::string body;
    for (const auto& item : items) {
        std::size_t units = Utf16Length(item);
        // The limit is what one header byte can hold. One item over it fails the whole array.
        if (units > MaxItemLength) {
            Engine::Debug::LogError("Strings cannot be longer than 255 characters when setting {0}", key);
            return std::nullopt;
        }
        header.push_back(static_cast<std::uint8_t>(units));
        body += item;
    }
    return Engine::Base64::Encode(header) + "|" + body;
}

std::vector<std::string> StringArrayCodec::Decode(std::string_view stored, std::string_view key) {
    const std::size_t separator = stored.find('|');
    if (separator == std::string_view::npos || separator < ShortestSeparatorIndex) {
        LogCorrupt(key);
        return {};
    }
    // A header that is not Base64 is as corrupt as one that is cut short.
    auto header = Engine::Base64::Decode(stored.substr(0, separator));
    if (!header || header->empty()) {
        LogCorrupt(key);
        return {};
    }
    if ((*header)[0] != StringArrayTag) {
        Engine::Debug::LogError("{0} is not a string array", key);
        return {};
    }
    std::vector<std::string> items;
    std::string_view text = stored.substr(separator + 1);
    std::size_t position = 0;
    for (std::size_t i = 1; i < header->size(); ++i) {
        std::size_t wanted = (*header)[i];
        std::size_t start = position;
        // For {"é", "b"} the lengths are 1 and 1: é uses one unit but two bytes, so position moves
        // to 2 and "b" starts there.
        while (wanted > 0) {
            if (position >= text.size()) {
                LogCorrupt(key);
                return {};
            }
            std::size_t length = SequenceLength(text, position);
            std::size_t units = UnitsOf(length);
            if (units > wanted) {  // a header length that splits a character
                LogCorrupt(key);
                return {};
            }
            wanted -= units;
            position += length;
        }
        items.emplace_back(text.substr(start, position - start));
    }
    // Text left over after the last item is ignored.
    return items;
}

}  // namespace App::SaveSystem
