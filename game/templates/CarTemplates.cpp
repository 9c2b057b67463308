#include "game/templates/CarTemplates.h"

#include <algorithm>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "foundation/catalogues/VehiclePrefabId.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/fire/FireManager.h"
#include "foundation/health/Health.h"
#include "foundation/settings/SettingsManager.h"
#include "game/templates/EmergencyTemplates.h"
#include "game/templates/GarbageTemplates.h"
#include "game/templates/Graybox.h"
#include "game/templates/JobVehicles.h"
#include "game/templates/TrafficCarTemplates.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/kits/deformation/MeshDeformation.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/TrailRenderer.h"
#include "platform/resources/Resources.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleAnimatorController.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleExplosion.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/WreckDestroyer.h"
#include "vehicles/car/BrakeLight.h"
#include "vehicles/car/CarAudio.h"
#include "vehicles/car/CarController.h"
#include "vehicles/car/CarSounds.h"
#include "vehicles/car/PlayerCarControl.h"
#include "vehicles/car/SireneController.h"
#include "vehicles/car/SkidEffectControl.h"
#include "vehicles/car/WheelEffects.h"
#include "vehicles/deformations/Deformation.h"
#include "vehicles/deformations/DeformationController.h"
#include "vehicles/deformations/DeformationLowQuality.h"
#include "vehicles/deformations/WheelColliderCollision.h"
#include "vehicles/parking/CarStopper.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App::Content {

namespace {
using Vehicles::CarController;

// What tells one kind of car from another: its size, look and drive. Positions are in the car's frame, its
// origin on the ground between the wheels, +z forward, the driver on the left (-x).
struct CarKind {
    const char* id;
    float length;
    float width;
    float bodyHeight;   // top of the lower body above the ground
    float cabinHeight;  // roof above the lower body
    float cabinLength;
    float cabinOffset;  // along z, from the body's middle
    float wheelBase;
    float mass;
    float torque;        // over all wheels at full throttle
    float topSpeedKph;
    glm::vec4 colour;
    glm::vec4 cabinColour;
    bool siren;
    bool roofSign;
    // The kind's own equipment on top of the car (a garbage truck's gear), or none.
    void (*fitOut)(Engine::GameObject& root) = nullptr;
};

constexpr glm::vec4 Glass{0.2f, 0.25f, 0.3f, 1.0f};
constexpr glm::vec4 Black{0.1f, 0.1f, 0.1f, 1.0f};

constexpr CarKind Kinds[] = {
    {"Sedan", 4.4f, 1.8f, 0.95f, 0.5f, 2.2f, -0.2f, 2.7f, 1200.0f, 2600.0f, 120.0f,
     {0.2f, 0.35f, 0.6f, 1.0f}, Glass, false, false},
    {"Hatchback", 3.8f, 1.7f, 0.95f, 0.55f, 2.0f, -0.4f, 2.4f, 1000.0f, 2200.0f, 110.0f,
     {0.3f, 0.55f, 0.3f, 1.0f}, Glass, false, false},
    {"Coupe", 4.3f, 1.85f, 0.85f, 0.4f, 1.8f, -0.3f, 2.6f, 1150.0f, 3400.0f, 160.0f,
     {0.75f, 0.12f, 0.1f, 1.0f}, Glass, false, false},
    {"Taxi", 4.4f, 1.8f, 0.95f, 0.5f, 2.2f, -0.2f, 2.7f, 1200.0f, 2600.0f, 120.0f,
     {0.95f, 0.78f, 0.1f, 1.0f}, Glass, false, true},
    {"PoliceSedan", 4.6f, 1.85f, 0.95f, 0.5f, 2.3f, -0.2f, 2.8f, 1300.0f, 3000.0f, 140.0f,
     {0.92f, 0.92f, 0.92f, 1.0f}, Black, true, false},
    {"Ambulance", 5.4f, 2.0f, 1.1f, 1.3f, 3.6f, -0.7f, 3.3f, 2200.0f, 4200.0f, 110.0f,
     {0.95f, 0.95f, 0.95f, 1.0f}, {0.8f, 0.15f, 0.15f, 1.0f}, true, false},
    // The bare truck: its water tower and jobs are added by the fire truck's own template.
    {"Firetruck", 7.2f, 2.3f, 1.3f, 1.1f, 3.0f, 1.2f, 4.4f, 5000.0f, 9000.0f, 100.0f,
     {0.8f, 0.1f, 0.08f, 1.0f}, Glass, true, false},
    {"Bus", 10.0f, 2.5f, 1.4f, 1.3f, 8.6f, 0.2f, 6.2f, 9000.0f, 14000.0f, 90.0f,
     {0.2f, 0.55f, 0.75f, 1.0f}, Glass, false, false},
    {"GarbageTruck", GarbageTruckSize::Length, GarbageTruckSize::Width, GarbageTruckSize::BodyHeight, 1.1f, 2.0f, 2.6f,
     4.6f, 6000.0f, 14000.0f, 80.0f, {0.9f, 0.9f, 0.88f, 1.0f}, Glass, false, false, &FitOutGarbageTruck},
};

constexpr float WheelRadius = 0.35f;
constexpr float WheelWidth = 0.25f;
constexpr float SuspensionDistance = 0.25f;
// The wheel's centre at full compression, so that a car at rest stands with its origin near the ground.
constexpr float WheelTop = WheelRadius + 0.12f;
constexpr float SpringPerKilogram = 30.0f;
constexpr float DamperPerKilogram = 3.75f;
// How far a wheel hangs below full compression with the car at rest: where its mesh starts.
constexpr float RestSag = 0.05f;
constexpr float SeatHeight = 0.05f;
constexpr float DoorLength = 1.0f;
constexpr float HandleOffset = 0.7f;  // from the body's side to where a character stands at the door

std::shared_ptr<Engine::Material> Coloured(const glm::vec4& colour) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    material->SetColor("_Color", colour);
    return material;
}

