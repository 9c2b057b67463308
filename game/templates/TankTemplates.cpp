#include "game/templates/TankTemplates.h"

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/fire/FireManager.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/templates/EffectTemplates.h"
#include "game/templates/Graybox.h"
#include "game/templates/MountedGuns.h"
#include "game/templates/ScreenTexts.h"
#include "game/templates/Widgets.h"
#include "gui/TankPanel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/ui/touch/TouchButton.h"
#include "special_vehicles/TankManager.h"
#include "special_vehicles/WreckHelper.h"
#include "special_vehicles/tank/AcidCannon.h"
#include "special_vehicles/tank/DistantTankDestroyer.h"
#include "special_vehicles/tank/FindTank.h"
#include "special_vehicles/tank/PlayerTankController.h"
#include "special_vehicles/tank/PlayerTankTowerControl.h"
#include "special_vehicles/tank/TankController.h"
#include "special_vehicles/tank/TankTowerDestroyEffect.h"
#include "special_vehicles/tank/TankWheel.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleExplosion.h"
#include "vehicles/WreckDestroyer.h"
#include "vehicles/firetruck/TankTowerControl.h"

namespace App::Content {

namespace {

using Vehicles::Tank::TankController;

constexpr float Mass = 9000.0f;
// Positions in the tank's frame: origin on the ground between the tracks, +z forward.
constexpr glm::vec3 HullCentre{0.0f, 1.15f, 0.0f};
constexpr glm::vec3 HullSize{3.2f, 1.1f, 6.0f};
constexpr float TrackX = 1.45f;
constexpr int WheelsPerTrack = 6;
constexpr float FirstWheelZ = -2.5f;
constexpr float WheelSpacing = 1.0f;
// Ahead of the road wheels and a little higher: it meets a kerb or a slope before they do.
constexpr glm::vec3 IdlerAt{TrackX, 0.75f, 2.9f};
constexpr float WheelRadius = 0.4f;
constexpr float SuspensionDistance = 0.3f;
// The wheel's centre at full compression: at rest the hull rides a little above the tracks.
constexpr float WheelY = WheelRadius + 0.15f;
// Each road wheel carries a twelfth of the tank: stiff enough to leave it about its travel's middle.
constexpr float SpringPerKilogram = 10.0f;
constexpr float DamperPerKilogram = 1.25f;
// The tracks steer by a velocity change about the up axis each physics step, which the wheels' sideways grip
// takes back: with this yaw inertia and a soft sideways grip the two settle at about half a radian a second on
// the spot, and at speed the grip still holds the tank to its heading instead of letting it spin out.
constexpr glm::vec3 InertiaTensor{12000.0f, 3200.0f, 6000.0f};
constexpr Engine::WheelFrictionCurve TrackSideGrip{4.0f, 1.0f, 8.0f, 0.8f, 1.0f};
constexpr glm::vec3 CentreOfMassAt{0.0f, 0.6f, 0.0f};
constexpr float TankHealth = 3000.0f;

constexpr glm::vec3 TowerAt{0.0f, HullCentre.y + HullSize.y / 2.0f, -0.3f};
constexpr glm::vec3 TowerSize{2.2f, 0.7f, 2.6f};
constexpr float BarrelHeight = 0.4f;
constexpr float BarrelLength = 3.2f;
// The turret answers the camera within a couple of seconds, slower than a fire truck's light tower.
constexpr float TowerYawSpeed = 60.0f;
constexpr float TowerPitchSpeed = 30.0f;
constexpr glm::vec3 SeatAt{0.0f, 0.9f, 0.4f};
constexpr glm::vec3 CameraPivotAt{0.0f, 2.5f, 0.0f};
constexpr glm::vec3 CameraPointAt{0.0f, 2.0f, -9.0f};
constexpr float CameraDistance = 11.0f;
constexpr float CameraHeight = 2.5f;

constexpr glm::vec3 GunSwivelSize{0.3f, 0.3f, 0.3f};
// The minigun's least time between shots, and the rockets', seconds.
constexpr float MinigunShotInterval = 0.1f;
constexpr float RocketShotInterval = 1.0f;
constexpr int RocketDamage = 250;
constexpr float RocketBlastRadius = 5.0f;

constexpr glm::vec4 HullColour{0.33f, 0.38f, 0.24f, 1.0f};
constexpr glm::vec4 AcidHullColour{0.42f, 0.48f, 0.18f, 1.0f};
constexpr glm::vec4 Dark{0.12f, 0.12f, 0.12f, 1.0f};
constexpr glm::vec4 Burned{0.08f, 0.07f, 0.06f, 1.0f};
constexpr glm::vec4 AcidColour{0.55f, 0.95f, 0.2f, 0.7f};
constexpr glm::vec4 RocketColour{0.8f, 0.8f, 0.75f, 1.0f};

// The captions of the minigun's and the rockets' triggers, and the hint's line.
constexpr int MinigunCaptionTextId = 8501;
constexpr int RocketsCaptionTextId = 8502;
constexpr int FindTankTextId = 8500;

enum class TankWeapon { Minigun, Acid };

struct TankLook {
    const char* name;
    TankWeapon weapon;
    glm::vec4 colour;
};

constexpr TankLook BattleTank{"Tank", TankWeapon::Minigun, HullColour};
constexpr TankLook AcidTank{"AcidTank", TankWeapon::Acid, AcidHullColour};

// The turret's look: its body, and the barrel on the pitching cannon.
struct Turret {
    Engine::GameObject* tower;
    Engine::GameObject* cannon;
};

Turret MakeTurret(Engine::Transform& tank, const glm::vec4& colour) {
    Engine::GameObject* tower = MakeEmpty("Tower", tank, TowerAt);
    AddGrayboxBox(*tower, {0.0f, TowerSize.y / 2.0f, 0.0f}, TowerSize, colour);
    Engine::GameObject* cannon = MakeEmpty("Cannon", tower->Transform(), {0.0f, BarrelHeight, TowerSize.z / 2.0f});
    AddGrayboxBox(*cannon, {0.0f, 0.0f, BarrelLength / 2.0f}, {0.25f, 0.25f, BarrelLength}, colour);
    return {tower, cannon};
}

void AddHullLook(Engine::GameObject& root, const glm::vec4& colour) {
    AddGrayboxBox(root, HullCentre, HullSize, colour);
    for (float side : {-1.0f, 1.0f})
        AddGrayboxBox(root, {side * TrackX, 0.55f, 0.0f}, {0.6f, 0.9f, 6.4f}, Dark);
}

Engine::WheelCollider* MakeTrackWheel(Engine::Transform& parent, const char* name, const glm::vec3& at) {
    Engine::GameObject* holder = MakeEmpty(name, parent, at);
    holder->SetLayer(Layers::Impact);
    auto* wheel = holder->AddComponent<Engine::WheelCollider>();
    wheel->SetRadius(WheelRadius);
    wheel->SetSuspensionDistance(SuspensionDistance);
    wheel->SetSuspensionSpring({SpringPerKilogram * Mass, DamperPerKilogram * Mass, 0.5f});
    wheel->SetSidewaysFriction(TrackSideGrip);
    return wheel;
}

// The road wheels of one track under their parent, each with its visible wheel spinning with the track.
void MakeTrack(Engine::Transform& tank, TankController& drive, bool left) {
    const float x = left ? -TrackX : TrackX;
    Engine::GameObject* parent = MakeEmpty(left ? "LeftWheelColliders" : "RightWheelColliders", tank, glm::vec3(0.0f));
    for (int i = 0; i < WheelsPerTrack; ++i) {
        const glm::vec3 at{x, WheelY, FirstWheelZ + WheelSpacing * static_cast<float>(i)};
        Engine::WheelCollider* wheel = MakeTrackWheel(parent->Transform(), "WheelCollider", at);
        if (left && i == 0) drive.referenceWheel = wheel;
        Engine::GameObject* look = MakeEmpty("RoadWheel", tank, at);
        AddGrayboxBox(*look, glm::vec3(0.0f), {0.3f, 0.7f, 0.7f}, {0.25f, 0.25f, 0.25f, 1.0f});
        auto* spin = look->AddComponent<Vehicles::Tank::TankWheel>();
        spin->isLeft = left;
        spin->tankController = &drive;
        spin->wheelCollider = wheel;
    }
    (left ? drive.leftWheelCollidersParent : drive.rightWheelCollidersParent) = &parent->Transform();
    (left ? drive.leftIdlerWheel : drive.rightIdlerWheel) =
        MakeTrackWheel(tank, "IdlerWheel", {left ? -IdlerAt.x : IdlerAt.x, IdlerAt.y, IdlerAt.z});
}

// What a car meets when the tank drives into it: the squash area over the front, which crushes it.
void MakeSquashArea(Engine::Transform& tank) {
    Engine::GameObject* area = MakeEmpty("tankSquashArea", tank, {0.0f, 0.8f, HullSize.z / 2.0f + 0.4f});
    area->SetTag(Tags::ImpactSquashArea);
    area->SetLayer(Layers::IgnoreRaycast);
    AddBoxCollider(*area, glm::vec3(0.0f), {HullSize.x, 1.2f, 0.8f})->SetIsTrigger(true);
}

const std::shared_ptr<Engine::Template>& RocketTemplate() {
    static const auto made =
        MakeRocketTemplate("TankRocket", {RocketDamage, RocketBlastRadius, {0.2f, 0.2f, 0.8f}, 0.25f, RocketColour});
    return made;
}

void MakeMinigun(Engine::Transform& tower) {
    Combat::WeaponLauncher* launcher = MakeMountedGun(tower, "Minigun", {0.7f, TowerSize.y + 0.2f, 0.6f}, GunSwivelSize,
                                                      VehicleType::Tank, InputUtils::TankMinigun.ButtonName());
    launcher->SetGunType(GunType::Minigun);
    launcher->SetGunName("Minigun");
    // A shot waits for the fire rate past a time that each shot moves on by the fire rate again.
    launcher->SetFireRate(MinigunShotInterval / 2.0f);
}

void MakeRockets(Engine::Transform& tower) {
    Combat::WeaponLauncher* launcher = MakeMountedGun(tower, "Rockets", {-0.9f, TowerSize.y + 0.2f, 0.4f}, GunSwivelSize,
                                                      VehicleType::Tank, InputUtils::TankRockets.ButtonName());
    launcher->SetGunType(GunType::Rpg);
    launcher->SetGunName("TankRockets");
    launcher->SetIsAutomat(false);
    launcher->SetMissile(RocketTemplate());
    launcher->SetSpread(0.0f);
    launcher->SetFireRate(RocketShotInterval / 2.0f);
}

// The acid spray at the barrel's mouth, whose ray meets whatever rays may hit.
void MakeAcidSpray(Engine::Transform& cannon) {
    Engine::GameObject* nozzle = MakeEmpty("AcidNozzle", cannon, {0.0f, 0.0f, BarrelLength});
    auto* spray = nozzle->AddComponent<Vehicles::Tank::AcidCannon>();
    spray->layerMask = Engine::LayerMask::DefaultRaycastLayers;
    Engine::ParticleSystem& particles = AddParticles(nozzle->Transform(), "AcidSpray",
                                                     {AcidColour, 0.35f, 0.8f, 10.0f, 60.0f, 8.0f, false});
    // The particles rise along their object's up: turned to spray along the barrel.
    particles.Transform().SetLocalRotation(Engine::Mathf::Euler(90.0f, 0.0f, 0.0f));
    spray->waterFlowParticles = &particles;
    Engine::GameObject* jet = MakeEmpty("AcidFlow", nozzle->Transform(), glm::vec3(0.0f));
    AddGrayboxBox(*jet, {0.0f, 0.0f, 0.5f}, {0.2f, 0.2f, 1.0f}, AcidColour);
    jet->SetActive(false);
    spray->waterFlowObject = &jet->Transform();
}

Engine::GameObject* MakeEngineFire(Engine::Transform& tank, const char* name, bool heavy) {
    const ParticleLook light{{1.0f, 0.55f, 0.1f, 0.8f}, 0.45f, 0.7f, 1.2f, 15.0f, 20.0f, true};
    const ParticleLook strong{{0.55f, 0.25f, 0.1f, 0.8f}, 0.9f, 1.4f, 2.2f, 40.0f, 20.0f, true};
    Engine::GameObject* fire = &AddParticles(tank, name, heavy ? strong : light).GameObject();
    fire->Transform().SetLocalPosition({0.0f, HullCentre.y + HullSize.y / 2.0f, -HullSize.z / 2.0f + 0.6f});
    fire->SetActive(false);
    return fire;
}

// The turret that follows the player's aim, with the tank's weapons on it. Returns the turret.
Engine::Transform& MakeArmedTurret(Engine::Transform& tank, const TankLook& look) {
    const Turret turret = MakeTurret(tank, look.colour);
    auto* tower = turret.tower->AddComponent<Vehicles::Firetruck::TankTowerControl>();
    tower->horizontalSpeed = TowerYawSpeed;
    tower->verticalSpeed = TowerPitchSpeed;
    tower->cameraRotator = &tank;
    tower->cannonTransform = &turret.cannon->Transform();
    // Beside the turret under the tank, so that both local positions share the tank's frame.
    tower->virtualTarget =
        &MakeEmpty("VirtualTarget", tank, TowerAt + glm::vec3(0.0f, BarrelHeight, 10.0f))->Transform();
    tower->currentState = Vehicles::TankTowerState::Stay;
    if (look.weapon == TankWeapon::Minigun)
        MakeMinigun(turret.tower->Transform());
    else
        MakeAcidSpray(turret.cannon->Transform());
    MakeRockets(turret.tower->Transform());
    return turret.tower->Transform();
}

// The hub: the handle on the left, the seat inside, the camera anchor on its pivot, the health.
Vehicles::VehicleComponents* MakeHub(Engine::GameObject& root, const TankLook& look) {
    Engine::Transform& tank = root.Transform();
    auto* handle = MakeEmpty("Handle Trigger", tank, {-(HullSize.x / 2.0f + 1.0f), 0.0f, 0.0f}, 90.0f);
    handle->SetTag(Tags::HandleTrigger);
    handle->SetLayer(Layers::IgnoreRaycast);
    AddBoxCollider(*handle, {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 1.6f})->SetIsTrigger(true);
    Engine::GameObject* pivot = MakeEmpty("CameraPivot", tank, CameraPivotAt);

    auto* hub = root.AddComponent<Vehicles::VehicleComponents>();
    hub->type = VehicleType::Tank;
    hub->displayName = look.name;
    hub->handleTrigger = &handle->Transform();
    hub->doorReservator = root.AddComponent<Vehicles::DoorReservator>();
    hub->sitPoint = &MakeEmpty("Sit Point", tank, SeatAt)->Transform();
    hub->cameraTarget = &MakeEmpty("CameraTarget", pivot->Transform(), CameraPointAt)->Transform();
    hub->cameraViewSetting.distance = CameraDistance;
    hub->cameraViewSetting.height = CameraHeight;
    auto* health = root.AddComponent<Health>();
    health->SetMaxHealth(TankHealth);
    hub->health = health;
    return hub;
}

void BuildTank(Engine::GameObject& root, const TankLook& look) {
    Engine::Transform& tank = root.Transform();
    root.SetTag(Tags::Vehicle);
    root.SetLayer(Layers::Impact);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Mass);
    body->SetDrag(0.05f);
    AddBoxCollider(root, HullCentre, HullSize);
    AddHullLook(root, look.colour);

