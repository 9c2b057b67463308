/*
 * Opens an SDL window with an OpenGL context and runs the world in it. Open builds the window, the
 * context and then the renderers, and gives null when one of the first two fails. Run repeats
 * events, screen size, world step, sound and drawing until a quit event or the time limit. Impl
 * owns the SDL and GL handles and frees them in reverse order. Drawing and captures share one
 * path, so a capture shows the same scene and UI as the window, at the size the input system
 * holds.
 */
#include "platform/desktop/DesktopApp.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/FallbackCamera.h"
#include "platform/desktop/OpenAlAudio.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/UiOverlay.h"
#include "platform/input/InputSystem.h"
#include "platform/rendering/ImageConversion.h"
#include "platform/rendering/ScreenCapture.h"
#include "platform/rendering/Texture2D.h"
#include "platform/ui/ImmediateGui.h"

namespace Engine {

namespace {

constexpr int DefaultWidth = 1280;
constexpr int DefaultHeight = 720;
// A longer frame (a stall, a dragged window) is played as this much, so the simulation never jumps.
constexpr float MaxFrameSeconds = 0.1f;

// What a windowed run cost, printed at its end so that renderer changes can be weighed on the machine at hand.
// The first frames (uploads, shader compiles) are left out.
class FrameCost {
public:
    // With WarmUpFrames at 10, the eleventh call is the first to count. Run passes the unclamped
    // time since its previous pass as frameSeconds, and the present frame's drawing and swap, with
    // any wait for vsync, as drawSeconds.
    void Add(double frameSeconds, double drawSeconds) {
        if (++seen <= WarmUpFrames) return;
        ++frames;
        frameTotal += frameSeconds;
        drawTotal += drawSeconds;
    }
    void Print(int width, int height) const {
        if (frames == 0) return;
        Debug::Log("[window] {0}x{1} frames={2} frame={3:F1} ms draw={4:F1} ms", width, height, frames,
                   1000.0 * frameTotal / frames, 1000.0 * drawTotal / frames);
    }

private:
    static constexpr int WarmUpFrames = 10;
    int seen = 0;
    int frames = 0;
    double frameTotal = 0.0;
    double drawTotal = 0.0;
};

// The back buffer as a texture, bottom row first as the engine's textures are.
std::shared_ptr<Texture2D> ReadFrame(int width, int height) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<glm::vec4> pixels(static_cast<std::size_t>(width) * height);
    // Alpha is set to full whatever the buffer holds, so the picture is opaque; a colour byte of
    // 51 becomes 0.2.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = glm::vec4(bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], 255.0f) / 255.0f;
    auto frame = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    frame->SetPixels(pixels);
    frame->Apply();
    return frame;
}

bool WritePng(const Texture2D& frame, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> png = ImageConversion::EncodeToPng(frame);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

}  // namespace

struct DesktopApp::Impl {
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiOverlay> ui;
    FallbackCamera fallback;
    DesktopInput input;
    OpenAlAudio audio;
    bool fullscreen = false;

    explicit Impl(const DesktopOptions& o) : options(o), input(o.pointerIsTouch) {}

    // Also runs when Open gives up halfway, hence the null checks; the quit at the end pairs with
    // the SDL_InitSubSystem in Open.
    ~Impl() {
        // GL objects go before their context.
        ui.reset();
        scene.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void ToggleFullscreen() {
        fullscreen = !fullscreen;
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    // Measures in drawable pixels, which can outnumber window units on dense displays. A zero size
    // is skipped, so the last good one stays; 96 stands in when no positive DPI is reported.
    void UpdateScreen(InputSystem& inputSystem) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        float dpi = 96.0f;
        SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(window)), &dpi, nullptr, nullptr);
        if (w > 0 && h > 0 && (w != inputSystem.ScreenWidth() || h != inputSystem.ScreenHeight()))
            inputSystem.SetScreen(w, h, dpi > 0.0f ? dpi : 96.0f);
    }

    // False once the user asked to quit.
    bool PumpEvents(InputSystem& inputSystem) {
        SDL_Event event;
        bool running = true;
        // The queue is drained even after a quit, and F11 reaches the input system too. Input
        // handles a focus loss before the world hears of it, so held keys are already released
        // when the game reacts.
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
            input.Handle(event, inputSystem, inputSystem.ScreenHeight());
            if (event.type == SDL_WINDOWEVENT) NotifyWindowState(event.window.event);
        }
        return running;
    }

    // The window's focus and its minimising are the desktop's counterparts of a phone app's focus and of its
    // trip to the background, on which the game pauses.
    static void NotifyWindowState(Uint8 windowEvent) {
        World& world = World::Current();
        switch (windowEvent) {
            case SDL_WINDOWEVENT_FOCUS_LOST: world.NotifyApplicationFocus(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: world.NotifyApplicationFocus(true); break;
            case SDL_WINDOWEVENT_MINIMIZED: world.NotifyApplicationPause(true); break;
            case SDL_WINDOWEVENT_RESTORED: world.NotifyApplicationPause(false); break;
            default: break;
        }
    }

    void Draw(int width, int height) {
        scene->Render(fallback.ViewFor(), width, height);
        ui->Draw(width, height);
    }

    // Captures render the world as it stands into the back buffer and read it back; the frame drawn after
    // them covers it before the next swap.
    std::shared_ptr<Texture2D> RenderForCapture(const InputSystem& inputSystem) {
        Draw(inputSystem.ScreenWidth(), inputSystem.ScreenHeight());
        return ReadFrame(inputSystem.ScreenWidth(), inputSystem.ScreenHeight());
    }
};