// A drawn box on an object of its own, so that a component can switch its renderer (a brake light).
Engine::GameObject* MakeLamp(const char* name, Engine::Transform& parent, const glm::vec3& at, const glm::vec3& size,
                             const glm::vec4& colour) {
    auto* lamp = Engine::GameObject::Create(name, &parent);
    lamp->Transform().SetLocalPosition(at);
    lamp->Transform().SetLocalScale(size);
    lamp->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box());
    lamp->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Coloured(colour));
    return lamp;
}

// A solid part of the body: it joins the car's body and counts as the vehicle when hit.
Engine::GameObject* MakeBodyPart(const char* name, Engine::Transform& car, const glm::vec3& centre, const glm::vec3& size,
                                 const glm::vec4& colour) {
    Engine::GameObject* part = MakeStaticBox(name, &car, centre, size, colour);
    part->SetTag(Tags::VehicleCollider);
    part->SetLayer(Layers::Impact);
    return part;
}

}  // namespace

Engine::AudioSource* AddVehicleSound(Engine::GameObject& holder, const char* clipPath, bool loop) {
    auto* source = holder.AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(3.0f);
    source->SetMaxDistance(80.0f);
    source->SetLoop(loop);
    source->SetClip(Engine::AudioClip::Load(clipPath));
    return source;
}

namespace {

// The dark mark a skidding tyre leaves: it draws while it rides under the wheel and is removed after the skid.
const std::shared_ptr<Engine::Template>& SkidTrailTemplate() {
    static const auto trail = std::make_shared<Engine::Template>("SkidTrail", [](Engine::GameObject& root) {
        auto* renderer = root.AddComponent<Engine::TrailRenderer>();
        renderer->SetTime(Vehicles::WheelEffects::TrailLifetime + 5.0f);
        renderer->SetMinVertexDistance(0.2f);
        renderer->SetStartWidth(WheelWidth);
        renderer->SetEndWidth(WheelWidth);
        renderer->SetSharedMaterial(Coloured({0.05f, 0.05f, 0.05f, 1.0f}));
    });
    return trail;
}

}  // namespace

