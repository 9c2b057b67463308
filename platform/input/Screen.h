#pragma once

namespace Engine {

// Size and density of the current world's screen, in pixels. The back end (or a test) sets them through
// InputSystem::SetScreen.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
};

}  // namespace Engine
