#include "game/templates/HelicopterTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/world/RotateObject.h"
#include "game/templates/City.h"
#include "game/templates/Graybox.h"
#include "game/templates/MountedGuns.h"
#include "game/templates/Widgets.h"
#include "gui/HelicopterPanel.h"
#include "gui/flight/AccelerationJoystick.h"
#include "gui/flight/AccelerationLeverView.h"
#include "gui/flight/CameraPositionRotator.h"
#include "gui/flight/TiltController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/touch/TouchButton.h"
#include "special_vehicles/HelicopterManager.h"
#include "special_vehicles/helicopter/HelicopterControls.h"
#include "special_vehicles/helicopter/HelicopterController.h"
#include "special_vehicles/helicopter/HelicopterCrashAnimation.h"
#include "special_vehicles/helicopter/PlayerControlDeactivator.h"
#include "special_vehicles/helicopter/WreckModelSwap.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/WreckDestroyer.h"

namespace App::Content {

namespace {

// The cruising floor collides with the helicopters' skids and nothing else, so that it holds a flying
// helicopter at its height while people, shots and cars pass through it.
constexpr int CruisingFloorLayer = 26;
constexpr int SkidLayer = 27;
// Above every roof but the office tower's, and within the landing reach of the streets and the park.
constexpr float CruisingHeight = 28.0f;
constexpr float Mass = 1200.0f;
// Pushed down this hard, a landing from the cruising height reaches the park within its three seconds.
constexpr float LandingAcceleration = 15.0f;
// Flying, the drag holds the top speed at the stick's acceleration over the drag.
constexpr float FlightDrag = 1.0f;
constexpr float RotorRate = 900.0f;

// Positions in the helicopter's frame: origin between the skids on the ground, +z forward.
constexpr glm::vec3 SeatAt{0.0f, 0.6f, 0.4f};
constexpr glm::vec3 CameraPivotAt{0.0f, 1.8f, 0.0f};
// Behind and above, on the pivot's arm: pitching the pivot swings the view up and down.
constexpr glm::vec3 CameraPointAt{0.0f, 3.0f, -12.0f};
// Under the nose, ahead of the cabin, so that its shots leave clear of the helicopter's own body.
constexpr glm::vec3 MinigunAt{0.0f, 0.2f, 2.3f};
// The least time between two of the minigun's shots, seconds.
constexpr float MinigunShotInterval = 0.1f;
// The strike's caption names the minigun's on-screen trigger too.
constexpr int AttackCaptionTextId = 6001;
constexpr glm::vec4 BodyColour{0.85f, 0.75f, 0.15f, 1.0f};
constexpr glm::vec4 Dark{0.12f, 0.12f, 0.12f, 1.0f};
constexpr glm::vec4 Burned{0.08f, 0.07f, 0.06f, 1.0f};
constexpr glm::vec4 FireColour{1.0f, 0.45f, 0.05f, 1.0f};

// The school's roof, south of the park: the pad lies on its eastern half.
constexpr glm::vec3 PadAt{7.0f, 9.0f, -48.0f};
constexpr glm::vec3 PadSize{8.0f, 0.1f, 8.0f};

void DeclareFlightLayers() {
    for (int layer = 0; layer < 32; ++layer) {
        Engine::Physics::IgnoreLayerCollision(CruisingFloorLayer, layer, layer != SkidLayer);
        Engine::Physics::IgnoreLayerCollision(SkidLayer, layer, layer != CruisingFloorLayer);
    }
}

Engine::BoxCollider* AddBoxCollider(Engine::GameObject& owner, const glm::vec3& centre, const glm::vec3& size) {
    auto* box = owner.AddComponent<Engine::BoxCollider>();
    box->SetCenter(centre);
    box->SetSize(size);
    return box;
}

void AddBox(Engine::GameObject& owner, const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour) {
    AddGrayboxVisual(owner, Engine::PrimitiveMeshes::Box(), size, centre, colour);
}

// The look of the cabin, boom, tail and skids; the tilt controller leans it with the stick.
Engine::GameObject* MakeModel(Engine::Transform& helicopter, const char* name, const glm::vec4& colour) {
    Engine::GameObject* model = MakeEmpty(name, helicopter, glm::vec3(0.0f));
    AddBox(*model, {0.0f, 0.35f, 0.4f}, {2.0f, 0.5f, 3.2f}, colour);
    AddBox(*model, {0.0f, 2.55f, 0.4f}, {2.0f, 0.3f, 3.2f}, colour);
    AddBox(*model, {0.0f, 1.5f, 2.0f}, {2.0f, 2.0f, 0.1f}, {0.6f, 0.8f, 0.9f, 1.0f});
    AddBox(*model, {0.0f, 1.6f, -3.5f}, {0.5f, 0.5f, 4.4f}, colour);
    AddBox(*model, {0.0f, 2.3f, -5.6f}, {0.1f, 1.4f, 0.8f}, colour);
    for (float side : {-1.0f, 1.0f}) AddBox(*model, {side * 1.0f, 0.05f, 0.4f}, {0.12f, 0.1f, 3.6f}, Dark);
    return model;
}

// The still blades are the rotor's own mesh, hidden while they spin and the blur shows.
App::RotateObject* MakeRotor(Engine::Transform& helicopter, Engine::GameObject*& blur) {
    Engine::GameObject* mast = MakeEmpty("RotorMast", helicopter, {0.0f, 2.9f, 0.4f});
    AddBox(*mast, glm::vec3(0.0f), {0.2f, 0.4f, 0.2f}, Dark);
    AddBox(*mast, {0.0f, 0.25f, 0.0f}, {8.0f, 0.05f, 0.3f}, Dark);
    Engine::GameObject* blades = &mast->Transform().Children().back()->GameObject();
    blades->SetName("Rotor");
    auto* rotor = blades->AddComponent<App::RotateObject>();
    rotor->axis = {0.0f, 1.0f, 0.0f};
    rotor->rate = RotorRate;
    rotor->SetEnabled(false);
    blur = MakeEmpty("RotorBlur", mast->Transform(), {0.0f, 0.25f, 0.0f});
    AddGrayboxVisual(*blur, Engine::PrimitiveMeshes::Cylinder(), {8.0f, 0.01f, 8.0f}, glm::vec3(0.0f),
                     {0.2f, 0.2f, 0.2f, 0.35f});
    blur->SetActive(false);
    return rotor;
}

// The pilot's gun under the nose; the flight controls switch its handle with themselves.
void MakeMinigun(Engine::Transform& helicopter) {
    Combat::WeaponLauncher* launcher = MakeMountedGun(helicopter, "Minigun", MinigunAt, {0.3f, 0.3f, 0.3f},
                                                      VehicleType::Helicopter, InputUtils::HeliMinigun.ButtonName());
    launcher->SetGunType(GunType::Minigun);
    launcher->SetGunName("Minigun");
    // A shot waits for the fire rate past a time that each shot moves on by the fire rate again.
    launcher->SetFireRate(MinigunShotInterval / 2.0f);
}

void BuildHelicopter(Engine::GameObject& root) {
    Engine::Transform& helicopter = root.Transform();
    root.SetTag(Tags::Vehicle);
    root.SetLayer(Layers::Impact);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Mass);
    body->SetDrag(FlightDrag);
    body->SetAngularDrag(2.0f);
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    body->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    // The cabin floor under the seat, its roof above the pilot's head, the boom: the pilot sits between them
    // and steps out sideways.
    AddBoxCollider(root, {0.0f, 0.35f, 0.4f}, {2.0f, 0.5f, 3.2f});
    AddBoxCollider(root, {0.0f, 2.55f, 0.4f}, {2.0f, 0.3f, 3.2f});
    AddBoxCollider(root, {0.0f, 1.6f, -3.5f}, {0.5f, 0.5f, 4.4f});