    auto* drive = root.AddComponent<TankController>();
    drive->centerOfMass = &MakeEmpty("CenterOfMass", tank, CentreOfMassAt)->Transform();
    drive->innertiaTensor = InertiaTensor;
    MakeTrack(tank, *drive, true);
    MakeTrack(tank, *drive, false);
    auto* engine = root.AddComponent<Engine::AudioSource>();
    engine->SetLoop(true);
    engine->SetSpatialBlend(1.0f);
    drive->m_MovementAudio = engine;
    drive->m_EngineIdling = Engine::AudioClip::Load("Audio/EngineLowDecel");
    drive->m_EngineDriving = Engine::AudioClip::Load("Audio/EngineLowAccel");
    // Off until somebody drives: the tracks hold the parking brake.
    drive->SetEnabled(false);

    Engine::Transform& tower = MakeArmedTurret(tank, look);
    MakeSquashArea(tank);

    Vehicles::VehicleComponents* hub = MakeHub(root, look);
    auto* manager = root.AddComponent<SpecialVehicles::TankManager>();
    manager->HasMinigun = true;
    manager->HasRockets = true;
    hub->tankManager = manager;
    root.AddComponent<Vehicles::Tank::PlayerTankController>();
    root.AddComponent<Vehicles::Tank::PlayerTankTowerControl>();
    root.AddComponent<Vehicles::Tank::DistantTankDestroyer>();