Vehicles::WheelEffects* AddWheelEffects(Engine::GameObject& wheel) {
    auto* smoke = Engine::GameObject::Create("TyreSmoke", &wheel.Transform());
    auto* particles = smoke->AddComponent<Engine::ParticleSystem>();
    particles->Main().playOnAwake = false;
    particles->Main().startLifetime = 1.2f;
    particles->Main().startSpeed = 0.6f;
    particles->Main().startSize = 0.6f;
    particles->Main().startColor = {0.85f, 0.85f, 0.85f, 0.6f};
    particles->Main().simulationSpace = Engine::ParticleSimulationSpace::World;
    particles->Emission().rateOverTime = 25.0f;
    particles->Shape().angle = 35.0f;
    smoke->Transform().SetLocalRotation(Engine::Mathf::Euler(-90.0f, 0.0f, 0.0f));

    auto* effects = wheel.AddComponent<Vehicles::WheelEffects>();
    effects->SkidTrailPrefab = SkidTrailTemplate();
    effects->skidParticles = particles;
    return effects;
}

namespace {

// A visible wheel: a tyre with a light bar across its face, so that its turning shows.
Engine::GameObject* MakeWheelMesh(Engine::Transform& car, const std::string& name, const glm::vec3& at) {
    auto* mesh = Engine::GameObject::Create(name, &car);
    mesh->Transform().SetLocalPosition(at);
    auto* tyre = Engine::GameObject::Create("Tyre", &mesh->Transform());
    // The unit cylinder stands along y: laid on its side, its axis is the axle.
    tyre->Transform().SetLocalRotation(Engine::Mathf::Euler(0.0f, 0.0f, 90.0f));
    tyre->Transform().SetLocalScale({2.0f * WheelRadius, WheelWidth / 2.0f, 2.0f * WheelRadius});
    tyre->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Cylinder());
    tyre->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Coloured(Black));
    AddGrayboxVisual(*mesh, Engine::PrimitiveMeshes::Box(), {WheelWidth + 0.02f, 0.12f, 1.7f * WheelRadius},
                     glm::vec3(0.0f), {0.75f, 0.75f, 0.78f, 1.0f});
    return mesh;
}

Engine::WheelCollider* MakeWheel(Engine::Transform& car, const std::string& name, const glm::vec3& at,
                                 CarController& controller) {
    auto* object = Engine::GameObject::Create(name, &car);
    object->SetLayer(Layers::Impact);
    object->Transform().SetLocalPosition(at);
    auto* wheel = object->AddComponent<Engine::WheelCollider>();
    wheel->SetRadius(WheelRadius);
    wheel->SetSuspensionDistance(SuspensionDistance);
    // Stiff enough for the car's weight to leave the wheel about its travel's middle.
    const float mass = car.GameObject().GetComponent<Engine::Rigidbody>()->Mass();
    wheel->SetSuspensionSpring({SpringPerKilogram * mass, DamperPerKilogram * mass, 0.5f});

    // What the wheel rolls onto: another car's body is dented where the wheel meets it.
    auto* tread = object->AddComponent<Engine::SphereCollider>();
    tread->SetIsTrigger(true);
    tread->SetRadius(WheelRadius);
    object->AddComponent<Vehicles::Deformations::WheelColliderCollision>();

    Vehicles::WheelEffects* effects = AddWheelEffects(*object);

    controller.m_WheelColliders.emplace_back(wheel);
    controller.m_WheelEffects.emplace_back(effects);
    controller.m_WheelMeshes.emplace_back(MakeWheelMesh(car, name + "Mesh", at - glm::vec3(0.0f, RestSag, 0.0f)));
    return wheel;
}

