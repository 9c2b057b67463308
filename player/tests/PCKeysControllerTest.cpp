/*
 * Presses simulated keys, mouse buttons and the wheel against a small scene and checks the panels,
 * the pause, the cursor, the gun in hand and the bindings that result. Build sets up the player,
 * the panels and the pauser, and MakeKeys adds the keys controller last, because it settles its
 * platform on its first frame. Hit and Scroll then drive it through its own Update. Tests that
 * read bindings directly switch that Update off, so a held key changes nothing but the value read.
 * The final test needs no scene and compares the default bindings with the input table and the
 * touch controls.
 */
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "combat/shooting/ShotController.h"
#include "foundation/classification/GunType.h"
#include "foundation/input/InputManagerAsset.h"
#include "foundation/input/InputUtils.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/MapPanel.h"
#include "gui/PanelsManager.h"
#include "gui/Pauser.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputManagerTable.h"
#include "platform/rendering/Camera.h"
#include "platform/system/SystemInfo.h"
#include "player/PlayerController.h"
#include "player/input/PCKeysController.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

using Engine::KeyCode;
using GUI::PanelType;
using Player::CharacterMode;

// A panel with nothing but a type, enough for the manager to tell one screen from another.
class TypedPanel : public GUI::AbstractPanel {
public:
    PanelType type = PanelType::Game;
    PanelType GetPanelType() const override { return type; }
};

// The player, the game, pause and map screens (the map with its camera), the pauser, one touch-only object
// and the desktop keys, on the platform the test chooses.
class PCKeysControllerTest : public Testing::PlayerTestScene {
protected:
    // The platform is set for the whole process, so it must be put back or it would carry over
    // into later tests.
    ~PCKeysControllerTest() override { Engine::SystemInfo::ResetToDefaults(); }

    void Build(Engine::RuntimePlatform platform = Engine::RuntimePlatform::LinuxPlayer) {
        controller = SpawnPlayer()->GetComponent<Player::PlayerController>();
        Engine::GameObject::Create("SharedGui")->AddComponent<GUI::SharedGui>();
        Engine::GameObject* root = Engine::GameObject::Create("PanelsManager");
        // Inactive while it is put together, so that the panels have their types and the manager
        // its roots before any of them wakes up.
        root->SetActive(false);
        for (PanelType type : {PanelType::Game, PanelType::Pause})
            Engine::GameObject::Create("Panel", &root->Transform())->AddComponent<TypedPanel>()->type = type;
        map = Engine::GameObject::Create("Map", &root->Transform())->AddComponent<GUI::MapPanel>();
        // The zoom test reads and writes this camera's size, and the map panel does not get one by
        // itself here.
        map->bigMapView = Engine::GameObject::Create("MapCamera")->AddComponent<Engine::Camera>();
        panels = root->AddComponent<GUI::PanelsManager>();
        panels->roots.emplace_back(root);
        // Only now do the panels and the manager come to life, with everything they need in place.
        root->SetActive(true);
        panels->ShowPanel(PanelType::Game);
        pauser = Engine::GameObject::Create("Pauser")->AddComponent<Pauser>();
        MakeKeys(platform);
    }

    // The platform is read on the controller's first frame.
    void MakeKeys(Engine::RuntimePlatform platform) {
        // Set before the component is made, and followed by a frame at the end, so the controller
        // sees this platform from the start. Changing the platform later takes a new controller,
        // which is why the platform test destroys the old one and calls this again.
        Engine::SystemInfo::SetPlatform(platform);
        touchOnly = Engine::GameObject::Create("TouchOnly");
        keys = Engine::GameObject::Create("Keys")->AddComponent<PCKeysController>();
        // Handed over before the first frame, in which the desktop platforms hide the listed
        // objects.
        keys->objectForHide.emplace_back(touchOnly);
        Step();
    }

