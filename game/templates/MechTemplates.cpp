/*
 * Builds the player's mech out of boxes, and the screen for driving it. MechTemplate hands out one
 * of three kept templates, whose builders call BuildMech with a fixed technology. BuildMech sets
 * up the physics body, legs, cabin and sounds before the add-on, which reads the body's mass and
 * the sound holder, and adds the controllers last. The Guns table joins the two halves: an entry
 * becomes a gun on the cabin, a weapon switch row on the screen and, outside keyboard mode, a
 * touch trigger under the same button name.
 */
#include "game/templates/MechTemplates.h"

#include <iterator>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "game/templates/AbilityTemplates.h"
#include "game/templates/Graybox.h"
#include "game/templates/MechTechnologyTemplates.h"
#include "game/templates/MountedGuns.h"
#include "game/templates/Widgets.h"
#include "gui/MechPanel.h"
#include "gui/controls/WeaponSwitchControl.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Sprite.h"
#include "platform/rendering/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/touch/TouchButton.h"
#include "special_vehicles/MechManager.h"
#include "special_vehicles/mech/MechCabinRotator.h"
#include "special_vehicles/mech/MechController.h"
#include "special_vehicles/mech/MechSounds.h"
#include "special_vehicles/mech/PlayerMechController.h"
#include "special_vehicles/tank/DistantTankDestroyer.h"
#include "vehicles/VehicleComponents.h"

