#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

class Texture2D;

// Captures of the screen of the current world. The screen is what the back end renders when asked, so a
// capture taken in the middle of a frame shows the world as it stands; without a back end (headless) it is
// the screen size cleared to the main camera's background colour, or black without a main camera.
class ScreenCapture {
public:
    // Captures are written under this folder; the working directory until set.
    static std::filesystem::path OutputFolder();
    static void SetOutputFolder(std::filesystem::path folder);
    // The back end's way to render the screen now and read it back, bottom row first; null when it leaves.
    using ScreenSource = std::function<std::shared_ptr<Texture2D>()>;
    static void SetScreenSource(ScreenSource source);

    // The screen, each pixel repeated superSize times in both directions (std::invalid_argument below 1).
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture(int superSize = 1);
    // Writes the screen as a PNG file under the output folder. The name must be relative and stay inside the
    // folder (std::invalid_argument); a file that cannot be written throws std::runtime_error.
    static void CaptureScreenshot(std::string_view fileName, int superSize = 1);
};

}  // namespace Engine
