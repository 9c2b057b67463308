#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "foundation/classification/VehicleType.h"
#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"
#include "player/input/AttackControl.h"

namespace App::Camera {
class CameraManager;
}
namespace App::GUI {
class MapPanel;
class PanelsManager;
}  // namespace App::GUI
namespace App::Player {
class PlayerController;
}
namespace App::Combat {
class WeaponInventory;
}

namespace App {

class Pauser;

// Fits the touch-made game to a keyboard and a mouse on desktop platforms: hides the scene objects meant for
// fingers, keeps the cursor locked in play and free while a menu is open, opens and closes the big map and the
// pause screen with keys and Escape, zooms the map and switches guns with the wheel. On other platforms it
// stays passive. It also holds the whole desktop binding vocabulary, read through its properties.
//
// The gun shop's item slider is not in the game yet: leaving the shop does the rest of its work without
// stopping the slider.
class PCKeysController : public Engine::Behaviour {
public:
    static constexpr float MapZoomStep = 50.0f * 5000.0f * 25.0f;
    // The keys 1 to 9 pick a gun.
    static constexpr std::size_t GunNumberKeys = 9;
    static constexpr float MapZoomInLimit = -80.0f;
    static constexpr float MapZoomOutLimit = -1000.0f;

    // Bindings; the defaults are the keys of the input manager's table for the same actions.
    Engine::KeyCode frontCode = Engine::KeyCode::W;
    Engine::KeyCode backCode = Engine::KeyCode::S;
    Engine::KeyCode leftCode = Engine::KeyCode::A;
    Engine::KeyCode rightCode = Engine::KeyCode::D;
    Engine::KeyCode jumpCode = Engine::KeyCode::Space;
    Engine::KeyCode flyCode = Engine::KeyCode::V;
    Engine::KeyCode flyUpCode = Engine::KeyCode::Space;
    Engine::KeyCode flyDownCode = Engine::KeyCode::C;
    Engine::KeyCode crouchCode = Engine::KeyCode::C;
    Engine::KeyCode sprintCode = Engine::KeyCode::LeftShift;
    Engine::KeyCode equipCode = Engine::KeyCode::N;
    Engine::KeyCode ropeCode = Engine::KeyCode::Mouse2;
    AttackControl attackCode{ControlType::Mouse, Engine::KeyCode::None, MouseButtonType::Left, "AttackButton"};
    AttackControl laserCode{ControlType::Mouse, Engine::KeyCode::None, MouseButtonType::Right, "oci"};
    AttackControl magicShield{ControlType::Keys, Engine::KeyCode::U, MouseButtonType::Left, "btnMagicShield"};
    // The scope's on-screen button has no input-manager name, so the desktop toggles the scope here.
    AttackControl aimCode{ControlType::Mouse, Engine::KeyCode::None, MouseButtonType::Right, "AimButton"};
    Engine::KeyCode vehicleFrontCode = Engine::KeyCode::W;
    Engine::KeyCode vehicleBackCode = Engine::KeyCode::S;
    Engine::KeyCode vehicleLeftCode = Engine::KeyCode::A;
    Engine::KeyCode vehicleRightCode = Engine::KeyCode::D;
    Engine::KeyCode vehicleAlternativeFrontCode = Engine::KeyCode::UpArrow;
    Engine::KeyCode vehicleAlternativeBackCode = Engine::KeyCode::DownArrow;
    Engine::KeyCode vehicleAlternativeLeftCode = Engine::KeyCode::LeftArrow;
    Engine::KeyCode vehicleAlternativeRightCode = Engine::KeyCode::RightArrow;
    Engine::KeyCode garbageCargoCode = Engine::KeyCode::R;
    Engine::KeyCode garbagePitchforkCode = Engine::KeyCode::UpArrow;
    AttackControl fireCannonCode{ControlType::Mouse, Engine::KeyCode::None, MouseButtonType::Left, "WaterShootButton"};
    AttackControl tankMiniGunCode{ControlType::Mouse, Engine::KeyCode::None, MouseButtonType::Left, "TankMinigun"};
    AttackControl tankRocketsCode{ControlType::Mouse, Engine::KeyCode::None, MouseButtonType::Right, "TankRockets"};
    AttackControl helicopterAttack001Code{ControlType::Mouse, Engine::KeyCode::None, MouseButtonType::Left,
                                          "MiniGunButton"};
    AttackControl helicopterAttack002Code{ControlType::Mouse, Engine::KeyCode::None, MouseButtonType::Right,
                                          "RocketsButton"};
    Engine::KeyCode mapCode = Engine::KeyCode::M;
    Engine::KeyCode shopCode = Engine::KeyCode::E;
    Engine::KeyCode garageCode = Engine::KeyCode::G;
    Engine::KeyCode cameraSwitchCode = Engine::KeyCode::Tab;
    Engine::KeyCode pauseCode = Engine::KeyCode::P;
    Engine::KeyCode leftArrow = Engine::KeyCode::LeftArrow;
    Engine::KeyCode rightArrow = Engine::KeyCode::RightArrow;
    Engine::KeyCode buyCode = Engine::KeyCode::Return;