namespace {
// The capture's source points into the app, so it goes when the run ends, however it ends.
struct ScreenSourceScope {
    explicit ScreenSourceScope(ScreenCapture::ScreenSource source) { ScreenCapture::SetScreenSource(std::move(source)); }
    ~ScreenSourceScope() { ScreenCapture::SetScreenSource(nullptr); }
    // Copying is deleted because a copy's destructor would clear the source while the run still
    // needs it.
    ScreenSourceScope(const ScreenSourceScope&) = delete;
    ScreenSourceScope& operator=(const ScreenSourceScope&) = delete;
};
}  // namespace

DesktopApp::DesktopApp(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

// Defined here, where Impl is complete; with the header alone, unique_ptr could not delete it.
DesktopApp::~DesktopApp() = default;

std::unique_ptr<DesktopApp> DesktopApp::Open(const DesktopOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "No display (%s); running headless.\n", SDL_GetError());
        return nullptr;
    }
    // SDL falls back to drivers that draw nowhere when no display exists; that is a headless machine too.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        // Impl does not exist yet, so the subsystem is shut down by hand; later failures leave
        // that to its destructor.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::fprintf(stderr, "No display; running headless.\n");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(options);
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DefaultWidth,
                                    DefaultHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        std::fprintf(stderr, "Cannot open an OpenGL 3.3 window (%s); running headless.\n", SDL_GetError());
        return nullptr;
    }
    // GL calls act on the current context, so this comes before the renderers are built.
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Swaps now wait for the display's refresh, which paces the loop in Run.
    SDL_GL_SetSwapInterval(1);
    impl->scene = std::make_unique<SceneRenderer>();
    impl->ui = std::make_unique<UiOverlay>();
    return std::unique_ptr<DesktopApp>(new DesktopApp(std::move(impl)));
}

int DesktopApp::Run(World& world) {
    Impl& app = *impl;
    // Asked for just to create it, so that its hooks take part from the first step.
    world.Module<ImmediateGui>();
    InputSystem& inputSystem = world.Module<InputSystem>();
    // The size must be known before the first events, since mouse positions are flipped with the
    // screen height.
    app.UpdateScreen(inputSystem);
    const ScreenSourceScope captures([&app, &inputSystem] { return app.RenderForCapture(inputSystem); });
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    float played = 0.0f;
    FrameCost cost;
    bool running = true;
    while (running) {
        running = app.PumpEvents(inputSystem);
        app.UpdateScreen(inputSystem);
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / ticksPerSecond;
        // A stall of 0.35 s is stepped as 0.1 s, and as last moves to now, the other 0.25 s is
        // dropped, not caught up.
        const float delta = std::min(MaxFrameSeconds, static_cast<float>(elapsed));
        last = now;
        world.Step(delta);
        app.audio.Present(world);
        // Adds clamped time, so a run with stalls lasts longer than options.seconds on the clock.
        // The frame that reaches the limit, like the one that sees a quit, is still stepped and
        // drawn.
        played += delta;
        if (app.options.seconds > 0.0f && played >= app.options.seconds) running = false;
        // Comes after the step, so a cursor lock the game asked for in this frame takes hold
        // before the next events are read.
        app.input.ApplyCursor(inputSystem);
        const Uint64 drawStart = SDL_GetPerformanceCounter();
        app.Draw(inputSystem.ScreenWidth(), inputSystem.ScreenHeight());
        SDL_GL_SwapWindow(app.window);
        cost.Add(elapsed, static_cast<double>(SDL_GetPerformanceCounter() - drawStart) / ticksPerSecond);
    }
    cost.Print(inputSystem.ScreenWidth(), inputSystem.ScreenHeight());
    // An empty path skips the capture and counts as success. The capture comes before the quit
    // notice, so it shows the world as last played, and while the source set above is still in
    // place.
    const bool shotWritten =
        app.options.screenshot.empty() || WritePng(*ScreenCapture::CaptureScreenshotAsTexture(), app.options.screenshot);
    if (!shotWritten) std::fprintf(stderr, "Cannot write the screenshot %s.\n", app.options.screenshot.string().c_str());
    world.NotifyApplicationQuit();
    return shotWritten ? 0 : 1;
}

}  // namespace Engine