    // Down in one frame, the controller's Update sees it in the next.
    void Hit(KeyCode key) {
        // The key is down for one frame and up for the next, so one call counts as one press and
        // the keys that toggle something switch it once.
        input.SetKey(key, true);
        Step();
        input.SetKey(key, false);
        Step();
    }
    void Scroll(float amount) {
        input.AddScroll({0.0f, amount});
        // Two frames, as with a key: one to take in the scroll and one for the controller to act
        // on it.
        Step(2);
    }

    // Visible and unlocked together. This is not simply the opposite of CursorLocked, as a hidden
    // but unlocked cursor is neither.
    bool CursorFree() const {
        return Engine::Cursor::Visible() && Engine::Cursor::LockState() == Engine::CursorLockMode::None;
    }
    bool CursorLocked() const {
        return !Engine::Cursor::Visible() && Engine::Cursor::LockState() == Engine::CursorLockMode::Locked;
    }

    // Filled by Build, except that MakeKeys replaces keys and touchOnly each time it runs.
    Player::PlayerController* controller = nullptr;
    GUI::PanelsManager* panels = nullptr;
    GUI::MapPanel* map = nullptr;
    Pauser* pauser = nullptr;
    Engine::GameObject* touchOnly = nullptr;
    PCKeysController* keys = nullptr;
};

TEST_F(PCKeysControllerTest, OnlyDesktopPlatformsHideTheTouchObjectsAndTakeTheKeys) {
    const struct {
        Engine::RuntimePlatform platform;
        bool pc;
    } cases[] = {{Engine::RuntimePlatform::LinuxPlayer, true},   {Engine::RuntimePlatform::WindowsEditor, true},
                 {Engine::RuntimePlatform::OSXPlayer, true},     {Engine::RuntimePlatform::WebGLPlayer, true},
                 {Engine::RuntimePlatform::Android, false},      {Engine::RuntimePlatform::IPhonePlayer, false},
                 {Engine::RuntimePlatform::Tizen, false}};
    // Starts on a touch platform; the loop then swaps the controller for each case and keeps the
    // rest of the scene.
    Build(Engine::RuntimePlatform::Android);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // Destroyed at once rather than at the end of a frame, so the old controller is gone
        // before the new one is made.
        Engine::DestroyImmediate(&keys->GameObject());
        // A desktop case leaves the cursor locked. Without this the touch case after it would find
        // it locked and fail, although its own controller had not touched it.
        InputUtils::UnlockCuros();
        MakeKeys(c.platform);
        EXPECT_EQ(keys->IsPC(), c.pc);
        EXPECT_EQ(touchOnly->ActiveSelf(), !c.pc);
        EXPECT_EQ(keys->InHideObjects(touchOnly), c.pc);
        EXPECT_EQ(CursorLocked(), c.pc);
        // The same key press pauses on the desktop and must do nothing on a touch platform.
        Hit(KeyCode::Escape);
        EXPECT_EQ(keys->PauseShowed(), c.pc);
        EXPECT_EQ(Pauser::IsGamePaused(), c.pc);
        // Brings the game's time back to normal for the next case.
        pauser->Resume();
    }
}

TEST_F(PCKeysControllerTest, EscapeAndThePauseKeyTogglePauseAndCursor) {
    Build();
    for (KeyCode key : {KeyCode::Escape, KeyCode::P}) {
        SCOPED_TRACE(static_cast<int>(key));
        Hit(key);
        EXPECT_TRUE(keys->PauseShowed());
        EXPECT_EQ(Engine::Time::TimeScale(), Pauser::PAUSE_TIME_SCALE);
        EXPECT_TRUE(panels->CompareActivePanel(PanelType::Pause));
        EXPECT_TRUE(CursorFree());
        // Lets many frames pass, as a controller that locked the cursor again in its Update would
        // pass the check right after the key press.
        StepSeconds(0.5f);
        EXPECT_TRUE(CursorFree()) << "kept free while the menu is open";

        // The same key has to undo everything it did: time, panel and cursor.
        Hit(key);
        EXPECT_FALSE(keys->PauseShowed());
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(panels->CompareActivePanel(PanelType::Game));
        EXPECT_TRUE(CursorLocked());
    }
}