void SetUpDrive(CarController& drive, const CarKind& kind) {
    drive.m_CarDriveType = Vehicles::CarDriveType::FourWheelDrive;
    drive.m_CentreOfMassOffset = {0.0f, 0.35f, 0.1f};
    drive.m_MaximumSteerAngle = 30.0f;
    drive.m_SteerHelper = 0.6f;
    drive.m_TractionControl = 0.5f;
    drive.m_FullTorqueOverAllWheels = kind.torque;
    drive.m_ReverseTorque = kind.torque * 0.15f;
    drive.m_Downforce = 100.0f;
    drive.m_SpeedType = Vehicles::SpeedType::KPH;
    drive.m_Topspeed = kind.topSpeedKph;
    drive.NoOfGears = 5;
    drive.m_RevRangeBoundary = 1.0f;
    drive.m_SlipLimit = 0.35f;
    // Just under what locks a wheel, so that a full brake stops the car in the shortest way.
    drive.m_BrakeTorque = kind.mass * 0.85f;
}

void SetUpEngineAudio(Vehicles::CarAudio& audio) {
    audio.engineSoundStyle = Vehicles::CarAudio::EngineAudioOptions::FourChannel;
    audio.lowAccelClip = Engine::AudioClip::Load("Audio/EngineLowAccel");
    audio.lowDecelClip = Engine::AudioClip::Load("Audio/EngineLowDecel");
    audio.highAccelClip = Engine::AudioClip::Load("Audio/EngineHighAccel");
    audio.highDecelClip = Engine::AudioClip::Load("Audio/EngineHighDecel");
    // The sources play at most three times their pitch: the low loop runs from idle to 2.5 times faster.
    audio.lowPitchMin = 1.0f;
    audio.lowPitchMax = 2.5f;
    audio.highPitchMultiplier = 0.6f;
    audio.pitchMultiplier = 1.0f;
    audio.maxRolloffDistance = 120.0f;
}

Vehicles::CarSounds* MakeSounds(Engine::Transform& car) {
    // On a child: the engine audio removes every source of the car's root when it stops.
    auto* holder = MakeEmpty("Sounds", car, {0.0f, 0.8f, 0.0f});
    auto* sounds = holder->AddComponent<Vehicles::CarSounds>();
    sounds->idleEngine = AddVehicleSound(*holder, "Audio/EngineLowDecel", true);
    sounds->crash = AddVehicleSound(*holder, "Audio/CarCrash");
    sounds->horn = AddVehicleSound(*holder, "Audio/CarHorn");
    sounds->openDoor = AddVehicleSound(*holder, "Audio/CarDoorOpen");
    sounds->closeDoor = AddVehicleSound(*holder, "Audio/CarDoorClose");
    return sounds;
}

// The bar on the roof and, under it, the two lights the emergency AI switches on by activating their object.
void MakeSirenLights(Engine::Transform& car, float roof) {
    auto* bar = MakeEmpty("LightBar", car, {0.0f, roof, 0.0f});
    AddGrayboxVisual(*bar, Engine::PrimitiveMeshes::Box(), {0.3f, 0.12f, 0.25f}, {-0.35f, 0.06f, 0.0f},
                     {0.9f, 0.1f, 0.1f, 1.0f});
    AddGrayboxVisual(*bar, Engine::PrimitiveMeshes::Box(), {0.3f, 0.12f, 0.25f}, {0.35f, 0.06f, 0.0f},
                     {0.1f, 0.2f, 0.95f, 1.0f});
    auto* siren = MakeEmpty("SirenLights", bar->Transform(), {0.0f, 0.2f, 0.0f});
    auto* controller = siren->AddComponent<Vehicles::SireneController>();
    controller->maxLightIntensity = 3.0f;
    controller->speed = 2.0f;
    const struct {
        const char* name;
        float x;
        glm::vec4 colour;
    } lights[] = {{"SirenRed", -0.35f, {1.0f, 0.1f, 0.1f, 1.0f}}, {"SirenBlue", 0.35f, {0.15f, 0.3f, 1.0f, 1.0f}}};
    Engine::Light* made[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* light = MakeEmpty(lights[i].name, siren->Transform(), {lights[i].x, 0.0f, 0.0f})->AddComponent<Engine::Light>();
        light->SetType(Engine::LightType::Point);
        light->SetColor(lights[i].colour);
        light->SetRange(12.0f);
        light->SetIntensity(0.0f);
        made[i] = light;
    }
    controller->light1 = made[0];
    controller->light2 = made[1];
    siren->SetActive(false);
}

