#include "platform/desktop/tools/ScreenshotJudge.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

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

// Colour without its brightness, so that lit and shaded faces of one thing compare equal.
glm::vec3 Hue(glm::vec4 c) {
    const float sum = c.x + c.y + c.z;
    return sum > 1e-3f ? glm::vec3(c) / sum : glm::vec3(1.0f / 3.0f);
}

float Brightness(glm::vec4 c) { return c.x + c.y + c.z; }

bool SameHue(glm::vec4 a, glm::vec4 b) {
    const glm::vec3 d = glm::abs(Hue(a) - Hue(b));
    return d.x <= 0.04f && d.y <= 0.04f && d.z <= 0.04f;
}

// The player's silhouette: pixels of the hue that dominates a narrow strip down the centre, joined to that
// strip, within the centre band. Rows are counted from the top.
struct Figure {
    std::vector<std::vector<bool>> inside;  // [row][x]
    int area = 0;
    int top = 0, bottom = -1, left = 0, right = -1;
};

Figure FindFigure(const Engine::Texture2D& image, Band centre, glm::vec4 sky, glm::vec4 ground) {
    const int w = image.Width(), h = image.Height();
    const auto pixel = [&](int x, int row) { return image.GetPixel(x, h - 1 - row); };
    const auto other = [&](glm::vec4 c) { return !Near(c, sky) && !SameHue(c, ground) && Brightness(c) > 0.15f; };
    const Band strip{centre.top, centre.bottom, 0.49f, 0.51f};
    std::map<std::tuple<int, int>, int> hues;
    ForEachPixel(image, strip, [&](glm::vec4 c) {
        if (other(c)) ++hues[{static_cast<int>(Hue(c).x * 50.0f), static_cast<int>(Hue(c).y * 50.0f)}];
    });
    Figure figure;
    figure.inside.assign(static_cast<std::size_t>(h), std::vector<bool>(static_cast<std::size_t>(w), false));
    if (hues.empty()) return figure;
    const auto best = std::max_element(hues.begin(), hues.end(), [](auto& a, auto& b) { return a.second < b.second; });
    const auto [hx, hy] = best->first;

    const int rowLo = static_cast<int>(centre.top * h), rowHi = static_cast<int>(centre.bottom * h);
    const int xLo = static_cast<int>(centre.left * w), xHi = static_cast<int>(centre.right * w);
    const auto member = [&](int x, int row) {
        if (x < xLo || x >= xHi || row < rowLo || row >= rowHi) return false;
        const glm::vec4 c = pixel(x, row);
        return other(c) && static_cast<int>(Hue(c).x * 50.0f) == hx && static_cast<int>(Hue(c).y * 50.0f) == hy;
    };
    std::vector<std::pair<int, int>> open;
    for (int row = rowLo; row < rowHi; ++row)
        for (int x = static_cast<int>(strip.left * w); x < static_cast<int>(strip.right * w); ++x)
            if (member(x, row)) open.emplace_back(x, row);
    figure.top = h;
    figure.left = w;
    while (!open.empty()) {
        const auto [x, row] = open.back();
        open.pop_back();
        std::vector<bool>& line = figure.inside[static_cast<std::size_t>(row)];
        if (line[static_cast<std::size_t>(x)]) continue;
        line[static_cast<std::size_t>(x)] = true;
        ++figure.area;
        figure.top = std::min(figure.top, row);
        figure.bottom = std::max(figure.bottom, row);
        figure.left = std::min(figure.left, x);
        figure.right = std::max(figure.right, x);
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            if (member(x + dx, row + dy) && !figure.inside[static_cast<std::size_t>(row + dy)][static_cast<std::size_t>(x + dx)])
                open.emplace_back(x + dx, row + dy);
    }
    return figure;
}

