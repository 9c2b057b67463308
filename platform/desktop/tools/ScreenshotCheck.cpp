// Checks that a screenshot of the game shows a scene: a sky colour over the top band, a different ground
// colour over the bottom band, and something of neither colour near the centre (the player). Exit code 0
// when it does; otherwise 1 with the reason.
#include <cstdio>
#include <map>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/rendering/ImageConversion.h"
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

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    std::shared_ptr<Engine::Texture2D> image;
    try {
        image = Engine::ImageConversion::LoadImageFile(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAIL: %s\n", e.what());
        return 1;
    }
    const Band top{0.0f, 0.12f, 0.0f, 1.0f};
    const Band bottom{0.88f, 1.0f, 0.0f, 1.0f};
    const Band centre{0.3f, 0.75f, 0.38f, 0.62f};
    const glm::vec4 sky = DominantColour(*image, top);
    const glm::vec4 ground = DominantColour(*image, bottom);
    std::printf("sky (%.2f %.2f %.2f), ground (%.2f %.2f %.2f)\n", sky.x, sky.y, sky.z, ground.x, ground.y, ground.z);
    if (Near(sky, ground)) {
        std::fprintf(stderr, "FAIL: top and bottom show the same colour; no ground in view\n");
        return 1;
    }
    const float skyShare = ShareNear(*image, top, sky);
    const float groundShare = ShareNear(*image, bottom, ground);
    if (skyShare < 0.5f || groundShare < 0.5f) {
        std::fprintf(stderr, "FAIL: sky covers %.0f%% of the top band, ground %.0f%% of the bottom band\n",
                     skyShare * 100, groundShare * 100);
        return 1;
    }
    int other = 0, all = 0;
    ForEachPixel(*image, centre, [&](glm::vec4 c) {
        ++all;
        if (!Near(c, sky) && !Near(c, ground)) ++other;
    });
    const float otherShare = static_cast<float>(other) / static_cast<float>(all);
    std::printf("centre: %.1f%% neither sky nor ground\n", otherShare * 100);
    if (otherShare < 0.01f) {
        std::fprintf(stderr, "FAIL: nothing but sky and ground near the centre\n");
        return 1;
    }
    std::printf("PASS\n");
    return 0;
}