// A door turning about its front edge; its guard sits on it.
Engine::Transform* MakeDoor(const char* name, Engine::Transform& car, const CarKind& kind, float side,
                            Engine::Ref<Vehicles::DoorReservator>& guard) {
    const float hingeZ = kind.cabinOffset + 0.6f;
    auto* door = MakeEmpty(name, car, {side * (kind.width / 2.0f + 0.02f), kind.bodyHeight - 0.35f, hingeZ});
    AddGrayboxVisual(*door, Engine::PrimitiveMeshes::Box(), {0.05f, 0.6f, DoorLength}, {0.0f, 0.0f, -DoorLength / 2.0f},
                     kind.colour * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
    guard = door->AddComponent<Vehicles::DoorReservator>();
    return &door->Transform();
}

// Where a character stands to open the door, facing the car; touching it is how he enters.
Engine::Transform* MakeHandle(const char* name, Engine::Transform& car, const CarKind& kind, float side) {
    auto* handle = MakeEmpty(name, car, {side * (kind.width / 2.0f + HandleOffset), 0.0f, kind.cabinOffset + 0.1f},
                             side < 0.0f ? 90.0f : -90.0f);
    handle->SetTag(Tags::HandleTrigger);
    handle->SetLayer(Layers::IgnoreRaycast);
    auto* trigger = handle->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter({0.0f, 1.0f, 0.0f});
    trigger->SetSize({1.4f, 2.0f, 1.2f});
    return &handle->Transform();
}

// The graybox pieces are boxes with vertices at their corners only, so a dent reaches far enough to move the
// corners of the face that is hit.
constexpr float DentReach = 1.5f;
constexpr float DentPerForce = 0.01f;
// Bumping up a kerb or scraping the road is driving, not a crash.
constexpr float CrashSpeed = 4.0f;

// The lower body and the cabin dent; the lower body's corners are watched for the seat and the wheels.
void AddDeformation(Engine::GameObject& root, CarController& drive, std::initializer_list<Engine::GameObject*> cabs) {
    auto* controller = root.AddComponent<Vehicles::Deformations::DeformationController>();
    for (Engine::GameObject* cab : cabs) {
        auto* piece = cab->AddComponent<Engine::MeshDeformation>();
        piece->masterOverride = true;
        piece->hardness = controller->hardness;
        piece->radius = DentReach;
        piece->forceToDent = DentPerForce;
        piece->minImpactSpeed = CrashSpeed;
        controller->mainCabs.emplace_back(cab);
    }
    auto* damage = root.AddComponent<Vehicles::Deformations::Deformation>();
    damage->body = *cabs.begin();
    for (const auto& mesh : drive.m_WheelMeshes) damage->wheels.emplace_back(mesh);
    for (const auto& wheel : drive.m_WheelColliders) damage->wheelColliders.emplace_back(wheel);
}

// Flames rising from under the bonnet; the heavy fire is larger and smokier. Lit by the vehicle's explosion.
Engine::GameObject* MakeFire(const char* name, Engine::Transform& parent, const glm::vec3& at, bool heavy) {
    auto* fire = MakeEmpty(name, parent, at);
    fire->Transform().SetLocalRotation(Engine::Mathf::Euler(-90.0f, 0.0f, 0.0f));
    auto* flames = fire->AddComponent<Engine::ParticleSystem>();
    flames->Main().startLifetime = heavy ? 1.4f : 0.7f;
    flames->Main().startSpeed = heavy ? 2.2f : 1.2f;
    flames->Main().startSize = heavy ? 0.9f : 0.45f;
    flames->Main().startColor = heavy ? glm::vec4(0.55f, 0.25f, 0.1f, 0.8f) : glm::vec4(1.0f, 0.55f, 0.1f, 0.8f);
    flames->Main().simulationSpace = Engine::ParticleSimulationSpace::World;
    flames->Emission().rateOverTime = heavy ? 40.0f : 15.0f;
    flames->Shape().angle = 20.0f;
    return fire;
}

const glm::vec4 Charred{0.12f, 0.11f, 0.1f, 1.0f};

// The root of a car or its wreck: a vehicle to whatever hits it, with the car's weight.
void MakeVehicleBody(Engine::GameObject& root, const CarKind& kind) {
    root.SetTag(Tags::Vehicle);
    root.SetLayer(Layers::Impact);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(kind.mass);
    body->SetDrag(0.05f);
    body->SetAngularDrag(0.5f);
}

// What a car leaves when it explodes: a charred shell in the car's size that burns on until water puts it out
// and is gone after 45 s.
void BuildWreck(Engine::GameObject& root, const CarKind& kind) {
    MakeVehicleBody(root, kind);
    // Without wheels the shell sits on the ground.
    auto* shell = root.AddComponent<Engine::BoxCollider>();
    shell->SetCenter({0.0f, kind.bodyHeight / 2.0f, 0.0f});
    shell->SetSize({kind.width, kind.bodyHeight, kind.length});
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {kind.width, kind.bodyHeight - 0.15f, kind.length},
                     {0.0f, (kind.bodyHeight + 0.15f) / 2.0f, 0.0f}, Charred);
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {kind.width - 0.2f, kind.cabinHeight, kind.cabinLength},
                     {0.0f, kind.bodyHeight + kind.cabinHeight / 2.0f, kind.cabinOffset}, Charred);
    root.AddComponent<FireManager>()->SetWreckFire(
        MakeFire("WreckFire", root.Transform(), {0.0f, kind.bodyHeight, 0.0f}, true));
    root.AddComponent<Vehicles::WreckDestroyer>();
}