TEST_F(PCKeysControllerTest, EscapeClosesTheMapFirstThenLeavesShoppingAndOnlyThenPauses) {
    Build();
    Hit(KeyCode::M);
    EXPECT_TRUE(keys->MapShowed());
    EXPECT_TRUE(panels->CompareActivePanel(PanelType::Map));
    EXPECT_TRUE(Pauser::IsGamePaused()) << "the open map holds the game";
    // The cursor follows the map one frame late, so it is checked after a further frame.
    Step();
    EXPECT_TRUE(CursorFree()) << "from the frame after the map opened";
    // Shopping and the open map now hold at the same time, so the next Escape has to choose
    // between them. It closes the map and leaves shopping on.
    keys->ShowShop();
    Hit(KeyCode::Escape);
    EXPECT_FALSE(keys->MapShowed());
    EXPECT_TRUE(keys->ShoppingShowed());
    EXPECT_FALSE(keys->PauseShowed());
    EXPECT_TRUE(panels->CompareActivePanel(PanelType::Game));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // With the map gone this press ends shopping, and it must not open the pause menu as well.
    Hit(KeyCode::Escape);
    EXPECT_FALSE(keys->ShoppingShowed());
    EXPECT_FALSE(keys->PauseShowed());
    // Again one frame for the cursor to follow the change.
    Step();
    EXPECT_TRUE(CursorLocked());

    // Nothing is left to close, so the third press is the first to pause.
    Hit(KeyCode::Escape);
    EXPECT_TRUE(keys->PauseShowed());
}

TEST_F(PCKeysControllerTest, AnEndedGameStillMarksThePauseShownAndFreesTheCursor) {
    Build();
    // With the game ended the pauser leaves time and panels alone, while the keys controller still
    // keeps its own mark and frees the cursor. The second Escape therefore has something to undo.
    pauser->endGame = true;
    Hit(KeyCode::Escape);
    EXPECT_TRUE(keys->PauseShowed());
    EXPECT_TRUE(CursorFree());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(panels->CompareActivePanel(PanelType::Game));
    Hit(KeyCode::Escape);
    EXPECT_FALSE(keys->PauseShowed());
    EXPECT_TRUE(CursorLocked());
}

// One wheel notch at the open map's time scale: the frame's game time times the zoom step.
TEST_F(PCKeysControllerTest, TheWheelZoomsTheOpenMapWithinItsLimits) {
    Build();
    const float step = FrameDelta * Pauser::PAUSE_TIME_SCALE * PCKeysController::MapZoomStep;
    // The sizes are negative, and the rows pin the limits at -80 and -1000. Each direction minds
    // only its own limit: at -1100 a notch down changes nothing, but a notch up still moves back
    // towards the range, and -50 behaves the same way at the other end.
    const struct {
        float size;
        float wheel;
        float change;
    } cases[] = {{-100.0f, 1.0f, step},   {-80.0f, 1.0f, 0.0f},   {-50.0f, 1.0f, 0.0f},
                 {-900.0f, -1.0f, -step}, {-1000.0f, -1.0f, 0.0f}, {-1100.0f, -1.0f, 0.0f},
                 {-1100.0f, 1.0f, step},  {-50.0f, -1.0f, -step}};
    Hit(KeyCode::M);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        SCOPED_TRACE(c.wheel);
        // Set anew in each row, so that a row does not build on the zoom of the one before.
        map->bigMapView->SetOrthographicSize(c.size);
        Scroll(c.wheel);
        // Compares the change rather than the size, with a tolerance of one percent of a step.
        EXPECT_NEAR(map->bigMapView->OrthographicSize() - c.size, c.change, step * 0.01f);
    }
    // Closes the map again. The size of -100 is one that the first row could zoom, so standing
    // still now can come only from the closed map.
    Hit(KeyCode::M);
    map->bigMapView->SetOrthographicSize(-100.0f);
    Scroll(1.0f);
    EXPECT_EQ(map->bigMapView->OrthographicSize(), -100.0f) << "a closed map is not zoomed";
}

