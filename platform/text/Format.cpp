/*
 * Expands "{index,alignment:format}" placeholders in a format string with typed arguments.
 * FormatArgs scans the text and hands each placeholder to AppendPlaceholder, which picks the
 * argument, formats it through FormatValue and pads it. Finite numbers with a format spec become a
 * Decimal, so scaling and rounding work on decimal digits and not on binary floating point. They
 * then go to FormatStandard for a letter with an optional precision, or to FormatCustom for a
 * pattern. Bad input throws a Failure, which FormatArgs turns into a note after the unexpanded
 * format string.
 */
#include "platform/text/Format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

namespace Engine {

namespace {

// A number as sign, significant decimal digits (no leading or trailing zeros; empty for zero) and the
// count of digits before the decimal point: 123.45 is {"12345", 3}, 0.05 is {"5", -1}.
struct Decimal {
    bool negative = false;
    std::string digits;
    // May exceed the number of stored digits, the missing places being zeros: 1200 is {"12", 4}.
    int integerDigits = 0;
};

// Restores the Decimal form after digits were read in or rounded. Each leading zero dropped moves
// the point, so {"0012", 3} becomes {"12", 1}. Trailing zeros go without changing the count,
// because IntegerPart and FractionPart fill missing places with '0'.
void Trim(Decimal& d) {
    std::size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.integerDigits = 0;
        return;
    }
    d.digits.erase(0, first);
    d.integerDigits -= static_cast<int>(first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal FromUnsigned(unsigned long long magnitude, bool negative) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    Decimal d{negative, std::string(buffer, end), static_cast<int>(end - buffer)};
    Trim(d);
    return d;
}

// The shortest decimal form that reads back as the same value, the digits people see.
template <class T>
Decimal FromFloating(T value) {
    char buffer[64];
    // Keeping the type T matters: a float 0.1 gives "1e-01" here, while the same value widened to
    // double would need many more digits. FormatFloating has already dealt with NaN and infinity,
    // so the text has an 'e' to split at.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    std::size_t e = text.find('e');
    Decimal d;
    d.negative = std::signbit(value);
    for (char c : text.substr(0, e)) {
        if (c != '.') d.digits += c;
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // std::from_chars doesn't accept a leading '+', so without this step "+02" would leave the
    // exponent at 0.
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Scientific form has one digit before the point, so 1.2345e+02 becomes {"12345", 3}.
    d.integerDigits = exponent + 1;
    Trim(d);
    return d;
}

// Keeps `decimals` digits after the point, rounding half away from zero.
void RoundTo(Decimal& d, int decimals) {
    // Number of stored digits that survive. It can be 0 and still round up: 0.05 to one decimal
    // drops its only digit, a 5, and becomes 0.1.
    int keep = d.integerDigits + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first significant digit lies beyond the place that decides the rounding, so the result
    // is zero: 0.005 to one decimal has keep -1.
    if (keep < 0) {
        d.digits.clear();
        d.integerDigits = 0;
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // The carry turns nines into zeros. If it runs off the front, a new leading 1 adds an
        // integer digit: 9.99 to one decimal goes from "99" to "00" to "100", and Trim leaves
        // {"1", 2}, which is 10.
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.integerDigits;
        }
    }
    Trim(d);
}

std::string IntegerPart(const Decimal& d) {
    if (d.integerDigits <= 0) return {};
    std::string result = d.digits.substr(0, std::min(d.digits.size(), static_cast<std::size_t>(d.integerDigits)));
    result.resize(static_cast<std::size_t>(d.integerDigits), '0');
    return result;
}

std::string FractionPart(const Decimal& d, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        int position = d.integerDigits + i;
        // Negative positions are the zeros between the point and the first stored digit: {"5", -1}
        // with a count of 2 gives "05".
        bool inside = position >= 0 && position < static_cast<int>(d.digits.size());
        result += inside ? d.digits[static_cast<std::size_t>(position)] : '0';
    }
    return result;
}

std::string Grouped(const std::string& integer) {
    std::string result;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        result += integer[i];
        // Commas depend on how many digits are still to come, so groups line up from the right:
        // "1234567" becomes "1,234,567".
        std::size_t fromRight = integer.size() - 1 - i;
        if (fromRight > 0 && fromRight % 3 == 0) result += ',';
    }
    return result;
}

