/*
 * Handles keyboard and mouse on desktop platforms and in the web player: Update works the map,
 * pause, shop, weapon and cursor keys itself, while the query methods answer other code about
 * single actions. Start decides whether Update does anything; the queries read the input directly
 * and do not depend on that. Most of them are gated by whether the player is controlled, on foot
 * or in a vehicle, and whether menus are closed. The flags mapShowed, pauseShowed and
 * shoppingShowed record which screens are open and steer Escape and the mouse wheel.
 */
#include "player/input/PCKeysController.h"

#include <algorithm>

#include "combat/shooting/WeaponInventory.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/MapPanel.h"
#include "gui/PanelsManager.h"
#include "gui/Pauser.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/rendering/Camera.h"
#include "platform/system/SystemInfo.h"
#include "player/PlayerController.h"
#include "player/camera/CameraManager.h"

namespace App {

namespace {

using Engine::Input;

bool DesktopPlatform(Engine::RuntimePlatform platform) {
    // The web player counts as desktop; a platform not listed leaves the controller idle.
    switch (platform) {
        case Engine::RuntimePlatform::LinuxPlayer:
        case Engine::RuntimePlatform::LinuxEditor:
        case Engine::RuntimePlatform::WindowsPlayer:
        case Engine::RuntimePlatform::WindowsEditor:
        case Engine::RuntimePlatform::OSXPlayer:
        case Engine::RuntimePlatform::OSXEditor:
        case Engine::RuntimePlatform::WebGLPlayer: return true;
        default: return false;
    }
}

// Jumps straight between -1, 0 and 1 without smoothing. With both keys held the positive one wins;
// they do not cancel out.
float KeyAxis(Engine::KeyCode positive, Engine::KeyCode negative) {
    if (Input::GetKey(positive)) return 1.0f;
    if (Input::GetKey(negative)) return -1.0f;
    return 0.0f;
}

}  // namespace

// Lets the static GetVehicleFireButton reach the bindings; the controller created last is the one
// it asks.
Engine::Ref<PCKeysController> PCKeysController::instance;

void PCKeysController::OnCreate() {
    instance = this;
    // Without a player the references stay empty, and Controlled and OnFoot then answer false,
    // which turns the gated actions off.
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player)) {
        playerController = player->GetComponent<Player::PlayerController>();
        weaponInvenoty = player->GetComponent<Combat::WeaponInventory>();
    }
    panelsManager = ServiceLocator::Get<GUI::PanelsManager>();
    pauser = ServiceLocator::Get<Pauser>();
    cameraManager = ServiceLocator::Get<Camera::CameraManager>();
}

void PCKeysController::Start() {
    // Elsewhere the on-screen objects stay visible and Update returns at once.
    if (!DesktopPlatform(Engine::SystemInfo::Platform())) return;
    isPC = true;
    for (const Engine::Ref<Engine::GameObject>& obj : objectForHide)
        if (obj) obj->SetActive(false);
}

void PCKeysController::Update() {
    if (!isPC) return;
    // Checked every frame, so a menu opened by any other code also gets its cursor, and closing it
    // locks the cursor again.
    if (!MenusClosed())
        ActivateCursor();
    else
        DeactivateCursor();

    // Comes before the wheel, so that in the frame the map opens the wheel already zooms instead
    // of switching guns.
    if (Input::GetKeyDown(mapCode)) OnClickMap();
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (mapShowed) {
        if (wheel != 0.0f) ZoomMap(wheel);
    } else if (wheel != 0.0f && Controlled() && OnFoot()) {
        if (wheel > 0.0f)
            NextGun();
        else
            PrevGun();
    }
    if (MenusClosed() && Controlled() && OnFoot()) PickGunByNumber();
    // The HUD's grenade bar, which switches throwables on touch screens, is not in the game yet.
    if (MenusClosed() && Controlled() && OnFoot() && weaponInvenoty && InputUtils::SwitchGrenade.IsDown())
        weaponInvenoty->SwitchGrenade();
    if (Input::GetKeyDown(pauseCode)) OnClickPause();

    // One press closes one screen, the map before the pause and the pause before the shop. With
    // none of them open it opens the pause.
    if (Input::GetKeyDown(Engine::KeyCode::Escape)) {
        if (mapShowed)
            OnClickMap();
        else if (pauseShowed)
            OnClickPause();
        else if (shoppingShowed)
            HideShop();
        else
            ShowPause();
    }
}