    Engine::GameObject* skids = MakeEmpty("AreaCollider", helicopter, glm::vec3(0.0f));
    skids->SetLayer(SkidLayer);
    AddBoxCollider(*skids, {0.0f, 0.05f, 0.4f}, {2.2f, 0.1f, 3.6f});
    skids->SetActive(false);

    Engine::GameObject* model = MakeModel(helicopter, "Model", BodyColour);
    model->AddComponent<Player::TiltController>()->SetEnabled(false);
    Engine::GameObject* burned = MakeModel(helicopter, "BurnedModel", Burned);
    burned->SetActive(false);
    Engine::GameObject* blur = nullptr;
    App::RotateObject* rotor = MakeRotor(model->Transform(), blur);
    Engine::GameObject* fire = MakeEmpty("RotorFire", helicopter, {0.0f, 3.0f, 0.4f});
    AddBox(*fire, glm::vec3(0.0f), {1.2f, 1.0f, 1.2f}, FireColour);
    fire->SetActive(false);
    MakeMinigun(helicopter);

    auto* handle = MakeEmpty("Handle Trigger", helicopter, {-1.8f, 0.0f, 0.4f}, 90.0f);
    handle->SetTag(Tags::HandleTrigger);
    handle->SetLayer(Layers::IgnoreRaycast);
    AddBoxCollider(*handle, {0.0f, 1.0f, 0.0f}, {1.6f, 2.0f, 3.0f})->SetIsTrigger(true);

    Engine::GameObject* pivot = MakeEmpty("CameraPivot", helicopter, CameraPivotAt);
    pivot->AddComponent<Player::CameraPositionRotator>()->maxVerticalAngle = 25.0f;

    auto* hub = root.AddComponent<Vehicles::VehicleComponents>();
    hub->type = VehicleType::Helicopter;
    hub->displayName = "Helicopter";
    hub->handleTrigger = &handle->Transform();
    hub->doorReservator = root.AddComponent<Vehicles::DoorReservator>();
    hub->sitPoint = &MakeEmpty("Sit Point", helicopter, SeatAt)->Transform();
    hub->cameraTarget = &MakeEmpty("CameraTarget", pivot->Transform(), CameraPointAt)->Transform();
    hub->health = root.AddComponent<Health>();

