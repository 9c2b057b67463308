#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/rendering/Texture2D.h"

// Whether a screenshot of one of the game's screens (the consent screen, a loading screen, the menu) shows
// anything: in a blank or one-colour frame the most frequent colour (in steps of 1/32 per channel) covers all
// but three thousandths of the picture, while a loading screen's bar and caption alone cover a hundredth.
// Empty when it shows something, otherwise the reason; `report` receives the colour found and its share. Kept
// apart from JudgeScreenshot, which judges a view of the city.
inline std::string JudgeScreenVariety(const Engine::Texture2D& image, std::string* report = nullptr) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (const glm::vec4& c : image.GetPixels())
        ++counts[{static_cast<int>(c.x * 31.0f + 0.5f), static_cast<int>(c.y * 31.0f + 0.5f),
                  static_cast<int>(c.z * 31.0f + 0.5f)}];
    if (counts.empty()) return "the picture is empty";
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const float share = static_cast<float>(most->second) / static_cast<float>(image.Width() * image.Height());
    const auto [r, g, b] = most->first;
    char line[160];
    std::snprintf(line, sizeof line, "most frequent colour (%.2f %.2f %.2f) covers %.1f%%, %zu colours", r / 31.0f,
                  g / 31.0f, b / 31.0f, share * 100.0f, counts.size());
    if (report) *report = line;
    if (share > 0.997f) return "the picture is one colour";
    return "";
}