    auto* explosion = root.AddComponent<Vehicles::VehicleExplosion>();
    explosion->engineFire1 = MakeEngineFire(tank, "EngineFire", false);
    explosion->engineFire2 = MakeEngineFire(tank, "HeavyEngineFire", true);
    explosion->burnedVehiclePrefab = TankWreckTemplate();
    explosion->tankTower = &tower;
    root.AddComponent<FireManager>();
}

void BuildTankWreck(Engine::GameObject& root) {
    Engine::Transform& wreck = root.Transform();
    root.SetTag(Tags::Vehicle);
    root.SetLayer(Layers::Impact);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Mass);
    // Without its wheels the burned hull lies on its tracks.
    AddBoxCollider(root, {0.0f, HullCentre.y - 0.55f, 0.0f}, {HullSize.x, HullSize.y + 0.5f, HullSize.z});
    AddHullLook(root, Burned);

    // The turret comes off as a body of its own.
    const Turret turret = MakeTurret(wreck, Burned);
    turret.tower->SetLayer(Layers::Impact);
    auto* towerBody = turret.tower->AddComponent<Engine::Rigidbody>();
    towerBody->SetMass(Mass / 6.0f);
    AddBoxCollider(*turret.tower, {0.0f, TowerSize.y / 2.0f, 0.0f}, TowerSize);

