/*
 * Answers input queries from one of two sources, chosen by the stored control mode. The first
 * query that checks the mode also loads it from the settings, unless it was set before. Buttons
 * and axes asked for by name are answered in keyboard mode only, look and joystick axes pick their
 * source through LookOrMoveAxis, and the move-stick axes ignore the mode. Vehicle weapons are
 * resolved to an InputButton, which checks mode and pause itself.
 */
#include "foundation/input/InputUtils.h"

#include <optional>

#include "foundation/settings/SettingsManager.h"
#include "platform/core/Time.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/ui/touch/TouchControls.h"

namespace App {
namespace {

// Built on the first call, so the mode can be asked for or set during static initialization. Empty
// means not chosen yet.
std::optional<App::ControlMode>& StoredMode() {
    static std::optional<App::ControlMode> mode;
    return mode;
}

constexpr std::string_view HorizontalStick = "HorizontalJoystick";
constexpr std::string_view VerticalStick = "VerticalJoystick";

float LookOrMoveAxis(bool keyboard, std::string_view inputAxis, std::string_view touchAxis) {
    return keyboard ? Engine::Input::GetAxis(inputAxis) : Engine::TouchControls::GetAxis(touchAxis);
}

}  // namespace

App::ControlMode InputUtils::ControlMode() {
    std::optional<App::ControlMode>& mode = StoredMode();
    if (!mode) mode = SettingsManager::GameSettings().ControlMode;
    return *mode;
}

void InputUtils::SetControlMode(App::ControlMode mode) { StoredMode() = mode; }

bool InputUtils::HasCursorControl() { return Keyboard(); }

bool InputUtils::GetIsGamePaused() { return Engine::Time::TimeScale() < 0.01f; }

bool InputUtils::GetButton(std::string_view inputName) {
    // The mode and pause tests come first, so the input manager is not asked in those cases and an
    // unknown name goes unnoticed there.
    return Keyboard() && !GetIsGamePaused() && Engine::Input::GetButton(inputName);
}

bool InputUtils::GetButtonDown(std::string_view inputName) {
    return Keyboard() && !GetIsGamePaused() && Engine::Input::GetButtonDown(inputName);
}

float InputUtils::GetAxis(std::string_view axisName) { return Keyboard() ? Engine::Input::GetAxis(axisName) : 0.0f; }

// "Horizontal" has two meanings: here it is the touch kit's look axis, while in
// GetHorizontalJoystick it is the input manager's movement axis. "Vertical" is split the same way.
float InputUtils::GetHorizontalLookAxis() { return LookOrMoveAxis(Keyboard(), "Mouse X", "Horizontal"); }

float InputUtils::GetVerticalLookAxis() { return LookOrMoveAxis(Keyboard(), "Mouse Y", "Vertical"); }

float InputUtils::GetHorizontalJoystick() { return LookOrMoveAxis(Keyboard(), "Horizontal", HorizontalStick); }

float InputUtils::GetVerticalJoystick() { return LookOrMoveAxis(Keyboard(), "Vertical", VerticalStick); }

float InputUtils::GetHorizontalMoveStick() { return Engine::TouchControls::GetAxis(HorizontalStick); }

float InputUtils::GetVerticalMoveStick() { return Engine::TouchControls::GetAxis(VerticalStick); }

// The match is on the on-screen name even in keyboard mode: Tank with "TankRockets" finds
// TankRockets, which then reads "Fire2" from the keyboard source.
const InputButton* InputUtils::FindVehicleButton(VehicleType vehicle, std::string_view buttonName) {
    const InputButton* first = nullptr;
    const InputButton* second = nullptr;
    switch (vehicle) {
        case VehicleType::Mech:
            first = &MechPrimaryAttack;
            second = &MechSecondaryAttack;
            break;
        case VehicleType::Tank:
            first = &TankMinigun;
            second = &TankRockets;
            break;
        case VehicleType::Helicopter:
            first = &HeliMinigun;
            second = &HeliRockets;
            break;
        default:
            return nullptr;
    }
    if (first->ButtonName() == buttonName) return first;
    if (second->ButtonName() == buttonName) return second;
    return nullptr;
}

bool InputUtils::GetVehicleButton(VehicleType vehicle, std::string_view buttonName) {
    const InputButton* button = FindVehicleButton(vehicle, buttonName);
    return button != nullptr && button->IsPressed();
}

bool InputUtils::GetVehicleButtonDown(VehicleType vehicle, std::string_view buttonName) {
    const InputButton* button = FindVehicleButton(vehicle, buttonName);
    return button != nullptr && button->IsDown();
}

void InputUtils::LockCursor() {
    Engine::Cursor::SetLockState(Engine::CursorLockMode::Locked);
    Engine::Cursor::SetVisible(false);
}

void InputUtils::UnlockCuros() {
    Engine::Cursor::SetLockState(Engine::CursorLockMode::None);
    Engine::Cursor::SetVisible(true);
}

}  // namespace App