const std::shared_ptr<Engine::Template>& WreckTemplate(const CarKind& kind) {
    static std::map<std::string, std::shared_ptr<Engine::Template>, std::less<>> made;
    auto& entry = made[kind.id];
    if (!entry)
        entry = std::make_shared<Engine::Template>(std::string(kind.id) + "Wreck",
                                                   [&kind](Engine::GameObject& root) { BuildWreck(root, kind); });
    return entry;
}

// The engine fires, lit by the health left, and the wreck the car explodes into at zero health.
void AddExplosion(Engine::GameObject& root, const CarKind& kind) {
    auto* explosion = root.AddComponent<Vehicles::VehicleExplosion>();
    const glm::vec3 bonnet{0.0f, kind.bodyHeight, kind.length / 2.0f - 0.7f};
    explosion->engineFire1 = MakeFire("EngineFire", root.Transform(), bonnet, false);
    explosion->engineFire2 = MakeFire("HeavyEngineFire", root.Transform(), bonnet, true);
    explosion->engineFire1->SetActive(false);
    explosion->engineFire2->SetActive(false);
    explosion->burnedVehiclePrefab = WreckTemplate(kind);
    explosion->Car = true;
    root.AddComponent<FireManager>();
}

void BuildCar(Engine::GameObject& root, const CarKind& kind, CarDetail detail) {
    Engine::Transform& car = root.Transform();
    MakeVehicleBody(root, kind);

    const float lowerHeight = kind.bodyHeight - 0.35f;
    // The chassis, on the root: what the sensors of characters and cars take for "the vehicle". It sits just
    // inside the lower body, whose part (with the cabin) is what dents and counts as hit.
    auto* chassis = root.AddComponent<Engine::BoxCollider>();
    chassis->SetCenter({0.0f, 0.35f + lowerHeight / 2.0f, 0.0f});
    chassis->SetSize({kind.width - 0.1f, lowerHeight - 0.1f, kind.length - 0.1f});
    Engine::GameObject* lowerBody =
        MakeBodyPart("Body", car, {0.0f, 0.35f + lowerHeight / 2.0f, 0.0f}, {kind.width, lowerHeight, kind.length}, kind.colour);
    Engine::GameObject* cabin =
        MakeBodyPart("Cabin", car, {0.0f, kind.bodyHeight + kind.cabinHeight / 2.0f, kind.cabinOffset},
                     {kind.width - 0.2f, kind.cabinHeight, kind.cabinLength}, kind.cabinColour);
    const float roof = kind.bodyHeight + kind.cabinHeight;
    if (kind.roofSign)
        AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.7f, 0.22f, 0.3f}, {0.0f, roof + 0.11f, kind.cabinOffset},
                         {1.0f, 0.95f, 0.6f, 1.0f});
    for (float x : {-0.55f, 0.55f})
        AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.35f, 0.15f, 0.05f},
                         {x * kind.width / 1.8f, kind.bodyHeight - 0.2f, kind.length / 2.0f}, {1.0f, 1.0f, 0.85f, 1.0f});

    auto* drive = root.AddComponent<CarController>();
    SetUpDrive(*drive, kind);
    const float axle = kind.wheelBase / 2.0f;
    const float track = kind.width / 2.0f - WheelWidth / 2.0f;
    MakeWheel(car, "WheelFL", {-track, WheelTop, axle}, *drive);
    MakeWheel(car, "WheelFR", {track, WheelTop, axle}, *drive);
    MakeWheel(car, "WheelRL", {-track, WheelTop, -axle}, *drive);
    MakeWheel(car, "WheelRR", {track, WheelTop, -axle}, *drive);

    for (float x : {-0.55f, 0.55f}) {
        const glm::vec3 at{x * kind.width / 1.8f, kind.bodyHeight - 0.2f, -kind.length / 2.0f - 0.01f};
        Engine::GameObject* lamp = MakeLamp("BrakeLight", car, at,
                                            {0.35f, 0.15f, 0.05f}, {1.0f, 0.05f, 0.05f, 1.0f});
        lamp->AddComponent<Vehicles::BrakeLight>()->car = drive;
    }

    auto* hub = root.AddComponent<Vehicles::VehicleComponents>();
    hub->type = VehicleType::Car;
    hub->handleTrigger = MakeHandle("Handle Trigger", car, kind, -1.0f);
    hub->passengerHandleTrigger = MakeHandle("Passenger Handle Trigger", car, kind, 1.0f);
    hub->door = MakeDoor("LeftDoor", car, kind, -1.0f, hub->doorReservator);
    hub->passengerDoor = MakeDoor("RightDoor", car, kind, 1.0f, hub->passengerDoorReservator);
    // Low in the body: the seated character's origin is at his feet, and his head should stay under the roof.
    hub->sitPoint = &MakeEmpty("Sit Point", car, {-0.4f, SeatHeight, kind.cabinOffset})->Transform();
    hub->passengerSitPoint = &MakeEmpty("Passenger Sit Point", car, {0.4f, SeatHeight, kind.cabinOffset})->Transform();
    Engine::GameObject* driverBody =
        MakeEmpty("DriverCollider", car, {-0.4f, kind.bodyHeight + 0.3f, kind.cabinOffset});
    driverBody->SetTag(Tags::VehicleCollider);
    driverBody->SetLayer(Layers::Impact);
    auto* driverCollider = driverBody->AddComponent<Engine::BoxCollider>();
    driverCollider->SetSize({0.5f, 0.6f, 0.5f});
    hub->driverCollider = driverCollider;
    hub->cameraTarget = &MakeEmpty("CameraTarget", car, {0.0f, roof, 0.0f})->Transform();
    hub->cameraViewSetting.distance = kind.length + 2.0f;
    hub->cameraViewSetting.height = roof + 0.3f;
    hub->carSounds = MakeSounds(car);
    hub->health = root.AddComponent<Health>();
    if (detail == CarDetail::High)
        AddDeformation(root, *drive, {lowerBody, cabin});
    else
        root.AddComponent<Vehicles::Deformations::DeformationLowQuality>();
    AddExplosion(root, kind);

    SetUpEngineAudio(*root.AddComponent<Vehicles::CarAudio>());
    root.AddComponent<Vehicles::PlayerCarControl>();
    auto* skid = root.AddComponent<Vehicles::SkidEffectControl>();
    skid->audioSource = AddVehicleSound(*MakeEmpty("SkidSound", car, {0.0f, 0.3f, 0.0f}), "Audio/TyreScreech", true);
    // Switched on by the AI's skid brake; it switches itself off again.
    skid->SetEnabled(false);
    root.AddComponent<Vehicles::VehicleAnimatorController>();
    root.AddComponent<VehiclePrefabId>()->tid = kind.id;
    // A car nobody drives comes to rest; far from the player it goes (a parking spot switches that off).
    root.AddComponent<Vehicles::CarStopper>();
    root.AddComponent<Vehicles::DestroyGameObject>();
    if (kind.siren) MakeSirenLights(car, roof);
    AddTrafficDriving(root, kind.length, kind.width, kind.bodyHeight);
    AddVehicleJob(root, kind.id);
    AddEmergencyAI(root, kind.id);
    if (kind.fitOut) kind.fitOut(root);
    // Last: on creation it applies its start mode to the player control, the engine audio and the AI above.
    hub->vehicleModesHandler = root.AddComponent<Vehicles::VehicleModesHandler>();
}