    Engine::GameObject* pivot = MakeEmpty("CameraPivot", wreck, CameraPivotAt);
    auto* helper = root.AddComponent<SpecialVehicles::WreckHelper>();
    helper->cameraTarget = &MakeEmpty("CameraTarget", pivot->Transform(), CameraPointAt)->Transform();
    helper->tankTower = &turret.tower->Transform();
    root.AddComponent<Vehicles::Tank::TankTowerDestroyEffect>()->towerRigidbody = towerBody;
    root.AddComponent<Vehicles::WreckDestroyer>();
}

// A trigger of the tank screen at the right edge, over the walking and fighting buttons, which take four rows.
Engine::GameObject* MakeTrigger(Engine::GameObject& screen, std::string_view name, int row, int captionId) {
    constexpr float ButtonSize = 110.0f;
    Engine::GameObject* trigger =
        Widgets::MakeWidget(screen.Transform(), std::string(name), {1.0f, 0.0f},
                            {-40.0f, 40.0f + static_cast<float>(4 + row) * (ButtonSize + 12.0f)}, {ButtonSize, ButtonSize});
    trigger->AddComponent<Engine::TouchButton>()->SetCaption(LocalizationManager::Instance().GetText(captionId));
    return trigger;
}

}  // namespace

const std::shared_ptr<Engine::Template>& TankTemplate() {
    static const auto made =
        std::make_shared<Engine::Template>(BattleTank.name, [](Engine::GameObject& root) { BuildTank(root, BattleTank); });
    return made;
}

