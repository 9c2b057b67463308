#pragma once

#include <functional>

union SDL_Event;

namespace Engine {

class InputSystem;

// Feeds SDL's keyboard, mouse and window events into the world's input system. The left mouse button acts as
// finger 0 (and not as a mouse button) while the game plays with touch controls, so the on-screen controls
// can be used with the mouse; the right and middle buttons stay mouse buttons. A locked cursor switches the
// mouse to relative movement. Backspace only edits text: the engine's Back key is also Escape, and a
// correction in a text field must not close a menu. Losing the focus lets go of every key and the finger.
class DesktopInput {
public:
    explicit DesktopInput(std::function<bool()> pointerIsTouch) : pointerIsTouch(std::move(pointerIsTouch)) {}

    void Handle(const SDL_Event& event, InputSystem& input, int screenHeight);
    // Presents the game's cursor requests (lock and visibility) once per frame.
    void ApplyCursor(const InputSystem& input);

private:
    std::function<bool()> pointerIsTouch;
    bool fingerDown = false;
};

}  // namespace Engine