namespace App::Content {

namespace {

// The jetpack scales its forces by this mass: at 6000 the launch force comes to 6000 x 10 = 60000.
constexpr float Mass = 6000.0f;
// In the mech's frame: origin between the feet on the ground, +z forward.
constexpr glm::vec3 BodyAt{0.0f, 2.4f, 0.0f};
// The parts stack by height: the legs reach from 0 to 1.9, the body from 1.9 to 2.9 and the cabin
// from 2.85 to 3.75. Changing one height means moving the parts above it.
constexpr glm::vec3 BodySize{2.0f, 1.0f, 1.6f};
constexpr glm::vec3 LegSize{0.5f, 1.9f, 0.6f};
// Measured from the middle to one leg, so the legs stand 1.4 apart. The roller's wheels are placed
// at the same 0.7 in their own file and have to be moved along with it.
constexpr float LegSpacing = 0.7f;
constexpr glm::vec3 CabinAt{0.0f, 3.3f, 0.0f};
constexpr glm::vec3 CabinSize{1.8f, 0.9f, 1.8f};
constexpr glm::vec3 SeatAt{0.0f, 0.1f, 0.0f};
// Far behind and above: the mech stands taller than a bus.
constexpr float CameraDistance = 11.0f;
constexpr float CameraHeight = 4.0f;
// Seconds between two shots of one gun, about eight shots a second; MakeGun halves it for the
// launcher.
constexpr float ShotInterval = 0.12f;
constexpr glm::vec4 HullColour{0.35f, 0.42f, 0.3f, 1.0f};
constexpr glm::vec4 Dark{0.12f, 0.12f, 0.12f, 1.0f};

// One gun with its controls. The button's name goes both to the launcher and to the touch trigger,
// which is what links the two.
struct MechGun {
    const char* name;
    glm::vec3 at;  // on the cabin
    const InputButton* button;
    int captionTextId;  // of its on-screen trigger
};
// The order counts: the index picks the weapon switch row, from the top down, and the height of
// the touch trigger, from the bottom up.
constexpr MechGun Guns[] = {
    {"LeftGun", {-1.15f, 0.0f, 0.5f}, &InputUtils::MechPrimaryAttack, 8401},
    {"RightGun", {1.15f, 0.0f, 0.5f}, &InputUtils::MechSecondaryAttack, 8402},
};

// The panel's controls, in the text tables' ids.
constexpr int TechnologyCaptionTextId = 8400;
constexpr int FlyUpCaptionTextId = 6035;
constexpr int FlyDownCaptionTextId = 6036;
constexpr float TouchButtonSize = 110.0f;
constexpr float SwitchRowHeight = 56.0f;

// Each leg is a collider of its own child, part of the mech's body but never the ground the mech stands on.
void MakeLegs(Engine::Transform& mech) {
    // The side is also the sign of x, so -1 gives the left leg at x = -0.7.
    for (float side : {-1.0f, 1.0f}) {
        Engine::GameObject* leg = MakeEmpty(side < 0.0f ? "LeftLeg" : "RightLeg", mech, {side * LegSpacing, 0.0f, 0.0f});
        // Boxes are placed by their centre, so half the leg's height puts its sole on the ground,
        // at the mech's origin.
        const glm::vec3 centre{0.0f, LegSize.y / 2.0f, 0.0f};
        AddBoxCollider(*leg, centre, LegSize);
        AddGrayboxBox(*leg, centre, LegSize, Dark);
        // The foot is only drawn and has no collider. It reaches from 0.35 behind the leg's middle
        // to 0.75 in front of it, which shows where the mech faces.
        AddGrayboxBox(*leg, {0.0f, 0.1f, 0.2f}, {0.7f, 0.2f, 1.1f}, Dark);
    }
}

// The gun hangs on the cabin and so turns with it.
void MakeGun(Engine::Transform& cabin, const MechGun& gun) {
    Combat::WeaponLauncher* launcher = MakeMountedGun(cabin, gun.name, gun.at, {0.35f, 0.35f, 0.9f}, VehicleType::Mech,
                                                      gun.button->ButtonName());
    launcher->SetGunType(GunType::Minigun);
    launcher->SetGunName("Minigun");
    // A shot waits for the fire rate past a time that each shot moves on by the fire rate again.
    launcher->SetFireRate(ShotInterval / 2.0f);
}

// Makes a fully positional source that stays silent until something plays it. With a null clip the
// source is left empty.
Engine::AudioSource* AddSource(Engine::GameObject& owner, const char* clip, bool loop) {
    auto* source = owner.AddComponent<Engine::AudioSource>();
    if (clip) source->SetClip(Engine::AudioClip::Load(clip));
    source->SetLoop(loop);
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    return source;
}

void MakeSounds(Engine::Transform& mech) {
    // The add-ons look for this holder below the root and throw if it is missing, so it is built
    // for every mech. The Effects and Roller sources are not made here; an add-on that needs one
    // creates it.
    Engine::GameObject* holder = MakeEmpty("Sounds", mech, BodyAt);
    auto* sounds = holder->AddComponent<SpecialVehicles::MechSounds>();
    sounds->Engine = AddSource(*holder, "Audio/EngineLowDecel", true);
    // The step and leg sources have no clip of their own; the clips to choose from are in the two
    // lists filled below.
    sounds->FootSteps = AddSource(*holder, nullptr, false);
    sounds->LegMoves = AddSource(*holder, nullptr, false);
    for (const char* clip : {"Audio/Footstep1", "Audio/Footstep2", "Audio/Footstep3", "Audio/Footstep4"})
        sounds->FootStepClips.push_back(Engine::AudioClip::Load(clip));
    for (const char* clip : {"Audio/Swing1", "Audio/Swing2"}) sounds->LegsMoveClips.push_back(Engine::AudioClip::Load(clip));
}

// The cabin turns on the body; the point it aims at shares its parent, as the rotator compares local positions.
Engine::GameObject* MakeCabin(Engine::Transform& mech) {
    Engine::GameObject* cabin = MakeEmpty("Cabin", mech, CabinAt);
    AddGrayboxBox(*cabin, glm::vec3(0.0f), CabinSize, HullColour);
    // The window sits on the cabin's front face at z = 0.9. Being 0.05 thick, it stands out by
    // half of that and stays visible.
    AddGrayboxBox(*cabin, {0.0f, 0.1f, CabinSize.z / 2.0f}, {1.2f, 0.3f, 0.05f}, {0.6f, 0.8f, 0.9f, 1.0f});
    auto* rotator = cabin->AddComponent<SpecialVehicles::MechCabinRotator>();
    // The aim point starts exactly at the cabin's own position. It is a child of the mech rather
    // than of the cabin, so turning the cabin does not carry it along.
    rotator->localVirtualTarget = &MakeEmpty("CabinAim", mech, CabinAt)->Transform();
    AddSource(*cabin, "Audio/EngineHighDecel", true);
    for (const MechGun& gun : Guns) MakeGun(cabin->Transform(), gun);
    return cabin;
}

// Assembles a whole mech on an empty root. The technology only decides which add-on is attached;
// everything else is the same for all three kinds.
void BuildMech(Engine::GameObject& root, MechTechnologyKind technology) {
    Engine::Transform& mech = root.Transform();
    root.SetTag(Tags::Vehicle);
    root.SetLayer(Layers::Impact);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Mass);
    // Physics can push the mech but not turn it, so a tall body on two narrow legs does not topple
    // when it is hit.
    body->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    AddBoxCollider(root, BodyAt, BodySize);
    AddGrayboxBox(root, BodyAt, BodySize, HullColour);
    MakeLegs(mech);
    Engine::GameObject* cabin = MakeCabin(mech);
    MakeSounds(mech);
    root.AddComponent<Engine::Animator>()->SetController(Engine::AnimatorController::Load("Animation/Mech"));

