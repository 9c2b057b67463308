#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace Engine {

// {0}-style positional formatting. Placeholder: plain fmt; numeric custom specifiers ("{0:00}", "{0:D2}",
// "{0:N0}") are handled by the text formatter.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return std::string(format);
    } else {
        return fmt::format(fmt::runtime(format), args...);
    }
}

}  // namespace Engine
