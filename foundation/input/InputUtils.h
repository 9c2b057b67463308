#pragma once

#include <string_view>

#include "foundation/classification/VehicleType.h"
#include "foundation/input/ControlMode.h"
#include "foundation/input/InputButton.h"

namespace App {

// The one door to the game's controls. Buttons and axes come from the on-screen touch kit or, in keyboard
// mode, from the input manager; callers never ask which. The names are the interface to the scenes' touch
// controls and the input manager's table: they must not change.
class InputUtils {
public:
    static constexpr InputButton Attack{"AttackButton", "Fire1"};
    static constexpr InputButton TankMinigun{"TankMinigun", "Fire1"};
    static constexpr InputButton TankRockets{"TankRockets", "Fire2"};
    static constexpr InputButton HeliMinigun{"MiniGunButton", "Fire1"};
    static constexpr InputButton HeliRockets{"RocketsButton", "Fire2"};
    static constexpr InputButton MechPrimaryAttack{"MechPrimaryAttack", "Fire1"};
    static constexpr InputButton MechSecondaryAttack{"MechSecondaryAttack", "Fire2"};
    static constexpr InputButton Eyes{"oci", "Fire2"};
    static constexpr InputButton WaterShoot{"WaterShootButton", "Fire1"};
    static constexpr InputButton FlyDown{"FlyDownButton", "FlyDown"};
    static constexpr InputButton FlyUp{"FlyUpButton", "FlyUp"};
    static constexpr InputButton Kick{"kick", "Kick"};
    static constexpr InputButton RunFast{"RunFastButton", "RunFast"};
    static constexpr InputButton Vehicle{"VehicleButton", "Vehicle"};
    static constexpr InputButton LiftContainer{"LiftContainerButton", "LiftContainer"};
    static constexpr InputButton DumpStart{"DumpStartButton", "DumpStart"};
    static constexpr InputButton DumpEnd{"DumpEndButton", "DumpEnd"};
    static constexpr InputButton PitchforkUp{"PitchforkUp", "PitchforkUp"};
    static constexpr InputButton PitchforkDown{"PitchforkDown", "PitchforkDown"};
    static constexpr InputButton Map{"", "Map"};
    static constexpr InputButton Pause{"", "Pause"};
    static constexpr InputButton GarageDoors{"GarageDoorsButton", "GarageDoors"};
    // The input manager's name has one p.
    static constexpr InputButton StartShopping{"StartShoppingButton", "StartShoping"};
    static constexpr InputButton Jump{"JumpButton", "Jump"};
    static constexpr InputButton VehicleJump{"VehicleJumpButton", "Jump"};
    static constexpr InputButton Fly{"FlyButton", "Fly"};
    static constexpr InputButton Grenade{"GrenadeButton", "Grenade"};
    static constexpr InputButton Magic{"btnMagicAttack", "MagicAttack"};
    static constexpr InputButton Rope{"RopeButton", "Rope"};
    static constexpr InputButton SwitchCamera{"", "SwitchCamera"};
    static constexpr InputButton SwitchWeapon{"", "SwitchWeapon"};
    static constexpr InputButton SwitchGrenade{"SwitchGrenadeButton", "SwitchGrenade"};
    static constexpr InputButton MagicShield{"btnMagicShield", "MagicShield"};
    static constexpr InputButton MechFly{"MechTechnologyButton", "Fly"};
    static constexpr InputButton MechFlyUp{"MechFlyUpButton", "FlyUp"};
    static constexpr InputButton MechFlyDown{"MechFlyDownButton", "FlyDown"};
    static constexpr InputButton Interact{"InteractButton", ""};
    static constexpr InputButton ScopeAim{"AimButton", ""};
    static constexpr InputButton AirplaneReset{"AirplaneResetButton", "AirplaneReset"};
    static constexpr InputButton DogAttack{"DogAttackButton", ""};
    static constexpr InputButton AbilityPrimary{"AbilityPrimaryButton", "AbilityPrimary"};
    // Keyboard only; touch play has no control for them.
    static constexpr InputButton Crouch{"", "Crouch"};
    static constexpr InputButton WalkSlowly{"", "WalkSlowly"};

    // Read from the game settings on first use and kept for the run: a later change of the settings has
    // no effect. SetControlMode replaces it for the rest of the run (a test can drive both sources so).
    static App::ControlMode ControlMode();
    static void SetControlMode(App::ControlMode mode);
    static bool HasCursorControl();

    // The game's pause for input purposes: any time scale below 0.01.
    static bool GetIsGamePaused();

    // Any input-manager button or axis by name; false or 0 outside keyboard mode, buttons also while
    // paused. A name the input manager lacks throws std::invalid_argument.
    static bool GetButton(std::string_view inputName);
    static bool GetButtonDown(std::string_view inputName);
    static float GetAxis(std::string_view axisName);

    // Look and movement axes; they answer whatever the time scale.
    static float GetHorizontalLookAxis();
    static float GetVerticalLookAxis();
    static float GetHorizontalJoystick();
    static float GetVerticalJoystick();
    // The on-screen move stick, read from the touch kit in every control mode: at a desktop the stick stands in
    // for the movement keys, kept within the unit circle so that a diagonal is no faster, and a dragged stick
    // still moves the player. The player's movement is read here, not from the mode's source above.
    static float GetHorizontalMoveStick();
    static float GetVerticalMoveStick();

    // A vehicle weapon picked by the vehicle's type and the caller's on-screen control name; false for a
    // type without weapon buttons or a name of neither weapon of its pair.
    static bool GetVehicleButton(VehicleType vehicle, std::string_view buttonName);
    static bool GetVehicleButtonDown(VehicleType vehicle, std::string_view buttonName);

    static void LockCursor();
    static void UnlockCuros();

private:
    static const InputButton* FindVehicleButton(VehicleType vehicle, std::string_view buttonName);
    static bool Keyboard() { return ControlMode() == App::ControlMode::keyboard; }
};

}  // namespace App