const CarKind* KindOf(std::string_view id) {
    const auto* found = std::find_if(std::begin(Kinds), std::end(Kinds), [&](const CarKind& kind) { return kind.id == id; });
    return found != std::end(Kinds) ? found : nullptr;
}
}  // namespace

const std::vector<std::string_view>& CarIds() {
    static const std::vector<std::string_view> ids = [] {
        std::vector<std::string_view> all;
        for (const CarKind& kind : Kinds) all.emplace_back(kind.id);
        return all;
    }();
    return ids;
}

const std::shared_ptr<Engine::Template>& CarTemplate(std::string_view id, CarDetail detail) {
    static std::map<std::pair<std::string, CarDetail>, std::shared_ptr<Engine::Template>, std::less<>> made;
    static const std::shared_ptr<Engine::Template> none;
    const CarKind* kind = KindOf(id);
    if (!kind) return none;
    auto& entry = made[{std::string(id), detail}];
    if (!entry)
        entry = std::make_shared<Engine::Template>(
            kind->id, [kind, detail](Engine::GameObject& root) { BuildCar(root, *kind, detail); });
    return entry;
}

void RegisterCarTemplates() {
    const VehicleSettings& catalogue = SettingsManager::VehicleSettings();
    for (std::string_view id : CarIds()) {
        const VehicleSettingsItem* entry = catalogue[id];
        // A kind the catalogue leaves out (the bus: no category is its own, and a random pick must never give
        // one) is placed by the city itself and still found by its path.
        if (!entry) {
            Engine::Resources::RegisterTemplate("Vehicles/" + std::string(id), CarTemplate(id, CarDetail::High));
            continue;
        }
        if (!entry->DeformablePrefab().empty())
            Engine::Resources::RegisterTemplate(entry->DeformablePrefab(), CarTemplate(id, CarDetail::High));
        if (!entry->NonDeformablePrefab().empty())
            Engine::Resources::RegisterTemplate(entry->NonDeformablePrefab(), CarTemplate(id, CarDetail::Low));
    }
    // The paint of a car squashed by a tank before it burned out.
    static const auto burned = Coloured(Charred);
    Engine::Resources::RegisterLoader<Engine::Material>(
        [](std::string_view path) { return path == "BurnedMaterial" ? burned : nullptr; });
}

}  // namespace App::Content