// The map stays open at the pause's time scale, so the frame's game time is tiny and the step offsets it.
void PCKeysController::ZoomMap(float wheel) {
    GUI::MapPanel* map = FindMapPanel();
    if (!map) return;
    const Engine::Camera* view = map->bigMapView.Get();
    if (!view) {
        Engine::Debug::LogError("The big map has no camera to zoom.");
        return;
    }
    const float size = view->OrthographicSize();
    const float step = Engine::Time::DeltaTime() * MapZoomStep;
    // The wheel gives only the direction; how far it turned plays no part in the step. The limits
    // are compared with the size before the step is taken.
    if (wheel > 0.0f && size < MapZoomInLimit)
        map->ZoomMap(step);
    else if (wheel < 0.0f && size > MapZoomOutLimit)
        map->ZoomMap(-step);
}

GUI::MapPanel* PCKeysController::FindMapPanel() {
    // The search runs once and a failed one is remembered too, so the map panel must be registered
    // before the first zoom.
    if (!mapPanelLookedUp) {
        mapPanelLookedUp = true;
        mapPanel = ServiceLocator::Get<GUI::MapPanel>();
    }
    return mapPanel.Get();
}

bool PCKeysController::Controlled() const {
    const Player::PlayerController* controller = playerController.Get();
    return controller && controller->Controlled();
}

// The airplane counts as on foot here: its controls are not the vehicles' ones.
bool PCKeysController::OnFoot() const {
    // Without a player controller this is false, so the negated test alone would take a missing
    // player for one in a vehicle. The vehicle actions therefore ask Controlled as well.
    const Player::PlayerController* controller = playerController.Get();
    return controller && !controller->UseVehicle();
}

// The axes are not limited to walking; they answer 0 as soon as the player is not controlled.
float PCKeysController::Horizontal() const { return Controlled() ? KeyAxis(rightCode, leftCode) : 0.0f; }
float PCKeysController::Vertical() const { return Controlled() ? KeyAxis(frontCode, backCode) : 0.0f; }
// From here to FlyDown the answer stays true for as long as the key is held, so a caller that
// needs a single press has to detect the change itself.
bool PCKeysController::Sprint() const { return Controlled() && OnFoot() && Input::GetKey(sprintCode); }
bool PCKeysController::Crouche() const { return Controlled() && OnFoot() && Input::GetKey(crouchCode); }
bool PCKeysController::Jump() const { return Controlled() && OnFoot() && Input::GetKey(jumpCode); }
bool PCKeysController::Fly() const { return Controlled() && OnFoot() && Input::GetKey(flyCode); }
bool PCKeysController::FlyUp() const { return Controlled() && OnFoot() && Input::GetKey(flyUpCode); }
bool PCKeysController::FlyDown() const { return Controlled() && OnFoot() && Input::GetKey(flyDownCode); }
// True only in the frame the key goes down, and in a vehicle as well as on foot.
bool PCKeysController::Equip() const { return Controlled() && Input::GetKeyDown(equipCode); }
bool PCKeysController::Rope() const { return Controlled() && OnFoot() && Input::GetKeyDown(ropeCode); }
// Attack reports the press once, Attacking the whole time the binding is held. Both need closed
// menus, so that a click on a menu does not also attack.
bool PCKeysController::Attack() const { return MenusClosed() && Controlled() && OnFoot() && attackCode.Down(); }
bool PCKeysController::Attacking() const { return MenusClosed() && Controlled() && OnFoot() && attackCode.Held(); }
bool PCKeysController::Laser() const { return MenusClosed() && Controlled() && OnFoot() && laserCode.Held(); }
bool PCKeysController::MagicShield() const {
    return MenusClosed() && Controlled() && OnFoot() && magicShield.Held();
}

// Reports only the frame of the press, unlike Laser and MagicShield, which follow the held
// binding.
bool PCKeysController::ScopeAim() const { return MenusClosed() && Controlled() && OnFoot() && aimCode.Down(); }

