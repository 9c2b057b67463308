/*
 * Both tests look only at length, so a blank space counts as a value.
 */
#pragma once

#include <string_view>

namespace App {

class StringExtensions {
public:
    static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
    static bool HasValue(std::string_view s) { return !IsNullOrEmpty(s); }
};

}  // namespace App
