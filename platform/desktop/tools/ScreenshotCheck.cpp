// Checks that a screenshot of the game shows a scene (see JudgeScreenshot; with --walking, one whose view may be
// filled by what the player walks past; with --driving, the view from behind a driven car, see
// JudgeDrivingScreenshot), or with --screen that a screenshot of one of its screens shows anything
// at all (see JudgeScreenVariety), with --gun and the gun's colour that the player holds that gun under the
// crosshair (see JudgeHeldGunScreenshot), with --traffic and the cars' colours (R,G,B/R,G,B/...) that cars
// drive on the road ahead (see JudgeTrafficScreenshot), or with --pedestrians and the people's colours that
// people are about in view (see JudgePedestrianScreenshot). Exit code 0 when it does; otherwise 1 with the reason.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/tools/ScreenVarietyJudge.h"
#include "platform/desktop/tools/ScreenshotJudge.h"
#include "platform/rendering/ImageConversion.h"
#include "platform/rendering/Texture2D.h"

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 || argc == 4 ? std::string_view(argv[1]) : std::string_view();
    const bool screen = argc == 3 && mode == "--screen";
    const bool walking = argc == 3 && mode == "--walking";
    const bool driving = argc == 3 && mode == "--driving";
    glm::vec3 gunColour{0.0f};
    const bool gun = argc == 4 && mode == "--gun" &&
                     std::sscanf(argv[2], "%f,%f,%f", &gunColour.x, &gunColour.y, &gunColour.z) == 3;
    // The colours of the cars or the people looked for.
    std::vector<glm::vec3> colours;
    if (argc == 4 && (mode == "--traffic" || mode == "--pedestrians"))
        for (std::string_view rest = argv[2]; !rest.empty();) {
            const std::size_t end = std::min(rest.find('/'), rest.size());
            const std::string colour(rest.substr(0, end));
            glm::vec3 c{0.0f};
            if (std::sscanf(colour.c_str(), "%f,%f,%f", &c.x, &c.y, &c.z) != 3) {
                colours.clear();
                break;
            }
            colours.push_back(c);
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    const bool traffic = !colours.empty() && mode == "--traffic";
    const bool pedestrians = !colours.empty() && mode == "--pedestrians";
    if (argc != 2 && !screen && !walking && !driving && !gun && !traffic && !pedestrians) {
        std::fprintf(stderr,
                     "usage: %s [--screen | --walking | --driving | --gun R,G,B | --traffic R,G,B[/R,G,B...] | "
                     "--pedestrians R,G,B[/R,G,B...]] SCREENSHOT.png\n",
                     argv[0]);
        return 2;
    }
    try {
        const std::shared_ptr<Engine::Texture2D> image = Engine::ImageConversion::LoadImageFile(argv[argc - 1]);
        std::string report;
        const std::string failure = screen        ? JudgeScreenVariety(*image, &report)
                                    : gun         ? JudgeHeldGunScreenshot(*image, gunColour, &report)
                                    : driving     ? JudgeDrivingScreenshot(*image, &report)
                                    : traffic     ? JudgeTrafficScreenshot(*image, colours, &report)
                                    : pedestrians ? JudgePedestrianScreenshot(*image, colours, &report)
                                                  : JudgeScreenshot(*image, &report, !walking);
        std::printf("%s\n", report.c_str());
        if (!failure.empty()) {
            std::fprintf(stderr, "FAIL: %s\n", failure.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAIL: %s\n", e.what());
        return 1;
    }
    std::printf("PASS\n");
    return 0;
}
