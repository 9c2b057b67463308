#include "game/templates/MotorbikeTemplates.h"

#include <glm/glm.hpp>

#include "foundation/catalogues/VehiclePrefabId.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/settings/SettingsManager.h"
#include "game/templates/CarTemplates.h"
#include "game/templates/EmergencyTemplates.h"
#include "game/templates/Graybox.h"
#include "game/templates/TrafficCarTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/resources/Resources.h"
#include "special_vehicles/motorbike/MotorbikeAnimator.h"
#include "special_vehicles/motorbike/MotorbikeControl.h"
#include "special_vehicles/motorbike/MotorbikeCrasher.h"
#include "special_vehicles/motorbike/MotorbikeModesHelper.h"
#include "special_vehicles/motorbike/PlayerMotorbikeController.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleAnimatorController.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/CarAudio.h"
#include "vehicles/car/CarSounds.h"
#include "vehicles/car/SkidEffectControl.h"
#include "vehicles/parking/CarStopper.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App::Content {

namespace {

constexpr const char* MotorbikeId = "Motorbike";

// Positions in the bike's frame: origin on the ground between the wheels, +z forward.
constexpr float WheelRadius = 0.32f;
constexpr float WheelBase = 1.4f;
constexpr float FrontAxle = WheelBase / 2.0f;
constexpr float BackAxle = -WheelBase / 2.0f;
constexpr float SuspensionDistance = 0.2f;
// The wheel's centre at full compression, so that the bike at rest stands with its origin near the ground.
constexpr float WheelTop = WheelRadius + 0.1f;
// Bike and rider.
constexpr float Mass = 220.0f;
// Per kilogram a wheel carries: at rest it sits 70 % into its travel, damped to settle without bouncing.
constexpr float SpringPerKilogram = 9.81f / ((0.7f - 0.5f) * SuspensionDistance);
constexpr float DamperPerKilogram = 16.0f;
// The rider's origin is at his feet; seated, his feet reach the pegs.
constexpr float SeatHeight = 0.2f;
constexpr float HandlebarHeight = 1.05f;
constexpr float HandleSide = 0.8f;
// Across the handlebar, what the traffic sensors look past.
constexpr float BodyWidth = 0.9f;
constexpr glm::vec4 Paint{0.15f, 0.2f, 0.25f, 1.0f};
constexpr glm::vec4 Tank{0.8f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 Dark{0.08f, 0.08f, 0.08f, 1.0f};
constexpr glm::vec4 Metal{0.75f, 0.75f, 0.78f, 1.0f};

Engine::WheelCollider* MakeWheel(const char* name, Engine::Transform& bike, float z) {
    auto* object = MakeEmpty(name, bike, {0.0f, WheelTop, z});
    object->SetLayer(Layers::Impact);
    auto* wheel = object->AddComponent<Engine::WheelCollider>();
    wheel->SetRadius(WheelRadius);
    wheel->SetSuspensionDistance(SuspensionDistance);
    // Each wheel carries half the bike.
    const float carried = Mass / 2.0f;
    wheel->SetSuspensionSpring({SpringPerKilogram * carried, DamperPerKilogram * carried, 0.5f});
    AddWheelEffects(*object);
    return wheel;
}

// A visible wheel: a tyre with a light bar across its face, so that its turning shows.
Engine::Transform* MakeWheelMesh(const char* name, Engine::Transform& parent, const glm::vec3& at) {
    auto* mesh = MakeEmpty(name, parent, at);
    auto* tyre = MakeEmpty("Tyre", mesh->Transform(), glm::vec3(0.0f));
    // The unit cylinder stands along y: laid on its side, its axis is the axle.
    tyre->Transform().SetLocalRotation(Engine::Mathf::Euler(0.0f, 0.0f, 90.0f));
    AddGrayboxVisual(*tyre, Engine::PrimitiveMeshes::Cylinder(), {2.0f * WheelRadius, 0.07f, 2.0f * WheelRadius},
                     glm::vec3(0.0f), Dark);
    AddGrayboxVisual(*mesh, Engine::PrimitiveMeshes::Box(), {0.16f, 0.06f, 1.7f * WheelRadius}, glm::vec3(0.0f),
                     Metal);
    return &mesh->Transform();
}

// Where a character stands to get on, on the bike's left, facing it.
Engine::Transform* MakeHandle(Engine::Transform& bike) {
    auto* handle = MakeEmpty("Handle Trigger", bike, {-HandleSide, 0.0f, 0.0f}, 90.0f);
    handle->SetTag(Tags::HandleTrigger);
    handle->SetLayer(Layers::IgnoreRaycast);
    auto* trigger = handle->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter({0.0f, 1.0f, 0.0f});
    trigger->SetSize({1.2f, 2.0f, 1.4f});
    return &handle->Transform();
}

// One engine loop on the root whose pitch follows the revs, and the idle and crash sounds on a child.
void AddEngineAudio(Engine::GameObject& root) {
    auto* engine = AddVehicleSound(root, "Audio/EngineHighAccel", true);
    engine->SetVolume(0.0f);
    auto* audio = root.AddComponent<Vehicles::CarAudio>();
    audio->engineSoundStyle = Vehicles::CarAudio::EngineAudioOptions::Simple;
    audio->highAccelClip = engine->Clip();
    audio->lowPitchMin = 1.0f;
    audio->lowPitchMax = 3.0f;
    audio->highPitchMultiplier = 0.8f;
    audio->maxRolloffDistance = 100.0f;
    auto* holder = MakeEmpty("Sounds", root.Transform(), {0.0f, 0.6f, 0.0f});
    auto* sounds = holder->AddComponent<Vehicles::CarSounds>();
    sounds->idleEngine = AddVehicleSound(*holder, "Audio/EngineLowDecel", true);
    sounds->crash = AddVehicleSound(*holder, "Audio/CarCrash");
    root.GetComponent<Vehicles::VehicleComponents>()->carSounds = sounds;
}

void SetUpDrive(SpecialVehicles::MotorbikeControl& drive, Engine::WheelCollider& front, Engine::WheelCollider& back) {
    drive.frontWheel = &front;
    drive.backWheel = &back;
    // Full lock up to walking pace, narrowing to a few degrees at 100 km/h, where a wide turn would throw
    // the bike over.
    drive.minSteerAngle = 6.0f;
    drive.maxSteerAngle = 30.0f;
    drive.startLimitSteerSpeed = 15.0f;
    drive.maxSteerLimitSpeed = 100.0f;
    // The drive's own default of 0.1 hardly brakes against a motor of 1800: this one stops the bike from
    // 50 km/h within a few seconds without locking the wheels.
    drive.breakTorque = 500.0f;
    drive.m_Topspeed = 160.0f;
}

// The leaning part: frame, tank, seat, handlebar with the front wheel, swing arm with the rear wheel, and
// the rider's seat, grips and pegs, which lean with it.
void BuildModel(Engine::GameObject& root, Vehicles::VehicleComponents& hub, SpecialVehicles::MotorbikeAnimator& model) {
    Engine::Transform& bike = root.Transform();
    auto* tilt = MakeEmpty("Tilt", bike, glm::vec3(0.0f));
    Engine::Transform& body = tilt->Transform();
    AddGrayboxVisual(*tilt, Engine::PrimitiveMeshes::Box(), {0.3f, 0.3f, 0.9f}, {0.0f, 0.6f, 0.05f}, Paint);
    AddGrayboxVisual(*tilt, Engine::PrimitiveMeshes::Box(), {0.36f, 0.22f, 0.45f}, {0.0f, 0.85f, 0.25f}, Tank);
    AddGrayboxVisual(*tilt, Engine::PrimitiveMeshes::Box(), {0.3f, 0.1f, 0.55f}, {0.0f, 0.8f, -0.3f}, Dark);

    auto* handles = MakeEmpty("Handles", body, {0.0f, HandlebarHeight, FrontAxle});
    AddGrayboxVisual(*handles, Engine::PrimitiveMeshes::Box(), {0.7f, 0.04f, 0.04f}, glm::vec3(0.0f), Dark);
    AddGrayboxVisual(*handles, Engine::PrimitiveMeshes::Box(), {0.05f, HandlebarHeight - WheelTop, 0.05f},
                     {0.0f, -(HandlebarHeight - WheelTop) / 2.0f, 0.0f}, Metal);
    hub.leftHandle = &MakeEmpty("LeftHandle", handles->Transform(), {-0.32f, 0.0f, 0.0f})->Transform();
    hub.rightHandle = &MakeEmpty("RightHandle", handles->Transform(), {0.32f, 0.0f, 0.0f})->Transform();
    model.handles = &handles->Transform();
    model.frontWheel = MakeWheelMesh("FrontWheelMesh", handles->Transform(), {0.0f, WheelTop - HandlebarHeight, 0.0f});
    model.frontWheelHelper = &MakeEmpty("FrontWheelHelper", bike, {0.0f, WheelTop, FrontAxle})->Transform();

    auto* swingArm = MakeEmpty("SwingArm", body, {0.0f, 0.45f, -0.15f});
    AddGrayboxVisual(*swingArm, Engine::PrimitiveMeshes::Box(), {0.08f, 0.06f, 0.5f}, {0.0f, 0.0f, 0.25f}, Metal);
    model.backWheelSuspension = &swingArm->Transform();
    model.backWheel = MakeWheelMesh("BackWheelMesh", body, {0.0f, WheelTop, BackAxle});
    model.tiltObject = &body;

    hub.sitPoint = &MakeEmpty("Sit Point", body, {0.0f, SeatHeight, -0.25f})->Transform();
    hub.leftPedal = &MakeEmpty("LeftPedal", body, {-0.22f, 0.35f, 0.05f})->Transform();
    hub.rightPedal = &MakeEmpty("RightPedal", body, {0.22f, 0.35f, 0.05f})->Transform();
}

void BuildMotorbike(Engine::GameObject& root) {
    Engine::Transform& bike = root.Transform();
    root.SetTag(Tags::Vehicle);
    root.SetLayer(Layers::Impact);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Mass);
    body->SetDrag(0.05f);
    body->SetAngularDrag(2.0f);
    body->SetCenterOfMass({0.0f, 0.45f, 0.0f});
    // Clear of the ground over the wheels, so that only they touch the road.
    auto* frame = root.AddComponent<Engine::BoxCollider>();
    frame->SetCenter({0.0f, 0.75f, 0.0f});
    frame->SetSize({0.4f, 0.5f, WheelBase + WheelRadius});

    auto* hub = root.AddComponent<Vehicles::VehicleComponents>();
    hub->type = VehicleType::Bike;
    hub->displayName = MotorbikeId;
    hub->handleTrigger = MakeHandle(bike);
    hub->doorReservator = root.AddComponent<Vehicles::DoorReservator>();
    hub->cameraTarget = &MakeEmpty("CameraTarget", bike, {0.0f, 1.4f, 0.0f})->Transform();
    hub->cameraViewSetting.distance = 4.5f;
    hub->cameraViewSetting.height = 1.9f;
    hub->health = root.AddComponent<Health>();

    Engine::WheelCollider* front = MakeWheel("FrontWheel", bike, FrontAxle);
    Engine::WheelCollider* back = MakeWheel("BackWheel", bike, BackAxle);
    auto* model = root.AddComponent<SpecialVehicles::MotorbikeAnimator>();
    model->frontWheelCollider = front;
    model->backWheelCollider = back;
    BuildModel(root, *hub, *model);
    SetUpDrive(*root.AddComponent<SpecialVehicles::MotorbikeControl>(), *front, *back);

    AddEngineAudio(root);
    auto* skid = root.AddComponent<Vehicles::SkidEffectControl>();
    skid->isBike = true;
    skid->audioSource = AddVehicleSound(*MakeEmpty("SkidSound", bike, {0.0f, 0.3f, 0.0f}), "Audio/TyreScreech", true);
    // Switched on by an AI rider's skid brake; it switches itself off again.
    skid->SetEnabled(false);
    root.AddComponent<SpecialVehicles::PlayerMotorbikeController>();
    root.AddComponent<SpecialVehicles::MotorbikeModesHelper>();
    root.AddComponent<SpecialVehicles::MotorbikeCrasher>();
    root.AddComponent<Vehicles::VehicleAnimatorController>();
    root.AddComponent<VehiclePrefabId>()->tid = MotorbikeId;
    // A bike nobody rides comes to rest; far from the player it goes (a parking spot switches that off).
    root.AddComponent<Vehicles::CarStopper>();
    root.AddComponent<Vehicles::DestroyGameObject>();
    // In traffic it follows the lanes like a car; the traffic spawner switches the police work off on a
    // civilian's bike.
    AddTrafficDriving(root, WheelBase + 2.0f * WheelRadius, BodyWidth, HandlebarHeight);
    AddEmergencyAI(root, MotorbikeId);
    // Last: on creation it applies its start mode to the player input and the engine audio above.
    hub->vehicleModesHandler = root.AddComponent<Vehicles::VehicleModesHandler>();
}

}  // namespace

const std::shared_ptr<Engine::Template>& MotorbikeTemplate() {
    static const auto made = std::make_shared<Engine::Template>(MotorbikeId, BuildMotorbike);
    return made;
}

void RegisterMotorbikeTemplates() {
    const VehicleSettingsItem* entry = SettingsManager::VehicleSettings()[MotorbikeId];
    if (entry && !entry->DeformablePrefab().empty())
        Engine::Resources::RegisterTemplate(entry->DeformablePrefab(), MotorbikeTemplate());
}

}  // namespace App::Content
