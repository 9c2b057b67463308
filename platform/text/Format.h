#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <fmt/core.h>

namespace Engine {

// One formatted argument, reduced to the few kinds the formatter knows.
using FormatArg = std::variant<bool, long long, unsigned long long, float, double, std::string>;

template <class T>
FormatArg MakeFormatArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return static_cast<long long>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<unsigned long long>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return value;
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<const T&, std::string_view>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", value);
    } else if constexpr (std::is_enum_v<T>) {
        return MakeFormatArg(static_cast<std::underlying_type_t<T>>(value));
    } else {
        static_assert(fmt::is_formattable<T>::value, "Format: the argument type cannot be formatted");
    }
}

// Formats a pattern with {index} or {index:format} placeholders; FormatArgs does the work for Format.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

// {0}-style positional formatting of the game's texts.
//
// - Placeholders name an argument by index, in any order and any number of times: "{1} of {0}, {1}".
//   "{{" and "}}" are literal braces.
// - Strings as they are; bool as "True"/"False"; integers in decimal; floats and doubles in their shortest
//   form that reads back the same ("0.1", "2", "1e+20"), "NaN", "Infinity" and "-Infinity"; other types
//   through fmt (an enum without a formatter as its number).
// - Numeric formats (culture-invariant: ',' groups thousands, '.' is the decimal point):
//     D[n]  integers only, at least n digits: "{0:D2}" 7 -> "07"
//     F[n]  n decimals (default 2): "{0:F1}" 2.25 -> "2.3"
//     N[n]  thousands groups and n decimals (default 2): "{0:N0}" 1234567 -> "1,234,567"
//     P[n]  times 100 with a percent sign and n decimals (default 2): "{0:P0}" 0.5 -> "50%"
//     custom patterns of '0' (digit or zero), '#' (digit if any), '.', ',' between digit places (groups),
//     '%' (times 100) and other characters copied as they stand: "{0:00}" 7.4 -> "07", "{0:0.0}", "{0:#,##0}".
//   Rounding is half away from zero on the value's shortest decimal form, so 2.5 -> "3" and 2.675 -> "2.68",
//   matching the platform the texts were written for. A value that rounds to zero has no minus sign.
//   Formats on strings and bools are ignored.
// - A bad pattern (unclosed or stray brace, bad index, a numeric format the value cannot take) or a
//   missing argument never throws: the result is the pattern as given followed by a marker
//   " [format error: <reason>]".
// - With no arguments the text is returned as it stands, so messages without placeholders can hold braces.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return std::string(format);
    } else {
        const FormatArg values[] = {MakeFormatArg(args)...};
        return FormatArgs(format, values);
    }
}

}  // namespace Engine
