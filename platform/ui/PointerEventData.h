#pragma once

#include <glm/vec2.hpp>

namespace Engine {

// One pointer's event as the widgets receive it. The mouse is pointer -1, touches carry their finger id.
struct PointerEventData {
    static constexpr int MousePointerId = -1;

    int pointerId = MousePointerId;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
};

}  // namespace Engine
