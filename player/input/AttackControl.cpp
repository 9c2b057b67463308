/*
 * Answers whether a binding is held or has just gone down by asking either the keyboard or the
 * mouse, as controlType says; the unused half of the binding is ignored.
 */
#include "player/input/AttackControl.h"

#include "platform/input/Input.h"

namespace App {

bool AttackControl::Held() const {
    return controlType == ControlType::Keys ? Engine::Input::GetKey(keyCode)
                                            : Engine::Input::GetMouseButton(static_cast<int>(mouseButtonType));
}

bool AttackControl::Down() const {
    return controlType == ControlType::Keys ? Engine::Input::GetKeyDown(keyCode)
                                            : Engine::Input::GetMouseButtonDown(static_cast<int>(mouseButtonType));
}

}  // namespace App