// Either of two keys will do for each direction. OnFoot is not asked, so the airplane, which
// counts as on foot, gets these answers too.
bool PCKeysController::VehicleFront() const {
    return Controlled() && (Input::GetKey(vehicleFrontCode) || Input::GetKey(vehicleAlternativeFrontCode));
}
bool PCKeysController::VehicleBack() const {
    return Controlled() && (Input::GetKey(vehicleBackCode) || Input::GetKey(vehicleAlternativeBackCode));
}
bool PCKeysController::VehicleLeft() const {
    return Controlled() && (Input::GetKey(vehicleLeftCode) || Input::GetKey(vehicleAlternativeLeftCode));
}
bool PCKeysController::VehicleRight() const {
    return Controlled() && (Input::GetKey(vehicleRightCode) || Input::GetKey(vehicleAlternativeRightCode));
}
// One press gives one action, and only in a vehicle.
bool PCKeysController::CargoAction() const {
    return Controlled() && !OnFoot() && Input::GetKeyDown(garbageCargoCode);
}
bool PCKeysController::PitchforkAction() const {
    return Controlled() && !OnFoot() && Input::GetKeyDown(garbagePitchforkCode);
}

// The vehicle weapons, from here to HelicopterAttack2, answer true for as long as the binding is
// held, but not behind an open menu.
bool PCKeysController::WaterShoot() const {
    return MenusClosed() && Controlled() && !OnFoot() && fireCannonCode.Held();
}
bool PCKeysController::TankMinigun() const {
    return MenusClosed() && Controlled() && !OnFoot() && tankMiniGunCode.Held();
}
bool PCKeysController::TankRockets() const {
    return MenusClosed() && Controlled() && !OnFoot() && tankRocketsCode.Held();
}
bool PCKeysController::HelicopterAttack1() const {
    return MenusClosed() && Controlled() && !OnFoot() && helicopterAttack001Code.Held();
}
bool PCKeysController::HelicopterAttack2() const {
    return MenusClosed() && Controlled() && !OnFoot() && helicopterAttack002Code.Held();
}

// The menu keys have no gate, since they must also answer while the player is not controlled. The
// shop and garage keys below do ask for control.
bool PCKeysController::ShowMap() const { return Input::GetKeyDown(mapCode); }
bool PCKeysController::Pause() const { return Input::GetKeyDown(pauseCode); }
bool PCKeysController::Left() const { return Input::GetKeyDown(leftArrow); }
bool PCKeysController::Right() const { return Input::GetKeyDown(rightArrow); }
bool PCKeysController::Buy() const { return Input::GetKeyDown(buyCode); }
bool PCKeysController::GoToShop() const { return Controlled() && Input::GetKeyDown(shopCode); }
bool PCKeysController::GoToGarage() const { return Controlled() && Input::GetKeyDown(garageCode); }
bool PCKeysController::Escape() const { return Input::GetKeyDown(Engine::KeyCode::Escape); }

void PCKeysController::OnClickMap() {
    if (mapShowed)
        HideBigMap();
    else
        ShowBigMap();
}

// A scene without the map screen keeps its screens: asking for a missing panel would hide them all.
void PCKeysController::ShowBigMap() {
    // Returning before the flag is set matters: with mapShowed true and no map, the wheel would
    // stop switching guns and Escape would try to close it.
    if (!panelsManager || !panelsManager->HasPanel(GUI::PanelType::Map)) return;
    mapShowed = true;
    panelsManager->ShowPanel(GUI::PanelType::Map);
}

void PCKeysController::HideBigMap() {
    ShowPreviousPanel();
    mapShowed = false;
}

// Before any panel change there is no previous panel, and the panels stay as they are.
void PCKeysController::ShowPreviousPanel() {
    if (!panelsManager) return;
    // The panel is asked for its type because panels are shown by type.
    if (const GUI::AbstractPanel* previous = panelsManager->PreviousPanel())
        panelsManager->ShowPanel(previous->GetPanelType());
}

void PCKeysController::OnApplicationPause(bool paused) {
    // Coming back does not resume the game; the player closes the pause. When the system reports
    // both a pause and a lost focus, the second finds pauseShowed set and does nothing.
    if (paused && !pauseShowed) ShowPause();
}