std::string Signed(const Decimal& d, std::string body) {
    // Needs the Decimal after rounding: -0.001 at two decimals has no digits left and prints
    // "0.00" without a minus.
    return d.negative && !d.digits.empty() ? "-" + body : body;
}

// Thrown by the helpers below and caught in FormatArgs, which shows the reason to the reader of
// the text.
struct Failure {
    std::string reason;
};

// F, N, P and D with their precision.
std::string FormatStandard(const Decimal& value, bool isInteger, char kind, int precision) {
    Decimal d = value;
    switch (kind) {
        case 'D': {
            if (!isInteger) throw Failure{"'D' needs an integer"};
            std::string integer = IntegerPart(d);
            // The precision is a minimum digit count that leaves out the sign: -42 with D5 gives
            // "-00042". Without a precision it is -1 and pads nothing.
            if (static_cast<int>(integer.size()) < precision) {
                integer.insert(0, static_cast<std::size_t>(precision) - integer.size(), '0');
            }
            return Signed(d, integer.empty() ? "0" : integer);
        }
        case 'P':
            // Moving the point multiplies by 100 exactly. It has to happen before rounding, so
            // that the precision applies to the percentage: 0.1234 with P1 gives "12.3%".
            d.integerDigits += 2;
            [[fallthrough]];
        case 'F':
        case 'N': {
            if (precision < 0) precision = 2;
            RoundTo(d, precision);
            std::string integer = IntegerPart(d);
            if (integer.empty()) integer = "0";
            if (kind != 'F') integer = Grouped(integer);
            std::string body = precision > 0 ? integer + "." + FractionPart(d, precision) : integer;
            return Signed(d, kind == 'P' ? body + "%" : body);
        }
        default:
            throw Failure{fmt::format("unknown numeric format '{}'", kind)};
    }
}