// Owned: the pistol and the shotgun. Each row acts once, the gun in hand carries over to the next row. In
// keyboard mode, so that a number key bound to another action as well would show here as a second switch.
TEST_F(PCKeysControllerTest, TheWheelAndTheNumberKeysPickOwnedGunsWhileTheMapIsClosed) {
    InputUtils::SetControlMode(ControlMode::keyboard);
    Build();
    auto& save = ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave();
    // Without this neither gun would count as owned, and the number keys and the wheel would have
    // nothing to switch to.
    for (GunType gun : {GunType::Pistol, GunType::Shotgun}) save.GetGunSave(gun)->buyed = true;
    const auto* shots = controller->GetComponent<Combat::ShotController>();
    // The order of the rows matters. Pressing 2 takes the shotgun and pressing it again puts it
    // away, which reads as Unknown; 3 then changes nothing, and 1 takes the pistol. The wheel and
    // N step between the two guns. The second "1" brings the pistol back, so that a 2 that got
    // through the open map would show as the shotgun. The map stays open for the last row.
    const struct {
        const char* act;
        std::function<void()> run;
        GunType inHand;
    } cases[] = {
        {"2", [&] { Hit(KeyCode::Alpha2); }, GunType::Shotgun},
        {"2 again", [&] { Hit(KeyCode::Alpha2); }, GunType::Unknown},
        {"3, past the owned guns", [&] { Hit(KeyCode::Alpha3); }, GunType::Unknown},
        {"1", [&] { Hit(KeyCode::Alpha1); }, GunType::Pistol},
        {"wheel up", [&] { Scroll(1.0f); }, GunType::Shotgun},
        {"wheel down", [&] { Scroll(-1.0f); }, GunType::Pistol},
        {"N, the weapon switch", [&] { Hit(KeyCode::N); }, GunType::Shotgun},
        {"1", [&] { Hit(KeyCode::Alpha1); }, GunType::Pistol},
        {"2 with the map open", [&] { Hit(KeyCode::M); Hit(KeyCode::Alpha2); }, GunType::Pistol},
        {"wheel with the map open", [&] { Scroll(1.0f); }, GunType::Pistol},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        c.run();
        // Read after each row, since the next one starts from this gun.
        EXPECT_EQ(shots->gunType, c.inHand);
    }
}

TEST_F(PCKeysControllerTest, TheMapClosesToThePanelShownBeforeIt) {
    Build();
    // Pause rather than the game panel lies under the map, so a map that simply went back to the
    // game would be caught.
    keys->ShowPause();
    keys->ShowBigMap();
    EXPECT_TRUE(panels->CompareActivePanel(PanelType::Map));
    keys->HideBigMap();
    EXPECT_TRUE(panels->CompareActivePanel(PanelType::Pause));
    EXPECT_FALSE(keys->MapShowed());
}

// Asking the switcher for a screen it lacks would hide every screen.
TEST_F(PCKeysControllerTest, TheMapKeyDoesNothingInASceneWithoutTheMap) {
    Build();
    // Removed at once, so the map is already missing when the key is pressed.
    Engine::DestroyImmediate(&map->GameObject());
    Hit(KeyCode::M);
    EXPECT_FALSE(keys->MapShowed());
    EXPECT_TRUE(panels->CompareActivePanel(PanelType::Game));
    // If the M key had marked the map as open, this Escape would be spent on closing it and no
    // pause would follow.
    Hit(KeyCode::Escape);
    EXPECT_TRUE(keys->PauseShowed()) << "Escape pauses, as with no map open";
}

// The kind of character mode in which a binding answers: any mode, on foot, or in a vehicle.
enum class Where { Anywhere, OnFoot, InVehicle };