double Cross(glm::dvec2 o, glm::dvec2 a, glm::dvec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The figure's area over the area of its convex hull (of the pixels' corners): 1 for a convex blob.
double Solidity(const Figure& figure) {
    std::vector<glm::dvec2> corners;
    for (int row = figure.top; row <= figure.bottom; ++row) {
        const auto& line = figure.inside[static_cast<std::size_t>(row)];
        const auto first = std::find(line.begin(), line.end(), true);
        if (first == line.end()) continue;
        const double l = static_cast<double>(first - line.begin());
        const double r = static_cast<double>(line.rend() - std::find(line.rbegin(), line.rend(), true));
        corners.insert(corners.end(), {{l, row}, {l, row + 1.0}, {r, row}, {r, row + 1.0}});
    }
    std::sort(corners.begin(), corners.end(), [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain.
    std::vector<glm::dvec2> hull(2 * corners.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    for (std::size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    double area = 0.0;
    for (std::size_t i = 0; i + 1 < k; ++i) area += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
    area = std::abs(area) / 2.0;
    return area > 0.0 ? figure.area / area : 1.0;
}

// The share of ground pixels around the figure's feet (beside and just below them) darker than the ground
// elsewhere.
float ShadowAtFeet(const Engine::Texture2D& image, const Figure& figure, glm::vec4 ground) {
    const int w = image.Width(), h = image.Height();
    const int height = figure.bottom - figure.top + 1, width = figure.right - figure.left + 1;
    int dark = 0, all = 0;
    for (int row = figure.bottom - height / 6; row <= std::min(h - 1, figure.bottom + height / 12); ++row)
        for (int x = std::max(0, figure.left - width / 2); x <= std::min(w - 1, figure.right + width / 2); ++x) {
            if (figure.inside[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)]) continue;
            const glm::vec4 c = image.GetPixel(x, h - 1 - row);
            if (!SameHue(c, ground)) continue;
            ++all;
            if (Brightness(c) < 0.8f * Brightness(ground)) ++dark;
        }
    return all ? static_cast<float>(dark) / static_cast<float>(all) : 0.0f;
}

}  // namespace

std::string JudgeScreenshot(const Engine::Texture2D& image, std::string* report, bool openView) {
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
    if (openView && (skyShare <= 0.5f || groundShare <= 0.5f)) {  // each must hold the majority of its band
        std::snprintf(line, sizeof line, "sky covers %.0f%% of the top band, ground %.0f%% of the bottom band",
                      skyShare * 100, groundShare * 100);
        return line;
    }
    const Figure figure = FindFigure(image, centre, sky, ground);
    if (figure.area < 0.002f * static_cast<float>(image.Width() * image.Height()))
        return "no figure near the centre";
    const double solidity = Solidity(figure);
    const float shadow = ShadowAtFeet(image, figure, ground);
    std::snprintf(line, sizeof line, "; figure of %d pixels, %.2f of its hull; %.0f%% dark ground at its feet",
                  figure.area, solidity, shadow * 100);
    if (report) *report += line;
    if (solidity > 0.85) return "the figure is a single blob; no limbs apart";
    if (shadow < 0.05f) return "no shadow on the ground at the figure's feet";
    return "";
}

namespace {

bool White(glm::vec4 c) { return c.x > 0.85f && c.y > 0.85f && c.z > 0.85f; }

struct CrossArms {
    int pixels[4] = {};  // left, right, above, below the centre
    glm::vec2 centre{0.0f};
};

// The white pixels of each arm of a cross around the image centre: within a few pixels of the centre lines,
// 3 to 16 pixels out from the centre.
CrossArms FindCross(const Engine::Texture2D& image) {
    constexpr int Near = 3, From = 3, To = 16;
    const int w = image.Width(), h = image.Height(), cx = w / 2, cy = h / 2;
    CrossArms arms;
    glm::vec2 sum{0.0f};
    int all = 0;
    for (int row = cy - To; row <= cy + To; ++row)
        for (int x = cx - To; x <= cx + To; ++x) {
            if (!White(image.GetPixel(x, h - 1 - row))) continue;
            const int dx = x - cx, dy = row - cy;
            int arm = -1;
            if (std::abs(dy) <= Near && std::abs(dx) >= From) arm = dx < 0 ? 0 : 1;
            if (std::abs(dx) <= Near && std::abs(dy) >= From) arm = dy < 0 ? 2 : 3;
            if (arm < 0) continue;
            ++arms.pixels[arm];
            sum += glm::vec2(static_cast<float>(dx), static_cast<float>(dy));
            ++all;
        }
    if (all) arms.centre = sum / static_cast<float>(all);
    return arms;
}

// The pixels of the gun's colour held by the figure: patches of that colour (joined side by side) within an
// arm's reach of the figure's outline. A patch larger than a quarter of the figure is something behind the
// player, such as a wall of a like colour, not a thing in its hands.
int HeldGunPixels(const Engine::Texture2D& image, const Figure& figure, glm::vec4 gun) {
    const int w = image.Width(), h = image.Height();
    const int reach = (figure.bottom - figure.top + 1) / 4;
    const int rowLo = std::max(0, figure.top - reach), rowHi = std::min(h - 1, figure.bottom);
    const int xLo = std::max(0, figure.left - reach), xHi = std::min(w - 1, figure.right + reach);
    const auto inFigure = [&](int x, int row) {
        return row >= 0 && row < h && x >= 0 && x < w &&
               figure.inside[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
    };
    const auto gunColoured = [&](int x, int row) {
        if (x < xLo || x > xHi || row < rowLo || row > rowHi || inFigure(x, row)) return false;
        const glm::vec4 c = image.GetPixel(x, h - 1 - row);
        return Brightness(c) > 0.1f && SameHue(c, gun);
    };
    constexpr std::pair<int, int> sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<std::vector<bool>> seen(static_cast<std::size_t>(h), std::vector<bool>(static_cast<std::size_t>(w)));
    int held = 0;
    for (int row = rowLo; row <= rowHi; ++row)
        for (int x = xLo; x <= xHi; ++x) {
            if (seen[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] || !gunColoured(x, row)) continue;
            int size = 0;
            std::vector<std::pair<int, int>> open{{x, row}};
            seen[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] = true;
            while (!open.empty()) {
                const auto [px, prow] = open.back();
                open.pop_back();
                ++size;
                for (const auto& [dx, dy] : sides) {
                    const int nx = px + dx, nrow = prow + dy;
                    if (!gunColoured(nx, nrow) || seen[static_cast<std::size_t>(nrow)][static_cast<std::size_t>(nx)]) continue;
                    seen[static_cast<std::size_t>(nrow)][static_cast<std::size_t>(nx)] = true;
                    open.emplace_back(nx, nrow);
                }
            }
            if (size * 4 <= figure.area) held += size;
        }
    return held;
}

}  // namespace

std::string JudgeHeldGunScreenshot(const Engine::Texture2D& image, glm::vec3 gunColour, std::string* report) {
    const CrossArms cross = FindCross(image);
    char line[240];
    std::snprintf(line, sizeof line, "crosshair arms of %d, %d, %d, %d white pixels around (%+.1f, %+.1f) from the centre",
                  cross.pixels[0], cross.pixels[1], cross.pixels[2], cross.pixels[3], cross.centre.x, cross.centre.y);
    if (report) *report = line;
    constexpr int ArmPixels = 6;
    for (int arm : cross.pixels)
        if (arm < ArmPixels) return "no crosshair drawn at the centre of the screen";
    if (glm::length(cross.centre) > 1.5f) return "the crosshair is off the centre of the screen";

    const glm::vec4 sky = DominantColour(image, {0.0f, 0.12f, 0.0f, 1.0f});
    const glm::vec4 ground = DominantColour(image, {0.88f, 1.0f, 0.0f, 1.0f});
    const Figure figure = FindFigure(image, {0.3f, 0.75f, 0.38f, 0.62f}, sky, ground);
    if (figure.area < 0.002f * static_cast<float>(image.Width() * image.Height())) return "no figure near the centre";
    const int gunPixels = HeldGunPixels(image, figure, glm::vec4(gunColour, 1.0f));
    std::snprintf(line, sizeof line, "; figure of %d pixels, %d pixels of the gun's colour held by it", figure.area,
                  gunPixels);
    if (report) *report += line;
    constexpr int GunPixels = 100;
    if (gunPixels < GunPixels) return "no gun in the player's hands";
    return "";
}

namespace {

// The sky over the top band and the ground under the bottom band, said in the report; false when they are one
// colour (no ground in view).
bool SkyAndGround(const Engine::Texture2D& image, glm::vec4& sky, glm::vec4& ground, std::string* report) {
    sky = DominantColour(image, {0.0f, 0.12f, 0.0f, 1.0f});
    ground = DominantColour(image, {0.88f, 1.0f, 0.0f, 1.0f});
    char line[200];
    std::snprintf(line, sizeof line, "sky (%.2f %.2f %.2f), ground (%.2f %.2f %.2f)", sky.x, sky.y, sky.z, ground.x,
                  ground.y, ground.z);
    if (report) *report = line;
    return !Near(sky, ground);
}

// A separate patch (4-connected) of pixels: how many, and the size of the box round them.
struct Patch {
    int area = 0;
    int left = 0;
    int width = 0;
    int height = 0;
};

// The patches of pixels that pass `member` within the band.
template <class Member>
std::vector<Patch> Patches(const Engine::Texture2D& image, Band band, Member&& member) {
    const int w = image.Width(), h = image.Height();
    const int rowLo = static_cast<int>(band.top * h), rowHi = static_cast<int>(band.bottom * h);
    const int xLo = static_cast<int>(band.left * w), xHi = static_cast<int>(band.right * w);
    const auto at = [&](int x, int row) { return static_cast<std::size_t>((row - rowLo) * (xHi - xLo) + (x - xLo)); };
    std::vector<bool> seen(static_cast<std::size_t>((rowHi - rowLo) * (xHi - xLo)), false);
    const auto inside = [&](int x, int row) {
        return x >= xLo && x < xHi && row >= rowLo && row < rowHi && !seen[at(x, row)] &&
               member(image.GetPixel(x, h - 1 - row));
    };
    std::vector<Patch> patches;
    for (int row = rowLo; row < rowHi; ++row)
        for (int x = xLo; x < xHi; ++x) {
            if (!inside(x, row)) continue;
            int area = 0, left = x, right = x, top = row, bottom = row;
            std::vector<std::pair<int, int>> open{{x, row}};
            seen[at(x, row)] = true;
            while (!open.empty()) {
                const auto [px, prow] = open.back();
                open.pop_back();
                ++area;
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, prow);
                bottom = std::max(bottom, prow);
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                    if (inside(px + dx, prow + dy)) {
                        seen[at(px + dx, prow + dy)] = true;
                        open.emplace_back(px + dx, prow + dy);
                    }
            }
            patches.push_back({area, left, right - left + 1, bottom - top + 1});
        }
    return patches;
}

// Pixels of any shade of one of the paints, neither too dark to tell nor of the ground's hue (nor, with a sky
// given, of the sky's, which shows between the buildings where a view looks along a street).
auto PaintOf(const std::vector<glm::vec3>& paints, glm::vec4 ground, std::optional<glm::vec4> sky = std::nullopt) {
    return [&paints, ground, sky](glm::vec4 c) {
        if (Brightness(c) < 0.15f || SameHue(c, ground) || (sky && SameHue(c, *sky))) return false;
        return std::ranges::any_of(paints, [c](glm::vec3 paint) { return SameHue(c, glm::vec4(paint, 1.0f)); });
    };
}

}  // namespace

std::string JudgeTrafficScreenshot(const Engine::Texture2D& image, const std::vector<glm::vec3>& carColours,
                                   std::string* report) {
    glm::vec4 sky, ground;
    if (!SkyAndGround(image, sky, ground, report)) return "top and bottom show the same colour; no ground in view";
    // A car 60 m off is some 30 by 15 pixels in a 1280 by 720 frame.
    const int carArea = std::max(12, image.Width() * image.Height() / 2000);
    int cars = 0;
    for (const Patch& patch : Patches(image, {0.4f, 0.85f, 0.2f, 0.8f}, PaintOf(carColours, ground)))
        cars += patch.area >= carArea ? 1 : 0;
    char line[120];
    std::snprintf(line, sizeof line, "; %d patches of car paint of %d pixels or more", cars, carArea);
    if (report) *report += line;
    if (cars < 2) return "fewer than two cars in view on the road ahead";
    return "";
}

std::string JudgePedestrianScreenshot(const Engine::Texture2D& image, const std::vector<glm::vec3>& peopleColours,
                                      std::string* report) {
    glm::vec4 sky, ground;
    if (!SkyAndGround(image, sky, ground, report)) return "top and bottom show the same colour; no ground in view";
    // Below the horizon, across the whole width: people walk the pavements and the paths at the sides too.
    const Band streets{0.4f, 0.95f, 0.0f, 1.0f};
    // A person 60 m off is some 6 by 18 pixels in a 1280 by 720 frame.
    const int personArea = std::max(6, image.Width() * image.Height() / 16000);
    const int personHeight = std::max(4, image.Height() / 50);
    // A person stands taller than wide, which tells him from the signs and the cars his clothes' hues share; a
    // patch cut by the frame's side may be anything, and whatever covers the centre column is the player.
    const auto standing = [&](const Patch& patch) {
        const bool besideThePlayer = patch.left > image.Width() / 2 || patch.left + patch.width <= image.Width() / 2;
        return patch.area >= personArea && patch.height > patch.width && patch.height >= personHeight &&
               patch.left > 0 && patch.left + patch.width < image.Width() && besideThePlayer;
    };
    int people = 0;
    for (const Patch& patch : Patches(image, streets, PaintOf(peopleColours, ground, sky)))
        people += standing(patch) ? 1 : 0;
    char line[120];
    std::snprintf(line, sizeof line, "; %d people of %d pixels or more", people, personArea);
    if (report) *report += line;
    if (people < 1) return "nobody in view";
    return "";
}

std::string JudgeDrivingScreenshot(const Engine::Texture2D& image, std::string* report) {
    glm::vec4 sky, ground;
    if (!SkyAndGround(image, sky, ground, report)) return "top and bottom show the same colour; no ground in view";
    char line[200];
    const Figure figure = FindFigure(image, {0.3f, 0.85f, 0.3f, 0.7f}, sky, ground);
    const int width = figure.right - figure.left + 1;
    std::snprintf(line, sizeof line, "; figure of %d pixels, %d wide", figure.area, width);
    if (report) *report += line;
    if (figure.area < 0.02f * static_cast<float>(image.Width() * image.Height())) return "no car near the centre";
    // A player on foot seen by the follow camera is a few hundredths of the width; a car from behind is wide.
    if (static_cast<float>(width) < 0.12f * static_cast<float>(image.Width()))
        return "the figure at the centre is too narrow for a car seen from behind";
    return "";
}