// A pattern of '0', '#', '.', ',', '%', quoted text and escaped characters.
std::string FormatCustom(const Decimal& value, std::string_view pattern) {
    // The first pass over the pattern only counts places and scaling, since the number must be
    // scaled and rounded before any digit is written. The second pass writes the text. Both must
    // skip quotes and escapes in the same way, or the places they count would no longer match.
    int integerPlaces = 0, firstIntegerZero = -1, fractionPlaces = 0, lastFractionZero = -1, percents = 0;
    int scaleCommas = 0;
    bool grouping = false, pointSeen = false;
    int pendingCommas = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            std::size_t close = pattern.find(c, i + 1);
            // Checking here lets the second pass rely on finding the closing quote.
            if (close == std::string_view::npos) throw Failure{"unclosed quote in numeric format"};
            i = close;
        } else if (c == '\\') {
            ++i;
        } else if (c == '0' || c == '#') {
            if (pointSeen) {
                if (c == '0') lastFractionZero = fractionPlaces;
                ++fractionPlaces;
            } else {
                // A comma means grouping only once another integer place follows it. Commas after
                // the last integer place divide by 1000 each instead, so "#,##0," shows 1234567 as
                // "1,235".
                if (pendingCommas > 0 && integerPlaces > 0) grouping = true;
                pendingCommas = 0;
                if (c == '0' && firstIntegerZero < 0) firstIntegerZero = integerPlaces;
                ++integerPlaces;
            }
        } else if (c == '.' && !pointSeen) {
            pointSeen = true;
            scaleCommas = integerPlaces > 0 ? pendingCommas : 0;
            pendingCommas = 0;
        } else if (c == ',' && !pointSeen) {
            ++pendingCommas;
        } else if (c == '%') {
            ++percents;
        }
    }
    // Without a point, the commas left over at the end of the pattern are the scaling ones.
    if (!pointSeen && integerPlaces > 0) scaleCommas = pendingCommas;

    Decimal d = value;
    d.integerDigits += 2 * percents - 3 * scaleCommas;
    RoundTo(d, fractionPlaces);
    // Every place from the first '0' on is required, even a '#': "0##" asks for three digits and
    // shows 5 as "005".
    int minInteger = firstIntegerZero < 0 ? 0 : integerPlaces - firstIntegerZero;
    std::string integer = IntegerPart(d);
    if (static_cast<int>(integer.size()) < minInteger) {
        integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
    }
    // Zeros at the end are then cut back as far as the last '0' place: 1.5 leaves "5" under "0.0#"
    // and "50" under "0.00".
    std::string fraction = FractionPart(d, fractionPlaces);
    while (static_cast<int>(fraction.size()) > lastFractionZero + 1 && fraction.back() == '0') fraction.pop_back();

    const int length = static_cast<int>(integer.size());
    std::string out;
    auto emitDigit = [&](int index) {
        out += integer[static_cast<std::size_t>(index)];
        int fromRight = length - 1 - index;
        if (grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
    };
    int integerIndex = 0, fractionIndex = 0;
    bool inFraction = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            std::size_t close = pattern.find(c, i + 1);
            out += pattern.substr(i + 1, close - i - 1);
            i = close;
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) out += pattern[++i];
        } else if ((c == '0' || c == '#') && !inFraction) {
            // Lines the integer digits up with the places from the right. It is negative for a
            // place with no digit, which prints nothing: 5 under "#00" is "05", so the '#' gets
            // -1.
            int digit = length - integerPlaces + integerIndex;
            if (integerIndex == 0) {
                // Digits beyond the places all go out at the first place, so none is lost: 1234
                // under "00" writes "12" here and then "3" and "4".
                for (int extra = 0; extra < digit; ++extra) emitDigit(extra);
            }
            if (digit >= 0) emitDigit(digit);
            ++integerIndex;
        } else if (c == '0' || c == '#') {
            if (fractionIndex < static_cast<int>(fraction.size())) {
                out += fraction[static_cast<std::size_t>(fractionIndex)];
            }
            ++fractionIndex;
        } else if (c == '.') {
            if (inFraction) continue;
            inFraction = true;
            // A pattern such as ".00" has no integer place to write the digits, so they go out
            // before the point: 12.5 gives "12.50".
            if (integerPlaces == 0) {
                for (int index = 0; index < length; ++index) emitDigit(index);
            }
            // With no fraction digits left the point goes too: 3 under "0.##" gives "3".
            if (!fraction.empty()) out += '.';
        } else if (c == ',') {
            continue;
        } else {
            out += c;
        }
    }
    // Tests the digits shown, not the value, so -0.4 under "0" prints "0". The minus goes before
    // the whole output, literal text included.
    bool nonZero = integer.find_first_not_of('0') != std::string::npos ||
                   fraction.find_first_not_of('0') != std::string::npos;
    return d.negative && nonZero ? "-" + out : out;
}

std::string FormatNumber(const Decimal& value, bool isInteger, std::string_view spec) {
    // A letter followed by nothing but digits is a standard format, as in "N2". Anything else,
    // such as "0.00", is read as a pattern.
    bool standard = !spec.empty() && std::isalpha(static_cast<unsigned char>(spec[0])) &&
                    spec.find_first_not_of("0123456789", 1) == std::string_view::npos;
    if (!standard) return FormatCustom(value, spec);
    // Allows two digits of precision at most, so 99 is the limit.
    if (spec.size() > 3) throw Failure{fmt::format("precision too large in '{}'", spec)};
    int precision = -1;
    if (spec.size() > 1) std::from_chars(spec.data() + 1, spec.data() + spec.size(), precision);
    return FormatStandard(value, isInteger, static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0]))),
                          precision);
}

template <class T>
std::string FormatFloating(T value, std::string_view spec) {
    // NaN and infinity have no decimal digits, so they must be answered before FromFloating and
    // ignore the spec.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (spec.empty()) return fmt::format("{}", value);
    return FormatNumber(FromFloating(value), false, spec);
}