// One row of the binding test: the query, the key that should answer it and the conditions it
// depends on. The last two fields say whether losing control of the player or having a menu open
// silences it.
struct BindingCase {
    const char* name;
    // A pointer to the query method, so that a single loop can call each of the differently named
    // queries.
    bool (PCKeysController::*read)() const;
    KeyCode key;
    Where where;
    bool needsControl;
    bool needsMenusClosed;
};

// The default bindings; the controller's own frame step is switched off, so map, pause and Escape only read.
TEST_F(PCKeysControllerTest, EachBindingReadsItsKeyOnlyInItsCondition) {
    // Several rows share a key, such as Space for Jump and FlyUp or the left mouse button for the
    // weapons. That is no conflict, as each query is read by itself and checked against its own
    // conditions.
    const BindingCase cases[] = {
        {"Sprint", &PCKeysController::Sprint, KeyCode::LeftShift, Where::OnFoot, true, false},
        {"Crouche", &PCKeysController::Crouche, KeyCode::C, Where::OnFoot, true, false},
        {"Jump", &PCKeysController::Jump, KeyCode::Space, Where::OnFoot, true, false},
        {"Fly", &PCKeysController::Fly, KeyCode::V, Where::OnFoot, true, false},
        {"FlyUp", &PCKeysController::FlyUp, KeyCode::Space, Where::OnFoot, true, false},
        {"FlyDown", &PCKeysController::FlyDown, KeyCode::C, Where::OnFoot, true, false},
        {"Equip", &PCKeysController::Equip, KeyCode::N, Where::Anywhere, true, false},
        {"Rope", &PCKeysController::Rope, KeyCode::Mouse2, Where::OnFoot, true, false},
        {"Attack", &PCKeysController::Attack, KeyCode::Mouse0, Where::OnFoot, true, true},
        {"Attacking", &PCKeysController::Attacking, KeyCode::Mouse0, Where::OnFoot, true, true},
        {"Laser", &PCKeysController::Laser, KeyCode::Mouse1, Where::OnFoot, true, true},
        {"MagicShield", &PCKeysController::MagicShield, KeyCode::U, Where::OnFoot, true, true},
        {"VehicleFront", &PCKeysController::VehicleFront, KeyCode::W, Where::Anywhere, true, false},
        {"VehicleFront alternative", &PCKeysController::VehicleFront, KeyCode::UpArrow, Where::Anywhere, true, false},
        {"VehicleBack", &PCKeysController::VehicleBack, KeyCode::DownArrow, Where::Anywhere, true, false},
        {"VehicleLeft", &PCKeysController::VehicleLeft, KeyCode::A, Where::Anywhere, true, false},
        {"VehicleRight", &PCKeysController::VehicleRight, KeyCode::RightArrow, Where::Anywhere, true, false},
        {"CargoAction", &PCKeysController::CargoAction, KeyCode::R, Where::InVehicle, true, false},
        {"PitchforkAction", &PCKeysController::PitchforkAction, KeyCode::UpArrow, Where::InVehicle, true, false},
        {"WaterShoot", &PCKeysController::WaterShoot, KeyCode::Mouse0, Where::InVehicle, true, true},
        {"TankMinigun", &PCKeysController::TankMinigun, KeyCode::Mouse0, Where::InVehicle, true, true},
        {"TankRockets", &PCKeysController::TankRockets, KeyCode::Mouse1, Where::InVehicle, true, true},
        {"HelicopterAttack1", &PCKeysController::HelicopterAttack1, KeyCode::Mouse0, Where::InVehicle, true, true},
        {"HelicopterAttack2", &PCKeysController::HelicopterAttack2, KeyCode::Mouse1, Where::InVehicle, true, true},
        {"ShowMap", &PCKeysController::ShowMap, KeyCode::M, Where::Anywhere, false, false},
        {"Pause", &PCKeysController::Pause, KeyCode::P, Where::Anywhere, false, false},
        {"Left", &PCKeysController::Left, KeyCode::LeftArrow, Where::Anywhere, false, false},
        {"Right", &PCKeysController::Right, KeyCode::RightArrow, Where::Anywhere, false, false},
        {"Buy", &PCKeysController::Buy, KeyCode::Return, Where::Anywhere, false, false},
        {"GoToShop", &PCKeysController::GoToShop, KeyCode::E, Where::Anywhere, true, false},
        {"GoToGarage", &PCKeysController::GoToGarage, KeyCode::G, Where::Anywhere, true, false},
        {"Escape", &PCKeysController::Escape, KeyCode::Escape, Where::Anywhere, false, false},
    };
    Build();
    // With its Update off, holding M, P or Escape opens no panel that would disturb the rows after
    // it.
    keys->SetEnabled(false);
    const auto read = [&](const BindingCase& c, CharacterMode mode) {
        // Set just before each read, so a result does not depend on what the last frame or the
        // previous read left as the mode.
        controller->runningMode = mode;
        return (keys->*c.read)();
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The right mode is one where the binding must answer, the wrong one is of the other kind.
        // A vehicle row uses Car and Default; the remaining rows use Default and Tank. A row valid
        // anywhere must answer in both.
        const CharacterMode right = c.where == Where::InVehicle ? CharacterMode::Car : CharacterMode::Default;
        const CharacterMode wrong = c.where == Where::InVehicle ? CharacterMode::Default : CharacterMode::Tank;
        EXPECT_FALSE(read(c, right)) << "not held";
        input.SetKey(c.key, true);
        // No further frame runs until the key is released, so queries that answer only in the
        // frame of the press can be checked like those that answer while the key is held.
        Step();
        EXPECT_TRUE(read(c, right));
        EXPECT_EQ(read(c, wrong), c.where == Where::Anywhere) << "in the other kind of mode";
        controller->controlled = false;
        EXPECT_EQ(read(c, right), !c.needsControl) << "not controlled";
        // Given back before the shopping check, which would otherwise fail for lack of control
        // rather than because of the menu.
        controller->controlled = true;
        keys->ShowShop();
        EXPECT_EQ(read(c, right), !c.needsMenusClosed) << "while shopping";
        // Leaves shopping again; if it stayed on, later rows that need the menus closed would read
        // false.
        keys->OnClickShop();
        // The release and a frame make sure that the next row begins with its key up, even when it
        // uses the same one.
        input.SetKey(c.key, false);
        Step();
    }
}

