/*
 * Turns the current world's screen into a texture or a PNG file. The picture comes from
 * CurrentScreen(), is enlarged by a whole factor in CaptureScreenshotAsTexture and, for a file, is
 * encoded and written to the path that ResolveInside returns. The output folder and the screen
 * source are kept per world in CaptureState.
 */
#include "platform/rendering/ScreenCapture.h"

#include <fstream>
#include <stdexcept>

#include "platform/core/World.h"
#include "platform/core/WorldModule.h"
#include "platform/input/Screen.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/ImageConversion.h"
#include "platform/rendering/Texture2D.h"
#include "platform/text/Format.h"

namespace Engine {

namespace {

class CaptureState final : public WorldModule {
public:
    explicit CaptureState(World&) {}
    std::filesystem::path folder = ".";
    ScreenCapture::ScreenSource source;
};

CaptureState& State() { return World::Current().Module<CaptureState>(); }

// An installed source decides both the picture and its size; the fallback takes its size from
// Screen.
std::shared_ptr<Texture2D> CurrentScreen() {
    if (const auto& source = State().source) return source();
    Camera* main = Camera::Main();
    glm::vec4 clear = main ? main->BackgroundColor() : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    auto screen = std::make_shared<Texture2D>(Screen::Width(), Screen::Height(), TextureFormat::RGBA32, false);
    screen->SetPixels(std::vector<glm::vec4>(static_cast<std::size_t>(Screen::Width()) * Screen::Height(), clear));
    screen->Apply();
    return screen;
}

std::filesystem::path ResolveInside(const std::filesystem::path& folder, std::string_view fileName) {
    std::filesystem::path name(fileName);
    if (name.empty() || name.is_absolute() || name.has_root_name())
        throw std::invalid_argument(Format("screenshot name '{0}' must be a relative file name", fileName));
    // The checks use the normalised name, so "a/../b.png" passes as "b.png" while "../b.png" still
    // begins with ".." and throws. A name that ends without a file part, such as "shots/" or
    // "a/..", is refused too.
    std::filesystem::path normal = name.lexically_normal();
    std::filesystem::path last = normal.filename();
    if (normal.empty() || *normal.begin() == ".." || last.empty() || last == "." || last == "..")
        throw std::invalid_argument(Format("screenshot name '{0}' leaves the capture folder", fileName));
    return folder / normal;
}

}  // namespace

std::filesystem::path ScreenCapture::OutputFolder() { return State().folder; }

void ScreenCapture::SetOutputFolder(std::filesystem::path folder) { State().folder = std::move(folder); }

void ScreenCapture::SetScreenSource(ScreenSource source) { State().source = std::move(source); }

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture(int superSize) {
    if (superSize < 1) throw std::invalid_argument(Format("capture size factor must be at least 1, got {0}", superSize));
    auto screen = CurrentScreen();
    auto capture = std::make_shared<Texture2D>(screen->Width() * superSize, screen->Height() * superSize,
                                               TextureFormat::RGBA32, false);
    // Integer division picks the source pixel: with superSize 2, output columns 0 and 1 read
    // column 0, and columns 2 and 3 read column 1.
    for (int y = 0; y < capture->Height(); ++y)
        for (int x = 0; x < capture->Width(); ++x)
            capture->SetPixel(x, y, screen->DevicePixel(x / superSize, y / superSize));
    capture->Apply();
    return capture;
}

void ScreenCapture::CaptureScreenshot(std::string_view fileName, int superSize) {
    // Resolved first, so a refused name throws before the screen is rendered.
    std::filesystem::path path = ResolveInside(State().folder, fileName);
    auto png = ImageConversion::EncodeToPng(*CaptureScreenshotAsTexture(superSize));
    // An existing file is replaced. Missing folders are not created: opening then fails, the write
    // is skipped and the check below throws.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) throw std::runtime_error(Format("could not write screenshot '{0}'", path.string()));
}

}  // namespace Engine