    // The box stands on the ground at the mech's left, from 0 to 2 in height. As a trigger it
    // detects whoever enters it without blocking them.
    auto* handle = MakeEmpty("Handle Trigger", mech, {-2.0f, 0.0f, 0.0f}, 90.0f);
    handle->SetTag(Tags::HandleTrigger);
    handle->SetLayer(Layers::IgnoreRaycast);
    AddBoxCollider(*handle, {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.4f})->SetIsTrigger(true);

    auto* hub = root.AddComponent<Vehicles::VehicleComponents>();
    hub->type = VehicleType::Mech;
    hub->displayName = "Mech";
    hub->handleTrigger = &handle->Transform();
    // The seat belongs to the cabin and turns with it, while the camera target below belongs to
    // the mech and does not follow the cabin's turning.
    hub->sitPoint = &MakeEmpty("Sit Point", cabin->Transform(), SeatAt)->Transform();
    hub->cameraTarget = &MakeEmpty("CameraTarget", mech, CabinAt)->Transform();
    hub->cameraViewSetting.distance = CameraDistance;
    hub->cameraViewSetting.height = CameraHeight;
    hub->health = root.AddComponent<Health>();

    // The add-on plays on the mech's sources, so it comes after them and before the controller that binds it.
    if (technology == MechTechnologyKind::Jetpack) AddMechJetpack(root);
    // With None neither condition holds and the mech gets no add-on.
    if (technology == MechTechnologyKind::Roller) AddMechRoller(root);
    auto* controller = root.AddComponent<SpecialVehicles::MechController>();
    controller->AbilityShockWavePrefab = ShockWaveTemplate();
    controller->AbilityShieldPrefab = AbsorbShieldTemplate();
    // The shield is placed by the cabin's transform, not by the root, which lies on the ground
    // between the feet.
    controller->ShieldPosition = &cabin->Transform();
    hub->mechManager = root.AddComponent<SpecialVehicles::MechManager>();
    root.AddComponent<SpecialVehicles::PlayerMechController>();
    root.AddComponent<Vehicles::Tank::DistantTankDestroyer>();
}

// A single pixel is enough for a flat colour, since the sprite's rectangle covers the whole
// texture. Apply has to follow SetPixel for the colour to reach the drawn texture.
std::shared_ptr<Engine::Sprite> ColourSprite(const glm::vec4& colour) {
    auto texture = std::make_shared<Engine::Texture2D>(1, 1);
    texture->SetPixel(0, 0, colour);
    texture->Apply();
    return Engine::Sprite::Create(texture, {0.0f, 0.0f, 1.0f, 1.0f});
}

// Previous and next buttons around the weapon's name.
void MakeWeaponSwitch(Engine::Transform& screen, int index) {
    const std::string name = "WeaponSwitch" + std::to_string(index + 1);
    // Rows hang from the top right corner, 56 + 8 = 64 apart: row 0 at y = -40 and row 1 at y =
    // -104. The width of 3 x 56 + 160 = 328 holds both square buttons and the name, with half a
    // button to spare on each side.
    Engine::GameObject* row = Widgets::MakeWidget(screen, name, {1.0f, 1.0f},
                                                  {-40.0f, -40.0f - static_cast<float>(index) * (SwitchRowHeight + 8.0f)},
                                                  {3.0f * SwitchRowHeight + 160.0f, SwitchRowHeight});
    auto* control = row->AddComponent<GUI::Controls::WeaponSwitchControl>();
    auto* weaponName = Widgets::MakeWidget(row->Transform(), "WeaponName", {0.5f, 0.5f}, {0.0f, 0.0f},
                                           {160.0f, SwitchRowHeight})
                           ->AddComponent<Engine::Label>();
    weaponName->SetFontSize(24);
    control->textWeapon = weaponName;
    control->buttonPrev = Widgets::MakeButton(row->Transform(), "Previous", "<", {0.0f, 0.5f},
                                              {SwitchRowHeight / 2.0f, 0.0f}, glm::vec2(SwitchRowHeight));
    control->buttonNext = Widgets::MakeButton(row->Transform(), "Next", ">", {1.0f, 0.5f},
                                              {-SwitchRowHeight / 2.0f, 0.0f}, glm::vec2(SwitchRowHeight));
    // The row starts hidden, separately from the screen, so showing the screen alone does not
    // bring it up.
    row->SetActive(false);
}

// The name must be that of an input button, as it is what ties the touch to the action. The
// caption is looked up once, when the button is made.
Engine::TouchButton* MakeTouchButton(Engine::Transform& screen, std::string_view name, glm::vec2 anchor,
                                     glm::vec2 position, int captionId) {
    auto* button = Widgets::MakeWidget(screen, std::string(name), anchor, position, glm::vec2(TouchButtonSize))
                       ->AddComponent<Engine::TouchButton>();
    button->SetCaption(LocalizationManager::Instance().GetText(captionId));
    return button;
}

}  // namespace