TEST_F(PCKeysControllerTest, MovementAxesFavourRightAndFrontAndNeedControl) {
    Build();
    // The second key is None where one key is enough. The pairs show which side wins: A with D
    // gives 1, and W with S gives 1. The up arrow gives 0 on both axes, so the arrows that steer
    // vehicles do not move the player on foot.
    const struct {
        KeyCode first;
        KeyCode second;
        float horizontal;
        float vertical;
    } cases[] = {{KeyCode::D, KeyCode::None, 1.0f, 0.0f},
                 {KeyCode::A, KeyCode::None, -1.0f, 0.0f},
                 {KeyCode::A, KeyCode::D, 1.0f, 0.0f},
                 {KeyCode::S, KeyCode::None, 0.0f, -1.0f},
                 {KeyCode::W, KeyCode::S, 0.0f, 1.0f},
                 {KeyCode::UpArrow, KeyCode::None, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first));
        for (KeyCode k : {c.first, c.second})
            if (k != KeyCode::None) input.SetKey(k, true);
        Step();
        EXPECT_EQ(keys->Horizontal(), c.horizontal);
        EXPECT_EQ(keys->Vertical(), c.vertical);
        // The keys are still held, so the zeros come from the missing control alone.
        controller->controlled = false;
        EXPECT_EQ(keys->Horizontal(), 0.0f);
        EXPECT_EQ(keys->Vertical(), 0.0f);
        controller->controlled = true;
        for (KeyCode k : {c.first, c.second})
            if (k != KeyCode::None) input.SetKey(k, false);
        // Lets the release take effect, or a key of this row would mix into the next one.
        Step();
    }
    EXPECT_EQ(keys->MouseMultiplier(), 10.0f);
}

