#include "foundation/input/InputButton.h"

#include "foundation/input/InputUtils.h"
#include "platform/input/Input.h"
#include "platform/ui/touch/TouchControls.h"

namespace App {

bool InputButton::IsDown() const { return Read(true); }

bool InputButton::IsPressed() const { return Read(false); }

bool InputButton::Read(bool downThisFrame) const {
    if (InputUtils::ControlMode() == App::ControlMode::keyboard) {
        // Only keyboard buttons stop with the game; on-screen buttons and every axis answer while paused.
        if (inputName.empty() || InputUtils::GetIsGamePaused()) return false;
        return downThisFrame ? Engine::Input::GetButtonDown(inputName) : Engine::Input::GetButton(inputName);
    }
    if (buttonName.empty()) return false;
    return downThisFrame ? Engine::TouchControls::GetButtonDown(buttonName)
                         : Engine::TouchControls::GetButton(buttonName);
}

}  // namespace App
