// Checks that a screenshot of the game shows a scene (see JudgeScreenshot). Exit code 0 when it does;
// otherwise 1 with the reason.
#include <cstdio>
#include <exception>
#include <memory>

#include "platform/desktop/tools/ScreenshotJudge.h"
#include "platform/rendering/ImageConversion.h"
#include "platform/rendering/Texture2D.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    try {
        const std::shared_ptr<Engine::Texture2D> image = Engine::ImageConversion::LoadImageFile(argv[1]);
        std::string report;
        const std::string failure = JudgeScreenshot(*image, &report);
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