TEST_F(PCKeysControllerTest, VehicleFireButtonsAnswerByTheirOnScreenNames) {
    Build();
    // Only the static query is of interest, so the controller does not act on the held mouse
    // button itself.
    keys->SetEnabled(false);
    controller->runningMode = CharacterMode::Helicopter;
    input.SetKey(KeyCode::Mouse0, true);
    Step();
    // Set again after the frame, so the reads below do not depend on what the frame made of the
    // mode.
    controller->runningMode = CharacterMode::Helicopter;
    // The vehicle passed in decides which names are known, while the current mode only has to be a
    // vehicle. With the left button held in a helicopter the tank's minigun still answers, but the
    // helicopter's minigun name means nothing for a tank or a car.
    const struct {
        VehicleType vehicle;
        std::string_view name;
        bool pressed;
    } cases[] = {{VehicleType::Helicopter, InputUtils::HeliMinigun.ButtonName(), true},
                 {VehicleType::Helicopter, InputUtils::HeliRockets.ButtonName(), false},
                 {VehicleType::Tank, InputUtils::TankMinigun.ButtonName(), true},
                 {VehicleType::Tank, InputUtils::TankRockets.ButtonName(), false},
                 {VehicleType::Tank, InputUtils::HeliMinigun.ButtonName(), false},
                 {VehicleType::Car, InputUtils::HeliMinigun.ButtonName(), false},
                 {VehicleType::Mech, InputUtils::MechPrimaryAttack.ButtonName(), false}};
    for (const auto& c : cases)
        EXPECT_EQ(PCKeysController::GetVehicleFireButton(c.vehicle, c.name), c.pressed) << c.name;

    // Swaps the left button for the right one, and the two rocket names now answer in place of the
    // miniguns.
    input.SetKey(KeyCode::Mouse0, false);
    input.SetKey(KeyCode::Mouse1, true);
    Step();
    controller->runningMode = CharacterMode::Tank;
    // Literal names here, so that a changed constant in InputUtils would not go unnoticed.
    EXPECT_TRUE(PCKeysController::GetVehicleFireButton(VehicleType::Tank, "TankRockets"));
    EXPECT_TRUE(PCKeysController::GetVehicleFireButton(VehicleType::Helicopter, "RocketsButton"));
    // The query is static and has to find a controller by itself. With none left it must answer
    // false rather than fail.
    Engine::DestroyImmediate(&keys->GameObject());
    EXPECT_FALSE(PCKeysController::GetVehicleFireButton(VehicleType::Tank, "TankRockets")) << "no controller";
}

