#pragma once

#include <glm/vec2.hpp>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen in the current frame. Positions are screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    // Movement since the previous frame; zero in the frame the touch began.
    glm::vec2 deltaPosition{0.0f};
    // Seconds since the previous frame's sample of this touch; zero in the frame it began.
    float deltaTime = 0.0f;
};

}  // namespace Engine