void PCKeysController::OnApplicationFocus(bool focused) {
    if (!focused && !pauseShowed) ShowPause();
}

void PCKeysController::OnClickPause() {
    if (pauseShowed)
        HidePause();
    else
        ShowPause();
}

void PCKeysController::ShowPause() {
    // The flag is set even without a pauser, so the next press of the pause key leads to
    // HidePause.
    pauseShowed = true;
    if (pauser) pauser->Pause();
    ActivateCursor();
}

void PCKeysController::HidePause() {
    if (pauser) pauser->Resume();
    pauseShowed = false;
    // If another menu is still open, the next Update on a desktop platform shows the cursor again.
    DeactivateCursor();
}

// Only records that the shop is open, which lets Escape close it; no panel or camera is changed
// here.
void PCKeysController::ShowShop() { shoppingShowed = true; }

void PCKeysController::OnClickShop() {
    if (shoppingShowed)
        HideShop();
    else
        shoppingShowed = true;
}

// Undoes the whole shop view: the camera goes back to the player and the game panel returns,
// whichever panel was shown before.
void PCKeysController::HideShop() {
    shoppingShowed = false;
    if (cameraManager) cameraManager->SetPlayerCamera();
    if (panelsManager) panelsManager->ShowPanel(GUI::PanelType::Game);
}

void PCKeysController::NextGun() {
    if (weaponInvenoty) weaponInvenoty->SwitchGun();
}

// 1 to 9 take the owned guns in their order; the number of the gun in hand puts it away.
void PCKeysController::PickGunByNumber() {
    if (!weaponInvenoty) return;
    // Relies on the number keys following each other in KeyCode: place 0 is key 1 and place 2 is
    // key 3. The place is a position among the owned guns, not a gun's identity.
    for (std::size_t place = 0; place < GunNumberKeys; ++place)
        if (Input::GetKeyDown(static_cast<Engine::KeyCode>(static_cast<std::size_t>(Engine::KeyCode::Alpha1) + place)))
            weaponInvenoty->PickOwnedGun(place);
}

void PCKeysController::PrevGun() {
    if (weaponInvenoty) weaponInvenoty->SwitchGunBack();
}

void PCKeysController::ActivateCursor() {
    // Called every frame while a menu is open, so it leaves a cursor that is already free alone;
    // DeactivateCursor does the same for a locked one.
    if (Engine::Cursor::Visible() && Engine::Cursor::LockState() == Engine::CursorLockMode::None) return;
    InputUtils::UnlockCuros();
}

void PCKeysController::DeactivateCursor() {
    if (!Engine::Cursor::Visible() && Engine::Cursor::LockState() == Engine::CursorLockMode::Locked) return;
    InputUtils::LockCursor();
}

bool PCKeysController::InHideObjects(const Engine::GameObject* obj) const {
    // Where Start did not hide the objects the answer is false, even for those in the list.
    return isPC && std::any_of(objectForHide.begin(), objectForHide.end(),
                               [&](const Engine::Ref<Engine::GameObject>& hidden) { return hidden.Get() == obj; });
}

// Lets vehicle code ask by the name of the on-screen button, which is matched with the bindings of
// that vehicle type. The gates of the matching action still apply; an unknown name, another
// vehicle type or no controller gives false.
bool PCKeysController::GetVehicleFireButton(VehicleType vehicleType, std::string_view buttonName) {
    const PCKeysController* keys = instance.Get();
    if (!keys) return false;
    switch (vehicleType) {
        case VehicleType::Helicopter:
            if (buttonName == keys->helicopterAttack001Code.alternativeButtonName) return keys->HelicopterAttack1();
            if (buttonName == keys->helicopterAttack002Code.alternativeButtonName) return keys->HelicopterAttack2();
            return false;
        case VehicleType::Tank:
            if (buttonName == keys->tankMiniGunCode.alternativeButtonName) return keys->TankMinigun();
            if (buttonName == keys->tankRocketsCode.alternativeButtonName) return keys->TankRockets();
            return false;
        default: return false;
    }
}

}  // namespace App