    auto* rotorSound = root.AddComponent<Engine::AudioSource>();
    rotorSound->SetClip(Engine::AudioClip::Load("Audio/EngineLowAccel"));
    rotorSound->SetLoop(true);

    root.AddComponent<Player::HelicopterControls>();
    root.AddComponent<Player::HelicopterController>()->SetEnabled(false);
    auto* manager = root.AddComponent<SpecialVehicles::HelicopterManager>();
    manager->minY = CruisingHeight;
    manager->landForce = Mass * LandingAcceleration;
    manager->areaCollider = skids;
    manager->propelerBlur = blur;
    manager->propelerRotator = rotor;
    hub->helicopterManager = manager;

    auto* wreck = root.AddComponent<SpecialVehicles::WreckModelSwap>();
    wreck->liveModel = model;
    wreck->burnedModel = burned;
    root.AddComponent<Vehicles::WreckDestroyer>();
    auto* crash = root.AddComponent<Player::HelicopterCrashAnimation>();
    crash->rotorFireGO = fire;
    crash->playersHelicopter = true;
    root.AddComponent<Player::PlayerControlDeactivator>();
}

void BuildPad() {
    Engine::GameObject* pad = MakeStaticBox("HelicopterPad", nullptr, PadAt + glm::vec3(0.0f, PadSize.y / 2.0f, 0.0f),
                                            PadSize, {0.25f, 0.25f, 0.28f, 1.0f});
    pad->SetLayer(Layers::Climbable);
    // The H, drawn on the pad.
    const glm::vec4 white{0.92f, 0.92f, 0.92f, 1.0f};
    for (float side : {-1.0f, 1.0f}) AddBox(*pad, {side * 1.5f, 0.06f, 0.0f}, {0.5f, 0.02f, 4.0f}, white);
    AddBox(*pad, {0.0f, 0.06f, 0.0f}, {3.0f, 0.02f, 0.5f}, white);
}

}  // namespace

const std::shared_ptr<Engine::Template>& HelicopterTemplate() {
    static const auto made = std::make_shared<Engine::Template>("Helicopter", BuildHelicopter);
    return made;
}

Engine::GameObject* MakeCruisingFloor(float height) {
    DeclareFlightLayers();
    constexpr float FloorSize = 2.0f * (CityPlan::HalfExtent + 60.0f);
    Engine::GameObject* floor = Engine::GameObject::Create("HeliGroundCollider");
    floor->SetTag(Tags::HeliGroundCollider);
    floor->SetLayer(CruisingFloorLayer);
    floor->Transform().SetPosition({0.0f, height - 0.5f, 0.0f});
    floor->AddComponent<Engine::BoxCollider>()->SetSize({FloorSize, 1.0f, FloorSize});
    return floor;
}

void PlaceHelicopter() {
    Engine::GameObject::Create("AccelerationJoystick")->AddComponent<Player::AccelerationJoystick>();
    Engine::GameObject* floor = MakeCruisingFloor(CruisingHeight);
    BuildPad();
    Engine::Instantiate(*HelicopterTemplate(), PadAt + glm::vec3(0.0f, PadSize.y, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The helicopter has found the floor; it stands only while one flies.
    floor->SetActive(false);
}

void BuildHelicopterPanel(Engine::GameObject& switcher) {
    Engine::GameObject* screen = Widgets::MakeScreen("HelicopterPanel", &switcher.Transform());
    screen->SetActive(false);
    screen->AddComponent<GUI::HelicopterPanel>();
    if (InputUtils::ControlMode() == ControlMode::keyboard) return;
    // Left of the buttons, over the camera pad whose vertical swipes move it.
    constexpr float Travel = 110.0f;
    Engine::Image* track = Widgets::MakePanel(screen->Transform(), "AccelerationLever", {520.0f, -40.0f},
                                              {24.0f, 2.0f * Travel + 40.0f}, {0.1f, 0.1f, 0.12f, 0.6f});
    Engine::Image* knob = Widgets::MakePanel(track->Transform(), "LeverKnob", {0.0f, 0.0f}, {56.0f, 40.0f},
                                             {0.9f, 0.9f, 0.92f, 0.9f});
    auto* view = track->GameObject().AddComponent<Player::AccelerationLeverView>();
    view->knob = knob->GetComponent<Engine::RectTransform>();
    view->travel = Travel;
    // The minigun's trigger, at the right edge over the walking and fighting buttons, which take four rows.
    constexpr float ButtonSize = 110.0f;
    auto* trigger = Widgets::MakeWidget(screen->Transform(), std::string(InputUtils::HeliMinigun.ButtonName()),
                                        {1.0f, 0.0f}, {-40.0f, 40.0f + 4.0f * (ButtonSize + 12.0f)},
                                        {ButtonSize, ButtonSize})
                        ->AddComponent<Engine::TouchButton>();
    trigger->SetCaption(LocalizationManager::Instance().GetText(AttackCaptionTextId));
}

}  // namespace App::Content