std::string FormatValue(const FormatArg& arg, std::string_view spec) {
    struct Visitor {
        std::string_view spec;
        std::string operator()(bool value) const { return value ? "True" : "False"; }
        std::string operator()(long long value) const {
            if (spec.empty()) return std::to_string(value);
            // Subtracting in unsigned arithmetic also works for the smallest long long, whose
            // negation would overflow as a signed value.
            unsigned long long magnitude =
                value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
            return FormatNumber(FromUnsigned(magnitude, value < 0), true, spec);
        }
        std::string operator()(unsigned long long value) const {
            if (spec.empty()) return std::to_string(value);
            return FormatNumber(FromUnsigned(value, false), true, spec);
        }
        std::string operator()(float value) const { return FormatFloating(value, spec); }
        std::string operator()(double value) const { return FormatFloating(value, spec); }
        // Text ignores the format spec, as bool does; only alignment still applies to it.
        std::string operator()(const std::string& value) const { return value; }
    };
    return std::visit(Visitor{spec}, arg);
}

std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    // Six characters at most keep the value within int and bound the padding width. The whole text
    // must be a number, so "1 " fails.
    if (text.empty() || text.size() > 6) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads one placeholder's inside ("index[,alignment][:format]") and appends its text.
void AppendPlaceholder(std::string& out, std::string_view inside, std::span<const FormatArg> args) {
    // The colon is looked for first, so that commas in the format, as in "{0:#,##0}", aren't taken
    // for an alignment.
    std::size_t colon = inside.find(':');
    std::string_view head = inside.substr(0, colon);
    std::string_view spec = colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
    std::size_t comma = head.find(',');
    std::optional<int> index = ParseNumber(head.substr(0, comma));
    // ParseNumber accepts a minus sign, so a negative index has to be refused here, before the
    // cast to size_t below.
    if (!index || *index < 0) throw Failure{fmt::format("bad placeholder '{{{}}}'", inside)};
    int alignment = 0;
    if (comma != std::string_view::npos) {
        std::string_view alignText = head.substr(comma + 1);
        bool left = !alignText.empty() && alignText.front() == '-';
        std::optional<int> width = ParseNumber(left ? alignText.substr(1) : alignText);
        if (!width) throw Failure{fmt::format("bad alignment in '{{{}}}'", inside)};
        alignment = left ? -*width : *width;
    }
    if (static_cast<std::size_t>(*index) >= args.size()) {
        throw Failure{fmt::format("argument {} missing ({} given)", *index, args.size())};
    }
    std::string text = FormatValue(args[static_cast<std::size_t>(*index)], spec);
    // A positive alignment pads on the left and a negative one on the right: "42" becomes "   42"
    // with 5 and "42   " with -5. Longer text is never cut.
    std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    if (text.size() < width) {
        if (alignment > 0) text.insert(0, width - text.size(), ' ');
        else text.append(width - text.size(), ' ');
    }
    out += text;
}

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    try {
        for (std::size_t i = 0; i < format.size(); ++i) {
            char c = format[i];
            if (c == '{') {
                if (i + 1 < format.size() && format[i + 1] == '{') {
                    out += '{';
                    ++i;
                    continue;
                }
                std::size_t close = format.find('}', i + 1);
                std::size_t nextOpen = format.find('{', i + 1);
                // A second '{' before the closing brace counts as unclosed. The first '}' ends the
                // placeholder, so a number pattern can't hold braces, even in quotes.
                if (close == std::string_view::npos || nextOpen < close) {
                    throw Failure{fmt::format("unclosed '{{' at {}", i)};
                }
                AppendPlaceholder(out, format.substr(i + 1, close - i - 1), args);
                i = close;
            } else if (c == '}') {
                if (i + 1 < format.size() && format[i + 1] == '}') {
                    out += '}';
                    ++i;
                    continue;
                }
                throw Failure{fmt::format("stray '}}' at {}", i)};
            } else {
                out += c;
            }
        }
    } catch (const Failure& failure) {
        // Text built so far is dropped, and the caller gets the format string as it came in plus
        // the reason, not an exception.
        return std::string(format) + " [format error: " + failure.reason + "]";
    }
    return out;
}

}  // namespace Engine
