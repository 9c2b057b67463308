/*
 * Static shorthand for the current world's InputSystem. Each call looks that system up again and
 * reads its last sample, so answers follow a change of world. Mouse buttons are turned into key
 * codes and take the same path as keys.
 */
#include "platform/input/Input.h"

#include <stdexcept>

#include "platform/input/InputSystem.h"
#include "platform/text/Format.h"

namespace Engine {

bool Input::GetKey(KeyCode key) { return InputSystem::Current().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return InputSystem::Current().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return InputSystem::Current().KeyUp(key); }

bool Input::GetButton(std::string_view name) { return InputSystem::Current().Button(name); }
bool Input::GetButtonDown(std::string_view name) { return InputSystem::Current().ButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return InputSystem::Current().ButtonUp(name); }
float Input::GetAxis(std::string_view name) { return InputSystem::Current().Axis(name); }
float Input::GetAxisRaw(std::string_view name) { return InputSystem::Current().AxisRaw(name); }

// MouseKey throws for a button outside 0 to 2, so a wrong number does not read as "not pressed".
bool Input::GetMouseButton(int button) { return GetKey(InputSystem::MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(InputSystem::MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(InputSystem::MouseKey(button)); }
glm::vec2 Input::MousePosition() { return InputSystem::Current().MousePosition(); }
glm::vec2 Input::MouseScrollDelta() { return InputSystem::Current().ScrollDelta(); }

int Input::TouchCount() { return static_cast<int>(Touches().size()); }

const Touch& Input::GetTouch(int index) {
    const auto& all = Touches();
    // The sign is tested first because a negative index cast to size_t would become a huge one.
    // With two touches, 0 and 1 pass while -1 and 2 throw.
    if (index < 0 || index >= static_cast<int>(all.size()))
        throw std::out_of_range(Format("Touch index {0} out of range ({1} touches)", index, all.size()));
    return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return InputSystem::Current().Touches(); }

}  // namespace Engine