const std::shared_ptr<Engine::Template>& MechTemplate(MechTechnologyKind technology) {
    // Indexed by the enum's value, so the entries must keep the order None, Jetpack, Roller. A new
    // kind needs its entry here, or the lookup runs past the end. The array is static, so the
    // returned reference stays valid.
    static const std::shared_ptr<Engine::Template> made[] = {
        std::make_shared<Engine::Template>("Mech", [](Engine::GameObject& root) { BuildMech(root, MechTechnologyKind::None); }),
        std::make_shared<Engine::Template>("JetpackMech",
                                           [](Engine::GameObject& root) { BuildMech(root, MechTechnologyKind::Jetpack); }),
        std::make_shared<Engine::Template>("RollerMech",
                                           [](Engine::GameObject& root) { BuildMech(root, MechTechnologyKind::Roller); }),
    };
    return made[static_cast<int>(technology)];
}

void BuildMechPanel(Engine::GameObject& switcher) {
    Engine::GameObject* screen = Widgets::MakeScreen("MechPanel", &switcher.Transform());
    // Switched off before anything is added, so that the controls are built under an inactive
    // screen.
    screen->SetActive(false);
    for (int i = 0; i < static_cast<int>(std::size(Guns)); ++i) MakeWeaponSwitch(screen->Transform(), i);
    auto* panel = screen->AddComponent<GUI::MechPanel>();
    panel->ImageFly = ColourSprite({0.3f, 0.55f, 0.9f, 1.0f});
    panel->ImageTransform = ColourSprite({0.9f, 0.55f, 0.2f, 1.0f});
    // With a keyboard the panel ends up with the weapon switches and images only, and its three
    // button fields are not set here.
    if (InputUtils::ControlMode() == ControlMode::keyboard) return;
    // Over the stick, where the thumb that steers is; the guns' triggers at the right edge over the four rows of
    // the walking and fighting buttons.
    const float overStick = 40.0f + 220.0f + 12.0f;
    // One button and its gap make 122, which puts the three buttons over the stick at x = 40, 162
    // and 284.
    const float step = TouchButtonSize + 12.0f;
    panel->buttonTechnology = MakeTouchButton(screen->Transform(), InputUtils::MechFly.ButtonName(), {0.0f, 0.0f},
                                              {40.0f, overStick}, TechnologyCaptionTextId);
    panel->buttonFlyUp = &MakeTouchButton(screen->Transform(), InputUtils::MechFlyUp.ButtonName(), {0.0f, 0.0f},
                                          {40.0f + step, overStick}, FlyUpCaptionTextId)
                              ->GameObject();
    panel->buttonFlyDown = &MakeTouchButton(screen->Transform(), InputUtils::MechFlyDown.ButtonName(), {0.0f, 0.0f},
                                            {40.0f + 2.0f * step, overStick}, FlyDownCaptionTextId)
                                ->GameObject();
    // Counting starts at 4 to skip the four rows below: the left gun's trigger is at y = 40 + 4 x
    // 122 = 528 and the right gun's at 650.
    for (int i = 0; i < static_cast<int>(std::size(Guns)); ++i)
        MakeTouchButton(screen->Transform(), Guns[i].button->ButtonName(), {1.0f, 0.0f},
                        {-40.0f, 40.0f + static_cast<float>(4 + i) * step}, Guns[i].captionTextId);
}

}  // namespace App::Content
