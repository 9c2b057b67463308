#include "platform/desktop/tools/ScreenshotJudge.h"

#include <cstdio>
#include <map>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/rendering/Texture2D.h"

namespace {

constexpr float Tolerance = 0.1f;

bool Near(glm::vec4 a, glm::vec4 b) {
    const glm::vec3 d = glm::abs(glm::vec3(a) - glm::vec3(b));
    return d.x <= Tolerance && d.y <= Tolerance && d.z <= Tolerance;
}

struct Band {
    float top, bottom, left, right;  // fractions of the image, from the top-left
};

template <class F>
void ForEachPixel(const Engine::Texture2D& image, Band band, F&& f) {
    const int w = image.Width(), h = image.Height();
    for (int row = static_cast<int>(band.top * h); row < static_cast<int>(band.bottom * h); ++row)
        for (int x = static_cast<int>(band.left * w); x < static_cast<int>(band.right * w); ++x)
            f(image.GetPixel(x, h - 1 - row));
}

// The most frequent colour of the band, in steps of 1/32 per channel.
glm::vec4 DominantColour(const Engine::Texture2D& image, Band band) {
    std::map<std::tuple<int, int, int>, int> counts;
    ForEachPixel(image, band, [&](glm::vec4 c) {
        ++counts[{static_cast<int>(c.x * 31.0f + 0.5f), static_cast<int>(c.y * 31.0f + 0.5f),
                  static_cast<int>(c.z * 31.0f + 0.5f)}];
    });
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > best->second) best = it;
    const auto [r, g, b] = best->first;
    return glm::vec4(r / 31.0f, g / 31.0f, b / 31.0f, 1.0f);
}

float ShareNear(const Engine::Texture2D& image, Band band, glm::vec4 colour) {
    int near = 0, all = 0;
    ForEachPixel(image, band, [&](glm::vec4 c) {
        ++all;
        if (Near(c, colour)) ++near;
    });
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

}  // namespace

std::string JudgeScreenshot(const Engine::Texture2D& image, std::string* report) {
    const Band top{0.0f, 0.12f, 0.0f, 1.0f};
    const Band bottom{0.88f, 1.0f, 0.0f, 1.0f};
    const Band centre{0.3f, 0.75f, 0.38f, 0.62f};
    const glm::vec4 sky = DominantColour(image, top);
    const glm::vec4 ground = DominantColour(image, bottom);
    char line[200];
    std::snprintf(line, sizeof line, "sky (%.2f %.2f %.2f), ground (%.2f %.2f %.2f)", sky.x, sky.y, sky.z, ground.x,
                  ground.y, ground.z);
    if (report) *report = line;
    if (Near(sky, ground)) return "top and bottom show the same colour; no ground in view";
    const float skyShare = ShareNear(image, top, sky);
    const float groundShare = ShareNear(image, bottom, ground);
    if (skyShare <= 0.5f || groundShare <= 0.5f) {  // each must hold the majority of its band
        std::snprintf(line, sizeof line, "sky covers %.0f%% of the top band, ground %.0f%% of the bottom band",
                      skyShare * 100, groundShare * 100);
        return line;
    }
    int other = 0, all = 0;
    ForEachPixel(image, centre, [&](glm::vec4 c) {
        ++all;
        if (!Near(c, sky) && !Near(c, ground)) ++other;
    });
    if (static_cast<float>(other) < 0.01f * static_cast<float>(all)) return "nothing but sky and ground near the centre";
    return "";
}
