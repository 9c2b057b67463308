#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace App::SaveSystem {

// The stored form of a string array: Base64 of a header (type byte 3, then one length byte per item, lengths
// in 16-bit text units), then "|", then the items run together: {"ab", "c"} is "AwIB|abc". Items are cut by
// the header lengths, so they may hold "|". This form binds data already stored on devices.
class StringArrayCodec {
public:
    static constexpr int MaxItemLength = 255;

    // Nothing (and the error logged) when an item is longer than 255 units; key names the value in the log.
    static std::optional<std::string> Encode(const std::vector<std::string>& items, std::string_view key);
    // An empty array (and the error logged) for a corrupt entry or another type of value.
    static std::vector<std::string> Decode(std::string_view stored, std::string_view key);

    // Length of UTF-8 text in 16-bit units (a character outside the basic plane counts two).
    static std::size_t Utf16Length(std::string_view utf8);
};

}  // namespace App::SaveSystem
