#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class World;

struct DesktopOptions {
    std::string title = "Ruvor City";
    // Ends the run after this many seconds of play; 0 runs until the window is closed.
    float seconds = 0.0f;
    // Where the last frame is written as PNG before exit; empty for none.
    std::filesystem::path screenshot;
    // Whether the game currently plays with touch controls (the mouse then acts as a finger).
    std::function<bool()> pointerIsTouch;
};

// The game in a window: SDL2 window and OpenGL 3.3 core context, the frame loop at the display rate (vsync)
// with the engine's fixed steps, keyboard and mouse into the input system, the scene and the UI drawn each
// frame, its sound through OpenAL (silent without a device). F11 toggles fullscreen. Closing the window quits
// cleanly and lets the world commit its store.
class DesktopApp {
public:
    // Null when there is no display to open a window on (video or OpenGL 3.3 unavailable); the reason is
    // written to stderr.
    static std::unique_ptr<DesktopApp> Open(const DesktopOptions& options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Runs the world until quit; the exit code (non-zero when the screenshot could not be written).
    int Run(World& world);

private:
    struct Impl;
    explicit DesktopApp(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
