#pragma once

#include <string>
#include <string_view>

#include "platform/text/Format.h"

namespace App {

// The steps that turn a looked-up text into what a label shows, shared by the label components.
class LocalizedTextFormatter {
public:
    // Puts the value into the text's "{0}". Texts are authored data: a text the formatter cannot take
    // (a stray brace, a placeholder beyond {0}) is logged with its id and shown unformatted.
    static std::string FormatText(int textId, const std::string& text, const Engine::FormatArg& value);
    // Each backslash-n pair of the authored text becomes a line break, written LF CR.
    static std::string BreakLines(std::string_view text);
    // Upper case by culture-independent rules, on UTF-8 text (Latin, Greek and Cyrillic letters; others as
    // they stand).
    static std::string ToUpperInvariant(std::string_view text);
};

}  // namespace App
