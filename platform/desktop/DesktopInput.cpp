/*
 * Turns SDL events into input system calls and applies the game's cursor wishes to SDL. Handle
 * takes one event at a time; ApplyCursor sets the relative mouse mode that Handle later reads to
 * choose between movement deltas and positions. The fingerDown flag carries over between events,
 * so that a left press begun as touch 0 is moved and ended as that touch.
 */
#include "platform/desktop/DesktopInput.h"

#include <optional>

#include <SDL.h>

#include "platform/input/InputSystem.h"

namespace Engine {

namespace {

// The three ranges rely on KeyCode listing letters, digits and function keys in SDL's order
// without gaps: SDLK_d is 3 past SDLK_a, so it gives KeyCode::A + 3. Keys without a counterpart
// give nullopt and set no key.
std::optional<KeyCode> KeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_TAB: return KeyCode::Tab;
        default: return std::nullopt;
    }
}

// SDL numbers left, middle and right 1, 2 and 3, while the input system gets left 0, right 1,
// middle 2. Other buttons give -1, which Handle drops.
int MouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

void DesktopInput::Handle(const SDL_Event& event, InputSystem& input, int screenHeight) {
    // SDL counts pixels from the top; the engine's screen from the bottom.
    const auto screenPoint = [&](int x, int y) {
        // With a height of 720, row 0 becomes 719 and row 719 becomes 0.
        return glm::vec2(static_cast<float>(x), static_cast<float>(screenHeight - 1 - y));
    };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) break;
            if (auto key = KeyOf(event.key.keysym.sym)) input.SetKey(*key, event.type == SDL_KEYDOWN);
            // SDL's text events do not carry backspace or return, so both are typed from the key
            // press.
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) input.TypeText("\b");
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN) input.TypeText("\n");
            break;
        case SDL_TEXTINPUT:
            input.TypeText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (SDL_GetRelativeMouseMode()) {
                // In relative mode the movement counts, not the position, so the stored position
                // stays put. SDL's y grows downwards, hence the minus: 5 down becomes -5.
                input.AddMouseDelta({static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel)});
                break;
            }
            input.SetMousePosition(screenPoint(event.motion.x, event.motion.y));
            if (fingerDown) input.MoveTouch(0, screenPoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
            const int button = MouseButtonOf(event.button.button);
            if (button < 0) break;
            const glm::vec2 at = screenPoint(event.button.x, event.button.y);
            // A press ends the way it began, even if the control mode changed while the button was down.
            if (button == 0 && pressed && !fingerDown && pointerIsTouch && pointerIsTouch()) {
                input.BeginTouch(0, at);
                fingerDown = true;
            } else if (button == 0 && !pressed && fingerDown) {
                input.EndTouch(0);
                fingerDown = false;
            } else {
                // Takes left presses too when pointerIsTouch is unset or false, and their
                // releases, as fingerDown is then still false.
                input.SetMouseButton(button, pressed);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has the focus never arrive; let go of everything now.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k)
                    input.SetKey(static_cast<KeyCode>(k), false);
                if (fingerDown) input.EndTouch(0);
                // Cleared so that a release arriving later does not end the same touch twice.
                fingerDown = false;
            }
            break;
        case SDL_MOUSEWHEEL:
            input.AddScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
            break;
        default:
            break;
    }
}

void DesktopInput::ApplyCursor(const InputSystem& input) {
    const bool locked = input.LockState() == CursorLockMode::Locked;
    // The mode is set just when it differs from the wanted one. A locked cursor is hidden even if
    // the game marks it visible.
    if (static_cast<bool>(SDL_GetRelativeMouseMode()) != locked) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(input.CursorVisible() && !locked ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace Engine
