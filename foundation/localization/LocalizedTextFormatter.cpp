/*
 * Transforms texts between their lookup and their display, keeping no state between calls.
 * Formatting hands the pattern to the engine's formatter and recognises failure from the result.
 * Upper-casing walks the UTF-8 text one code point at a time through Decode, UpperOf and Encode,
 * and copies bytes it cannot decode as they are.
 */
#include "foundation/localization/LocalizedTextFormatter.h"

#include <span>

#include "platform/core/Debug.h"

namespace App {

namespace {

// The formatter marks a pattern it cannot take by appending this to the pattern as given.
constexpr std::string_view FormatErrorMarker = " [format error: ";

// Success and failure both come back as a string, so failure is known only by its shape: the
// untouched pattern followed by the marker.
bool IsFormatFailure(const std::string& text, const std::string& result) {
    return result.size() > text.size() && result.starts_with(text) &&
           std::string_view(result).substr(text.size()).starts_with(FormatErrorMarker);
}

char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    // These Latin-1 letters lie 0x20 above their capitals, so U+00E9 becomes U+00C9. U+00F7 is the
    // division sign and has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0xB5) return 0x39C;
    // Must come before the pair rule below, which would turn U+0131 into U+0130.
    if (c == 0x131) return U'I';
    if (c == 0x17F) return U'S';
    // Latin Extended-A pairs its letters upper then lower, with the run from U+0139 to U+0148 and the one
    // from U+0179 to U+017E shifted by one.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 1) ? c - 1 : c;
    // In these runs the capitals have odd values: U+013A becomes U+0139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    // Final sigma shares its capital with U+03C3; subtracting 0x20 would give U+03A2, which is
    // unassigned.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    // This row lies 0x50 above its capitals: U+0451 becomes U+0401.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    // U+0482 to U+0489 are a sign and combining marks, not letters, so they are left alone.
    if (c >= 0x460 && c <= 0x4FF && !(c >= 0x482 && c <= 0x489)) {
        // The Cyrillic supplement pairs upper then lower too, with the run after U+04C0 shifted by one.
        if (c == 0x4CF) return 0x4C0;
        if (c >= 0x4C1 && c <= 0x4CE) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    return c;
}

// Decodes one UTF-8 sequence at text[i]; malformed bytes are passed on one at a time.
std::size_t Decode(std::string_view text, std::size_t i, char32_t& out) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const std::size_t length = lead < 0x80            ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // A stray continuation byte, or a sequence cut off by the end of the text, uses up one byte,
    // so the caller's loop still moves on.
    if (length == 0 || i + length > text.size()) {
        // Larger than four bytes can encode, so it cannot be mistaken for a decoded character.
        out = 0xFFFFFFFF;
        return 1;
    }
    // Keeps the payload bits of the lead byte. For D0 B0 that is 0x10; shifted left by 6 and
    // joined with 0x30 from the second byte, it gives U+0430.
    char32_t value = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            out = 0xFFFFFFFF;
            return 1;
        }
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    out = value;
    return length;
}

// Reverses Decode, choosing the shortest form for the value: U+0410 becomes D0 90.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string LocalizedTextFormatter::FormatText(int textId, const std::string& text, const Engine::FormatArg& value) {
    std::string result = Engine::FormatArgs(text, std::span<const Engine::FormatArg>(&value, 1));
    if (!IsFormatFailure(text, result)) return result;
    Engine::Debug::LogError("Localized text {0} cannot be formatted and is shown as written: '{1}'", textId, text);
    return text;
}

std::string LocalizedTextFormatter::BreakLines(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += "\n\r";
            // Steps over the n as well. A backslash at the very end or before another character is
            // copied as it stands.
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string LocalizedTextFormatter::ToUpperInvariant(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        const std::size_t length = Decode(text, i, c);
        if (c == 0xFFFFFFFF)
            result += text[i];
        else
            Encode(UpperOf(c), result);
        i += length;
    }
    return result;
}

}  // namespace App