// The defaults are the keys of the input manager's table for the same actions, and the on-screen names are
// the touch controls' names, so the desktop and the touch vocabulary never drift apart.
TEST_F(PCKeysControllerTest, DefaultBindingsAgreeWithTheInputManagerAndTheTouchControls) {
    // Made without a player and without running a frame, so the fields still hold their default
    // values. The reference stays valid because the object is not destroyed within the test.
    const PCKeysController& defaults = *Engine::GameObject::Create("Keys")->AddComponent<PCKeysController>();
    // An attack control is bound either to a key or to a mouse button. Both are turned into a key
    // code here, so that one comparison with the table serves them all.
    const auto key = [](const AttackControl& control) {
        return control.controlType == ControlType::Keys
                   ? control.keyCode
                   : Engine::InputSystem::MouseKey(static_cast<int>(control.mouseButtonType));
    };
    // Pairs a default key with the name of the table entry that has to contain it. Opposite
    // directions share an entry, since one axis holds both its negative and its positive key.
    const struct {
        KeyCode binding;
        std::string_view entry;
    } cases[] = {{defaults.frontCode, "Vertical"},
                 {defaults.backCode, "Vertical"},
                 {defaults.leftCode, "Horizontal"},
                 {defaults.rightCode, "Horizontal"},
                 {defaults.vehicleFrontCode, "Vertical"},
                 {defaults.vehicleBackCode, "Vertical"},
                 {defaults.vehicleLeftCode, "Horizontal"},
                 {defaults.vehicleRightCode, "Horizontal"},
                 {defaults.vehicleAlternativeFrontCode, "Vertical"},
                 {defaults.vehicleAlternativeBackCode, "Vertical"},
                 {defaults.vehicleAlternativeLeftCode, "Horizontal"},
                 {defaults.vehicleAlternativeRightCode, "Horizontal"},
                 {defaults.jumpCode, InputUtils::Jump.InputName()},
                 {defaults.flyCode, InputUtils::Fly.InputName()},
                 {defaults.flyUpCode, InputUtils::FlyUp.InputName()},
                 {defaults.flyDownCode, InputUtils::FlyDown.InputName()},
                 {defaults.sprintCode, InputUtils::RunFast.InputName()},
                 {defaults.equipCode, InputUtils::SwitchWeapon.InputName()},
                 {defaults.ropeCode, InputUtils::Rope.InputName()},
                 {key(defaults.attackCode), InputUtils::Attack.InputName()},
                 {key(defaults.laserCode), InputUtils::Eyes.InputName()},
                 {key(defaults.magicShield), InputUtils::MagicShield.InputName()},
                 {defaults.garbageCargoCode, InputUtils::LiftContainer.InputName()},
                 {defaults.garbagePitchforkCode, InputUtils::PitchforkUp.InputName()},
                 {key(defaults.fireCannonCode), InputUtils::WaterShoot.InputName()},
                 {key(defaults.tankMiniGunCode), InputUtils::TankMinigun.InputName()},
                 {key(defaults.tankRocketsCode), InputUtils::TankRockets.InputName()},
                 {key(defaults.helicopterAttack001Code), InputUtils::HeliMinigun.InputName()},
                 {key(defaults.helicopterAttack002Code), InputUtils::HeliRockets.InputName()},
                 {defaults.mapCode, InputUtils::Map.InputName()},
                 {defaults.shopCode, InputUtils::StartShopping.InputName()},
                 {defaults.garageCode, InputUtils::GarageDoors.InputName()},
                 {defaults.cameraSwitchCode, InputUtils::SwitchCamera.InputName()},
                 {defaults.pauseCode, InputUtils::Pause.InputName()}};
    const Engine::InputManagerTable table = InputManagerAsset::Load();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry));
        // Gathered over the whole table, because an entry name may occur more than once and the
        // key may sit in any of them. A match in one of the four key slots is enough, so this
        // checks that the key belongs to the action and not which direction it gives.
        bool bound = false;
        for (const Engine::InputAxisDefinition& d : table.Entries())
            if (d.name == c.entry)
                for (KeyCode k : {d.positiveKey, d.negativeKey, d.altPositiveKey, d.altNegativeKey})
                    bound = bound || k == c.binding;
        EXPECT_TRUE(bound);
    }

    // Holds references rather than copies, so the rows compare the controller's own fields with
    // the shared button definitions.
    const struct {
        const AttackControl& control;
        const InputButton& button;
    } names[] = {{defaults.attackCode, InputUtils::Attack},
                 {defaults.laserCode, InputUtils::Eyes},
                 {defaults.magicShield, InputUtils::MagicShield},
                 {defaults.fireCannonCode, InputUtils::WaterShoot},
                 {defaults.tankMiniGunCode, InputUtils::TankMinigun},
                 {defaults.tankRocketsCode, InputUtils::TankRockets},
                 {defaults.helicopterAttack001Code, InputUtils::HeliMinigun},
                 {defaults.helicopterAttack002Code, InputUtils::HeliRockets}};
    // GetVehicleFireButton is asked by on-screen name, so a name that differed from the touch
    // button's would leave that button without its desktop key.
    for (const auto& n : names) EXPECT_EQ(n.control.alternativeButtonName, n.button.ButtonName());
}

}  // namespace
}  // namespace App