    // Scene objects meant for touch play, deactivated on desktop platforms.
    std::vector<Engine::Ref<Engine::GameObject>> objectForHide;

    // The component created last; none when it is gone.
    static PCKeysController* Instance() { return instance.Get(); }

    void OnCreate() override;
    void Start() override;
    void Update() override;
    // Leaving the window (another takes the focus, or it is minimised) pauses the game as Escape does.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    bool IsPC() const { return isPC; }
    bool MapShowed() const { return mapShowed; }
    bool PauseShowed() const { return pauseShowed; }
    bool ShoppingShowed() const { return shoppingShowed; }

    // Bound actions as the game would read them; each answers false or 0 outside its condition.
    float MouseMultiplier() const { return 10.0f; }
    float Horizontal() const;
    float Vertical() const;
    bool Sprint() const;
    bool Crouche() const;
    bool Jump() const;
    bool Fly() const;
    bool FlyUp() const;
    bool FlyDown() const;
    bool Equip() const;
    bool Rope() const;
    bool Attack() const;
    bool Attacking() const;
    bool Laser() const;
    bool MagicShield() const;
    bool ScopeAim() const;
    bool VehicleFront() const;
    bool VehicleBack() const;
    bool VehicleLeft() const;
    bool VehicleRight() const;
    bool CargoAction() const;
    bool PitchforkAction() const;
    bool WaterShoot() const;
    bool TankMinigun() const;
    bool TankRockets() const;
    bool HelicopterAttack1() const;
    bool HelicopterAttack2() const;
    bool ShowMap() const;
    bool Pause() const;
    bool Left() const;
    bool Right() const;
    bool Buy() const;
    bool GoToShop() const;
    bool GoToGarage() const;
    bool Escape() const;

    // Operations, also for scene buttons. Each menu flag changes only here: panels opened or closed by other
    // means go unnoticed.
    void OnClickMap();
    // Nothing in a scene without the map screen.
    void ShowBigMap();
    void HideBigMap();
    void OnClickPause();
    // Sets the flag and frees the cursor even when the pauser refuses to pause (the game is over).
    void ShowPause();
    void HidePause();
    void ShowShop();
    void OnClickShop();
    void HideShop();
    void NextGun();
    void PrevGun();
    void ActivateCursor();
    void DeactivateCursor();
    // Only on desktop platforms, where the object was hidden.
    bool InHideObjects(const Engine::GameObject* obj) const;

    // The vehicle weapon of the last created component whose on-screen name is the given one: the helicopter's
    // and the tank's two; anything else reads false.
    static bool GetVehicleFireButton(VehicleType vehicleType, std::string_view buttonName);

private:
    bool Controlled() const;
    bool OnFoot() const;
    bool MenusClosed() const { return !mapShowed && !pauseShowed && !shoppingShowed; }
    void ShowPreviousPanel();
    GUI::MapPanel* FindMapPanel();
    void ZoomMap(float wheel);
    void PickGunByNumber();

    static Engine::Ref<PCKeysController> instance;

    Engine::Ref<Player::PlayerController> playerController;
    Engine::Ref<Combat::WeaponInventory> weaponInvenoty;
    Engine::Ref<GUI::PanelsManager> panelsManager;
    Engine::Ref<Pauser> pauser;
    Engine::Ref<Camera::CameraManager> cameraManager;
    Engine::Ref<GUI::MapPanel> mapPanel;
    bool mapPanelLookedUp = false;

    bool mapShowed = false;
    bool pauseShowed = false;
    bool shoppingShowed = false;
    bool isPC = false;
};

}  // namespace App