const std::shared_ptr<Engine::Template>& AcidTankTemplate() {
    static const auto made =
        std::make_shared<Engine::Template>(AcidTank.name, [](Engine::GameObject& root) { BuildTank(root, AcidTank); });
    return made;
}

const std::shared_ptr<Engine::Template>& TankWreckTemplate() {
    static const auto made = std::make_shared<Engine::Template>("TankWreck", BuildTankWreck);
    return made;
}

void BuildTankPanel(Engine::GameObject& switcher) {
    Engine::GameObject* screen = Widgets::MakeScreen("TankPanel", &switcher.Transform());
    screen->SetActive(false);
    auto* panel = screen->AddComponent<GUI::TankPanel>();
    if (InputUtils::ControlMode() == ControlMode::keyboard) return;
    panel->minigunButton = MakeTrigger(*screen, InputUtils::TankMinigun.ButtonName(), 0, MinigunCaptionTextId);
    panel->rocketsButton = MakeTrigger(*screen, InputUtils::TankRockets.ButtonName(), 1, RocketsCaptionTextId);
}

void BuildFindTankHint() {
    constexpr int FontSize = 30;
    constexpr float AboveTheCentre = 260.0f;
    Engine::GameObject* screen = Widgets::MakeScreen("FindTankHint", nullptr);
    ScreenTexts::Localize(*Widgets::MakeCentredLabel(screen->Transform(), "FindTankLabel", "Find a tank and get in!",
                                                     FontSize, AboveTheCentre),
                          FindTankTextId);
    screen->AddComponent<Vehicles::Tank::FindTank>();
}

}  // namespace App::Content
