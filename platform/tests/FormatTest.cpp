/*
 * Pins down the text Format produces for placeholders, value kinds, custom and standard number
 * formats, and malformed patterns. The valid cases are rows of expected and actual text handed to
 * ExpectAll; the Format calls run while the table is being built, before the first comparison.
 * Malformed patterns are expected to come back as text with a marker, not as an exception.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/Format.h"

namespace Engine {
namespace {

struct Case {
    std::string expected;
    std::string actual;
};

// The rows of a table share one EXPECT line, so the row number, counted from zero, is what tells a
// failing case apart.
void ExpectAll(std::initializer_list<Case> cases) {
    int row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << "row " << row;
        ++row;
    }
}

// With arguments present, doubled braces collapse to one: "{{{0}}}" reads as an escaped brace, the
// placeholder and another escaped brace, giving "{5}". A positive width pads on the left and a
// negative one on the right, so 7 at width 3 becomes "  7" or "7  ".
TEST(FormatPlaceholders, PositionalRepeatedAndEscaped) {
    ExpectAll({
        {"a b", Format("{0} {1}", "a", "b")},
        {"b a b", Format("{1} {0} {1}", "a", "b")},
        {"{0} is 5", Format("{{0}} is {0}", 5)},
        {"{5}", Format("{{{0}}}", 5)},
        {"x}y", Format("x}}y", 1)},
        {"unused arguments are fine", Format("unused arguments are fine", 1, 2)},
        {"[  7][7  ]", Format("[{0,3}][{0,-3}]", 7)},
        // Without arguments nothing is a placeholder: braces in log texts stay.
        {"{\"json\": {0}}", Format("{\"json\": {0}}")},
    });
}

// Eight-bit integers must print as numbers although they are character types in C++, while a plain
// char stays a letter. An enum prints its underlying value, so Green gives 1, and a null text
// prints as nothing.
TEST(FormatPlaceholders, ValueKinds) {
    enum class Color { Red, Green };
    const char* nullText = nullptr;
    ExpectAll({
        {"True False", Format("{0} {1}", true, false)},
        {"-42 42", Format("{0} {1}", -42, 42u)},
        {"-9223372036854775808", Format("{0}", std::numeric_limits<long long>::min())},
        {"18446744073709551615", Format("{0}", std::numeric_limits<unsigned long long>::max())},
        {"0.1 0.1", Format("{0} {1}", 0.1f, 0.1)},  // each at its own precision
        {"2 1.5", Format("{0} {1}", 2.0f, 1.5)},
        {"NaN Infinity -Infinity", Format("{0} {1} {2}", std::numeric_limits<float>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<float>::infinity())},
        {"c text view", Format("{0} {1} {2}", 'c', std::string("text"), std::string_view("view"))},
        {"[]", Format("[{0}]", nullText)},
        {"1", Format("{0}", Color::Green)},
        {"200 -3", Format("{0} {1}", std::uint8_t(200), std::int8_t(-3))},
        {"text", Format("{0:00}", "text")},  // numeric formats leave strings alone
        {"True", Format("{0:N2}", true)},
    });
}

// A 0 forces a digit and a # shows one where there is something to show, so 0.5 under "#.##" is
// ".5". Scaling happens before rounding: 1499 under "0,.0k" becomes 1.499 and then "1.5k". The
// sign is settled after rounding, which is why -0.4 gives "00".
TEST(FormatNumbers, CustomPatterns) {
    ExpectAll({
        {"07", Format("{0:00}", 7)},
        {"07", Format("{0:00}", 7.4f)},
        {"08", Format("{0:00}", 7.5f)},  // halves away from zero
        {"123", Format("{0:00}", 123)},
        {"-08", Format("{0:00}", -7.5f)},
        {"00", Format("{0:00}", -0.4f)},  // no minus on a zero
        {"3", Format("{0:0}", 2.5)},
        {"-3", Format("{0:0}", -2.5)},
        {"2.3", Format("{0:0.0}", 2.25f)},
        {"2.68", Format("{0:0.00}", 2.675)},  // the digits shown, not the binary value, are rounded
        {"0.13", Format("{0:0.00}", 0.125f)},
        {"10.0", Format("{0:0.0}", 9.96f)},
        {"5.00", Format("{0:0.00}", 5)},
        {"1,234,567", Format("{0:#,##0}", 1234567)},
        {"0", Format("{0:#,##0}", 0)},
        {".5", Format("{0:#.##}", 0.5)},
        {"1", Format("{0:0.##}", 1.0)},
        {"1.25", Format("{0:0.##}", 1.25)},
        {"12.50", Format("{0:.00}", 12.5)},
        {"45%", Format("{0:0%}", 0.45)},
        {"1.5k", Format("{0:0,.0k}", 1499.0)},
        {"2", Format("{0:0,}", 1500)},  // a comma before the point scales by a thousand
        {"lvl 05", Format("{0:'lvl' 00}", 5)},
        {"#5", Format("{0:\\#0}", 5)},
        {"07:05", Format("{0:00}:{1:00}", 7, 5)},
        {"3:07", Format("{0:0}:{1:00}", 3, 7)},
    });
}

// The D width counts digits without the sign, so -7 under D3 is "-007". Rounding may carry into a
// new group, as 999.5 does under N0 to become "1,000". The 1e20 row lies beyond 64-bit integers,
// so the digits cannot come from a cast to one.
TEST(FormatNumbers, StandardFormats) {
    ExpectAll({
        {"07", Format("{0:D2}", 7)},
        {"-007", Format("{0:D3}", -7)},
        {"12345", Format("{0:D2}", 12345)},
        {"7", Format("{0:d}", 7)},
        {"1,234,567", Format("{0:N0}", 1234567)},
        {"-1,235", Format("{0:N0}", -1234.5)},
        {"999", Format("{0:N0}", 999)},
        {"1,000", Format("{0:N0}", 999.5f)},
        {"1,234.57", Format("{0:N}", 1234.567)},
        {"1,234.50", Format("{0:N2}", 1234.5f)},
        {"0.00", Format("{0:N2}", -0.001)},
        {"2.3", Format("{0:F1}", 2.25)},
        {"1234.50", Format("{0:F2}", 1234.5)},
        {"3.00", Format("{0:F}", 3)},
        {"0.0001000", Format("{0:F7}", 0.0001f)},
        {"50%", Format("{0:P0}", 0.5f)},
        {"12.35%", Format("{0:P}", 0.12345)},
        {"100000000000000000000", Format("{0:F0}", 1e20)},
        {"NaN", Format("{0:N0}", std::numeric_limits<double>::quiet_NaN())},
    });
}

TEST(FormatErrors, ReturnThePatternWithAMarker) {
    struct ErrorCase {
        std::string result;
        std::string pattern;
    };
    const ErrorCase cases[] = {
        {Format("Hi {1}", "a"), "Hi {1}"},
        {Format("Hi {0", "a"), "Hi {0"},
        {Format("Hi {0{1}}", "a"), "Hi {0{1}}"},
        {Format("Hi } there", "a"), "Hi } there"},
        {Format("Hi {x}", "a"), "Hi {x}"},
        {Format("Hi {-1}", "a"), "Hi {-1}"},
        {Format("Hi {}", "a"), "Hi {}"},
        {Format("Hi {0:D2}", 2.5), "Hi {0:D2}"},
        {Format("Hi {0:X2}", 2), "Hi {0:X2}"},
        {Format("Hi {0:F1000}", 2.0), "Hi {0:F1000}"},
        {Format("Hi {0:'0}", 2.0), "Hi {0:'0}"},
        {Format("Hi {0,x}", 2), "Hi {0,x}"},
        {Format("Hi {99999999999}", 2), "Hi {99999999999}"},
    };
    for (const auto& c : cases) {
        // Searching backwards from position 0 can match at the start alone, so this is a
        // starts-with test: the pattern must come back unchanged, followed by the marker.
        EXPECT_EQ(c.result.rfind(c.pattern + " [format error: ", 0), 0u) << c.result;
        EXPECT_EQ(c.result.back(), ']') << c.result;
    }
    // Indexes count from zero, so "{2}" asks for a third argument when two were given.
    EXPECT_EQ(Format("{2}", 1, 2), "{2} [format error: argument 2 missing (2 given)]");
}

}  // namespace
}  // namespace Engine
