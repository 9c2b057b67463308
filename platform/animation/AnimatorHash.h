#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// The one string hash of the animation system: parameter names, state full paths, short names and tags
// all go through it, so that a hash computed by game code matches the controller's.
constexpr int AnimatorStringToHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;  // 32-bit FNV-1a
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace Engine
