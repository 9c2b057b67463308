#include "game/templates/StreetVehicleTemplates.h"

#include <cmath>
#include <utility>

#include <glm/glm.hpp>

#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/VehicleCategory.h"
#include "foundation/health/Health.h"
#include "foundation/settings/SettingsManager.h"
#include "foundation/settings/VehicleSettings.h"
#include "foundation/settings/VehicleSettingsItem.h"
#include "foundation/world/RotateObject.h"
#include "game/templates/Graybox.h"
#include "game/templates/SkateparkTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/resources/Resources.h"
#include "special_vehicles/street/AIBicycleController.h"
#include "special_vehicles/street/BicycleAnimator.h"
#include "special_vehicles/street/PlayerBicycleController.h"
#include "special_vehicles/street/PlayerGyroboardController.h"
#include "special_vehicles/street/PlayerSkateboardController.h"
#include "special_vehicles/street/RampTracker.h"
#include "special_vehicles/street/SkateboardAnimatorHandler.h"
#include "special_vehicles/street/SkateboardAudio.h"
#include "special_vehicles/street/StreetVehicleCrasher.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"

namespace App::Content {

namespace {

// Positions in the bicycle's frame: origin on the ground between the wheels, +z forward.
constexpr float WheelRadius = 0.33f;
constexpr float WheelBase = 1.05f;
constexpr float SuspensionDistance = 0.12f;
constexpr float Mass = 18.0f;
// The player and bicycle together: heavier, so that the wheels grip.
constexpr float RidingMass = 90.0f;
constexpr float SeatHeight = 0.55f;
constexpr float HandleSide = 0.7f;
constexpr glm::vec4 FrameColour{0.85f, 0.3f, 0.1f, 1.0f};
constexpr glm::vec4 Dark{0.1f, 0.1f, 0.1f, 1.0f};

// A group of the bicycle's solid boxes, switched as one by the mode switch.
Engine::GameObject* MakeColliderSet(const char* name, Engine::Transform& bicycle, const glm::vec3& centre,
                                    const glm::vec3& size) {
    Engine::GameObject* set = MakeEmpty(name, bicycle, glm::vec3(0.0f));
    set->SetLayer(Layers::Impact);
    auto* box = set->AddComponent<Engine::BoxCollider>();
    box->SetCenter(centre);
    box->SetSize(size);
    return set;
}

// Where a character stands to get on, facing the vehicle from its side (`side` -1 left, +1 right).
Engine::Transform* MakeHandle(const char* name, Engine::Transform& vehicle, float side, float distance) {
    auto* handle = MakeEmpty(name, vehicle, {side * distance, 0.0f, 0.1f}, side < 0.0f ? 90.0f : -90.0f);
    handle->SetTag(Tags::HandleTrigger);
    handle->SetLayer(Layers::IgnoreRaycast);
    auto* trigger = handle->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter({0.0f, 1.0f, 0.0f});
    trigger->SetSize({1.0f, 2.0f, 1.4f});
    return &handle->Transform();
}

// The navigation agent that moves the vehicle while an AI pedestrian rides it; off otherwise.
void AddRiderAgent(Engine::GameObject& root, float speed) {
    auto* agent = root.AddComponent<Engine::NavMeshAgent>();
    agent->SetSpeed(speed);
    agent->SetAcceleration(4.0f);
    agent->SetAngularSpeed(120.0f);
    agent->SetEnabled(false);
}

template <class Controller>
Controller* AddRiderControl(Engine::GameObject& root) {
    auto* control = root.AddComponent<Controller>();
    // The mode switch turns it on while an AI pedestrian rides.
    control->SetEnabled(false);
    return control;
}

// A wheel collider whose spring carries `carriedMass` (its share of rider and vehicle) and takes up to
// `peakLoad` times that weight before it bottoms out, placed so that the vehicle then stands with its origin on
// the ground: the wheel's ray starts at the object's position and touches the ground at the radius plus the
// travel left. At twice the weight it rests three quarters into its travel.
Engine::WheelCollider* MakeWheel(const char* name, Engine::Transform& vehicle, float z, float radius,
                                 float suspension, float carriedMass, float peakLoad = 2.0f) {
    constexpr float Gravity = 9.81f;
    constexpr float SpringTarget = 0.5f;
    const float restCompression = 1.0f - SpringTarget * (1.0f - 1.0f / peakLoad);
    auto* object = MakeEmpty(name, vehicle, {0.0f, radius + suspension * (1.0f - restCompression), z});
    object->SetLayer(Layers::Impact);
    auto* wheel = object->AddComponent<Engine::WheelCollider>();
    wheel->SetRadius(radius);
    wheel->SetSuspensionDistance(suspension);
    const float spring = carriedMass * Gravity / ((restCompression - SpringTarget) * suspension);
    // Half the critical damping: it settles without bouncing but still soaks up a kerb.
    const float damper = std::sqrt(spring * carriedMass);
    wheel->SetSuspensionSpring({spring, damper, SpringTarget});
    return wheel;
}

// A visible wheel that spins about the axle (x); the bar across it shows the turning.
RotateObject* MakeWheelMesh(const char* name, Engine::Transform& bicycle, float z) {
    auto* mesh = MakeEmpty(name, bicycle, {0.0f, WheelRadius, z});
    auto* tyre = Engine::GameObject::Create("Tyre", &mesh->Transform());
    tyre->Transform().SetLocalRotation(Engine::Mathf::Euler(0.0f, 0.0f, 90.0f));
    AddGrayboxVisual(*tyre, Engine::PrimitiveMeshes::Cylinder(), {2.0f * WheelRadius, 0.03f, 2.0f * WheelRadius},
                     glm::vec3(0.0f), Dark);
    AddGrayboxVisual(*mesh, Engine::PrimitiveMeshes::Box(), {0.07f, 0.05f, 1.8f * WheelRadius}, glm::vec3(0.0f),
                     {0.8f, 0.8f, 0.82f, 1.0f});
    auto* spinner = mesh->AddComponent<RotateObject>();
    spinner->axis = {1.0f, 0.0f, 0.0f};
    return spinner;
}

void BuildBicycle(Engine::GameObject& root) {
    Engine::Transform& bicycle = root.Transform();
    root.SetTag(Tags::Bicycle);
    root.SetLayer(Layers::Impact);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Mass);
    body->SetDrag(0.1f);
    body->SetAngularDrag(0.5f);

    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.06f, 0.08f, WheelBase}, {0.0f, 0.62f, 0.0f}, FrameColour);
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.2f, 0.06f, 0.28f}, {0.0f, 0.85f, -0.3f}, Dark);
    // Each wheel carries half the rider and bicycle.
    const float wheelLoad = RidingMass / 2.0f;
    auto* frontWheel = MakeWheel("FrontWheel", bicycle, WheelBase / 2.0f, WheelRadius, SuspensionDistance, wheelLoad);
    auto* backWheel = MakeWheel("BackWheel", bicycle, -WheelBase / 2.0f, WheelRadius, SuspensionDistance, wheelLoad);

    auto* hub = root.AddComponent<Vehicles::VehicleComponents>();
    hub->type = VehicleType::Bicycle;
    hub->displayName = "Bicycle";
    hub->handleTrigger = MakeHandle("Handle Trigger", bicycle, -1.0f, HandleSide);
    hub->rightHandleTrigger = MakeHandle("Right Handle Trigger", bicycle, 1.0f, HandleSide);
    hub->doorReservator = root.AddComponent<Vehicles::DoorReservator>();
    hub->sitPoint = &MakeEmpty("Sit Point", bicycle, {0.0f, SeatHeight - 0.5f, -0.3f})->Transform();
    auto* handlebar = MakeEmpty("Handlebar", bicycle, {0.0f, 1.0f, WheelBase / 2.0f - 0.1f});
    AddGrayboxVisual(*handlebar, Engine::PrimitiveMeshes::Box(), {0.6f, 0.04f, 0.04f}, glm::vec3(0.0f), Dark);
    hub->leftHandle = &MakeEmpty("LeftHandle", handlebar->Transform(), {-0.28f, 0.0f, 0.0f})->Transform();
    hub->rightHandle = &MakeEmpty("RightHandle", handlebar->Transform(), {0.28f, 0.0f, 0.0f})->Transform();
    auto* crank = MakeEmpty("Pedals", bicycle, {0.0f, WheelRadius, 0.05f});
    AddGrayboxVisual(*crank, Engine::PrimitiveMeshes::Box(), {0.3f, 0.3f, 0.04f}, glm::vec3(0.0f), Dark);
    hub->leftPedal = &MakeEmpty("LeftPedal", crank->Transform(), {-0.15f, 0.0f, 0.15f})->Transform();
    hub->rightPedal = &MakeEmpty("RightPedal", crank->Transform(), {0.15f, 0.0f, -0.15f})->Transform();
    hub->cameraTarget = &MakeEmpty("CameraTarget", bicycle, {0.0f, 1.4f, 0.0f})->Transform();
    hub->cameraViewSetting.distance = 3.5f;
    hub->cameraViewSetting.height = 1.8f;
    hub->health = root.AddComponent<Health>();

    auto* wheels = root.AddComponent<SpecialVehicles::BicycleAnimator>();
    wheels->wheelDiameter = 2.0f * WheelRadius;
    wheels->frontWheel = MakeWheelMesh("FrontWheelMesh", bicycle, WheelBase / 2.0f);
    wheels->backWheel = MakeWheelMesh("BackWheelMesh", bicycle, -WheelBase / 2.0f);
    auto* pedals = crank->AddComponent<RotateObject>();
    pedals->axis = {1.0f, 0.0f, 0.0f};
    wheels->pedals = pedals;
    wheels->handles = &handlebar->Transform();

    AddRiderAgent(root, 5.0f);
    hub->aIBicycleController = AddRiderControl<SpecialVehicles::AIBicycleController>(root);
    auto* control = root.AddComponent<SpecialVehicles::PlayerBicycleController>();
    control->frontWheel = frontWheel;
    control->backWheel = backWheel;
    // The mode switch turns it on while the player rides.
    control->SetEnabled(false);

    auto* modes = root.AddComponent<SpecialVehicles::StreetVehicleModesHelper>();
    modes->wheelHubs = {frontWheel, backWheel};
    // Standing or lying, the whole bicycle rests on the ground; riding, the frame clears it over the wheels.
    modes->defaultColliders = MakeColliderSet("DefaultColliders", bicycle, {0.0f, 0.5f, 0.0f},
                                              {0.12f, 1.0f, WheelBase + 2.0f * WheelRadius});
    modes->playerStateColliders = MakeColliderSet("PlayerStateColliders", bicycle, {0.0f, 0.8f, 0.0f},
                                                  {0.12f, 0.4f, WheelBase + 2.0f * WheelRadius});
    modes->playerStateMass = RidingMass;
    modes->playerStateDrag = 0.05f;
    modes->playerStateAngularDrag = 2.0f;
    modes->freeStateDrag = 0.5f;
    modes->freeStateAngularDrag = 1.0f;
    modes->playerStateColliders->SetActive(false);
    frontWheel->GameObject().SetActive(false);
    backWheel->GameObject().SetActive(false);
    hub->streetVehicleModesHelper = modes;
    root.AddComponent<SpecialVehicles::StreetVehicleCrasher>();
}

namespace Gyro {
constexpr float WheelRadius = 0.12f;
constexpr float SuspensionDistance = 0.06f;
constexpr float DeckHeight = 0.2f;
constexpr glm::vec3 DeckSize{0.62f, 0.06f, 0.26f};
constexpr float Mass = 12.0f;
constexpr float RidingMass = 85.0f;
constexpr float HandleSide = 0.6f;
constexpr glm::vec4 ShellColour{0.15f, 0.55f, 0.85f, 1.0f};
}  // namespace Gyro

// The rider stands across the deck, facing +z; one wheel under its middle carries the ride, and the mode
// switch keeps it from tipping over while somebody rides.
void BuildGyroboard(Engine::GameObject& root) {
    Engine::Transform& board = root.Transform();
    root.SetTag(Tags::Gyroboard);
    root.SetLayer(Layers::Impact);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Gyro::Mass);
    body->SetDrag(0.1f);
    body->SetAngularDrag(0.5f);
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), Gyro::DeckSize, {0.0f, Gyro::DeckHeight, 0.0f}, Gyro::ShellColour);
    for (float side : {-1.0f, 1.0f}) {
        auto* shell = MakeEmpty(side < 0.0f ? "LeftWheelMesh" : "RightWheelMesh", board,
                                {side * (Gyro::DeckSize.x / 2.0f - 0.05f), Gyro::WheelRadius, 0.0f});
        shell->Transform().SetLocalRotation(Engine::Mathf::Euler(0.0f, 0.0f, 90.0f));
        AddGrayboxVisual(*shell, Engine::PrimitiveMeshes::Cylinder(), {2.0f * Gyro::WheelRadius, 0.04f, 2.0f * Gyro::WheelRadius},
                         glm::vec3(0.0f), Dark);
    }
    auto* wheel = MakeWheel("Wheel", board, 0.0f, Gyro::WheelRadius, Gyro::SuspensionDistance, Gyro::RidingMass);

    auto* hub = root.AddComponent<Vehicles::VehicleComponents>();
    hub->type = VehicleType::Gyroboard;
    hub->displayName = "Gyroboard";
    hub->handleTrigger = MakeHandle("Handle Trigger", board, -1.0f, Gyro::HandleSide);
    hub->doorReservator = root.AddComponent<Vehicles::DoorReservator>();
    hub->sitPoint = &MakeEmpty("Sit Point", board, {0.0f, Gyro::DeckHeight + Gyro::DeckSize.y / 2.0f, 0.0f})->Transform();
    hub->cameraTarget = &MakeEmpty("CameraTarget", board, {0.0f, 1.5f, 0.0f})->Transform();
    hub->cameraViewSetting.distance = 3.5f;
    hub->cameraViewSetting.height = 1.8f;
    hub->health = root.AddComponent<Health>();

    AddRiderAgent(root, 3.0f);
    hub->aiGyroboardController = AddRiderControl<SpecialVehicles::AIGyroboardController>(root);
    auto* control = root.AddComponent<SpecialVehicles::PlayerGyroboardController>();
    control->wheel = wheel;
    control->SetEnabled(false);

    auto* modes = root.AddComponent<SpecialVehicles::StreetVehicleModesHelper>();
    // One wheel: the second slot stays empty.
    modes->wheelHubs = {Engine::Ref<Engine::WheelCollider>(wheel), {}};
    modes->defaultColliders = MakeColliderSet("DefaultColliders", board, {0.0f, (Gyro::DeckHeight + 0.03f) / 2.0f, 0.0f},
                                              {Gyro::DeckSize.x, Gyro::DeckHeight + 0.03f, Gyro::DeckSize.z});
    modes->playerStateColliders = MakeColliderSet("PlayerStateColliders", board, {0.0f, Gyro::DeckHeight, 0.0f}, Gyro::DeckSize);
    modes->playerStateMass = Gyro::RidingMass;
    modes->playerStateDrag = 0.3f;
    modes->playerStateAngularDrag = 2.0f;
    modes->freeStateDrag = 0.5f;
    modes->freeStateAngularDrag = 1.0f;
    modes->playerStateColliders->SetActive(false);
    wheel->GameObject().SetActive(false);
    hub->streetVehicleModesHelper = modes;
    root.AddComponent<SpecialVehicles::StreetVehicleCrasher>();
}

namespace Skate {
constexpr float WheelRadius = 0.06f;
constexpr float SuspensionDistance = 0.15f;
constexpr float DeckHeight = 0.14f;
constexpr glm::vec3 DeckSize{0.22f, 0.03f, 0.8f};
constexpr float Mass = 4.0f;
// Rider and board: what the one wheel carries.
constexpr float RidingMass = 80.0f;
// Rolling up the vert ramp's curve at full speed presses the board into it with about six times its weight:
// the spring carries that much before it bottoms out, over a travel long enough to stay soft at the physics
// step, so that the wheel and not the deck rides the curve.
constexpr float CurveLoad = 6.0f;
constexpr float HandleSide = 0.6f;
constexpr glm::vec4 DeckColour{0.55f, 0.3f, 0.65f, 1.0f};
}  // namespace Skate

Engine::AudioSource* AddBoardSound(Engine::GameObject& holder, const char* clipPath, bool loop) {
    auto* source = holder.AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(2.0f);
    source->SetMaxDistance(40.0f);
    source->SetLoop(loop);
    if (clipPath) source->SetClip(Engine::AudioClip::Load(clipPath));
    return source;
}

// The deck rolls on one wheel collider under its middle; the controller alone decides its attitude while
// somebody rides. The deck model is the board's root bone, animated by the board's own controller.
void BuildSkateboard(Engine::GameObject& root) {
    Engine::Transform& board = root.Transform();
    root.SetTag(Tags::Skateboard);
    root.SetLayer(Layers::Impact);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Skate::Mass);
    body->SetDrag(0.05f);
    body->SetAngularDrag(0.5f);
    auto* deck = MakeEmpty("Deck", board, {0.0f, Skate::DeckHeight, 0.0f});
    AddGrayboxVisual(*deck, Engine::PrimitiveMeshes::Box(), Skate::DeckSize, glm::vec3(0.0f), Skate::DeckColour);
    for (float z : {-0.28f, 0.28f})
        AddGrayboxVisual(*deck, Engine::PrimitiveMeshes::Box(), {0.2f, 2.0f * Skate::WheelRadius, 0.05f},
                         {0.0f, Skate::WheelRadius - Skate::DeckHeight, z}, Dark);
    deck->AddComponent<Engine::Animator>()->SetController(Engine::AnimatorController::Load("Animation/Skateboard"));
    auto* wheel = MakeWheel("Wheel", board, 0.0f, Skate::WheelRadius, Skate::SuspensionDistance, Skate::RidingMass,
                            Skate::CurveLoad);

    auto* hub = root.AddComponent<Vehicles::VehicleComponents>();
    hub->type = VehicleType::Skateboard;
    hub->displayName = "Skateboard";
    hub->handleTrigger = MakeHandle("Handle Trigger", board, -1.0f, Skate::HandleSide);
    hub->doorReservator = root.AddComponent<Vehicles::DoorReservator>();
    // The rider's animation lifts the seat above the deck's top (pushes, jumps), so it rests at the origin of
    // a holder there.
    auto* deckTop = MakeEmpty("Deck Top", board, {0.0f, Skate::DeckHeight + Skate::DeckSize.y / 2.0f, 0.0f});
    hub->sitPoint = &MakeEmpty("Sit Point", deckTop->Transform(), glm::vec3(0.0f))->Transform();
    hub->cameraTarget = &MakeEmpty("CameraTarget", board, {0.0f, 1.2f, 0.0f})->Transform();
    hub->health = root.AddComponent<Health>();
    auto* animation = root.AddComponent<SpecialVehicles::SkateboardAnimatorHandler>();
    // The rider's driver switches it on when he reaches the board.
    animation->SetEnabled(false);
    hub->skateboardAnimatorHandler = animation;

    auto* tracker = root.AddComponent<SpecialVehicles::RampTracker>();
    tracker->minVertY = Skatepark::VertThresholdHeight;
    // A vert air comes down close enough to the face for the wheel to meet it while it is still upright,
    // instead of dropping past it onto the steep curve.
    tracker->maxVertOffset = 0.3f;
    root.AddComponent<SpecialVehicles::StreetVehicleCrasher>();
    AddRiderAgent(root, 3.0f);
    hub->aiGyroboardController = AddRiderControl<SpecialVehicles::AIGyroboardController>(root);
    root.AddComponent<SpecialVehicles::AISkateboardController>();
    auto* control = root.AddComponent<SpecialVehicles::PlayerSkateboardController>();
    control->wheel = wheel;
    control->rootBone = &deck->Transform();
    // At full speed the vert ramp's curve turns the board at over 200 degrees per second; on a ramp it is
    // aligned fast enough to follow it without its nose digging into the curve.
    control->rotationFix.rampMinFixSpeed = 60.0f;
    control->rotationFix.rampMaxFixSpeed = 150.0f;
    control->SetEnabled(false);

    AddBoardSound(root, "Audio/TyreScreech", true);
    auto* audio = root.AddComponent<SpecialVehicles::SkateboardAudio>();
    audio->jumpAudioSource = AddBoardSound(*MakeEmpty("OneShots", board, glm::vec3(0.0f)), nullptr, false);
    audio->jumpSound = Engine::AudioClip::Load("Audio/Strike1");
    audio->landSound = Engine::AudioClip::Load("Audio/Strike2");
    audio->crashSounds = {Engine::AudioClip::Load("Audio/CarCrash")};
    audio->SetEnabled(false);
    root.AddComponent<SpecialVehicles::SkateboardStuckManager>()->SetEnabled(false);

    auto* modes = root.AddComponent<SpecialVehicles::StreetVehicleModesHelper>();
    modes->wheelHubs = {Engine::Ref<Engine::WheelCollider>(wheel), {}};
    modes->defaultColliders = MakeColliderSet("DefaultColliders", board, {0.0f, Skate::DeckHeight / 2.0f + 0.01f, 0.0f},
                                              {Skate::DeckSize.x, Skate::DeckHeight + 0.02f, Skate::DeckSize.z});
    modes->playerStateColliders = MakeColliderSet("PlayerStateColliders", board, {0.0f, Skate::DeckHeight, 0.0f},
                                                  Skate::DeckSize);
    modes->playerStateMass = Skate::RidingMass;
    modes->playerStateDrag = 0.05f;
    modes->playerStateAngularDrag = 2.0f;
    modes->freeStateDrag = 0.3f;
    modes->freeStateAngularDrag = 1.0f;
    modes->playerStateColliders->SetActive(false);
    wheel->GameObject().SetActive(false);
    hub->streetVehicleModesHelper = modes;
}

}  // namespace

const std::shared_ptr<Engine::Template>& SkateboardTemplate() {
    static const auto made = std::make_shared<Engine::Template>("Skateboard", BuildSkateboard);
    return made;
}

const std::shared_ptr<Engine::Template>& GyroboardTemplate() {
    static const auto made = std::make_shared<Engine::Template>("Gyroboard", BuildGyroboard);
    return made;
}

const std::shared_ptr<Engine::Template>& BicycleTemplate() {
    static const auto made = std::make_shared<Engine::Template>("Bicycle", BuildBicycle);
    return made;
}

void RegisterStreetVehicleTemplates() {
    const VehicleSettings& catalogue = SettingsManager::VehicleSettings();
    for (const auto& [category, made] : {std::pair{VehicleCategory::Bicycle, BicycleTemplate()},
                                         std::pair{VehicleCategory::Gyroboard, GyroboardTemplate()},
                                         std::pair{VehicleCategory::Skateboard, SkateboardTemplate()}})
        if (const VehicleSettings::Items* entries = catalogue[category])
            for (const auto& entry : *entries)
                if (!entry->DeformablePrefab().empty()) Engine::Resources::RegisterTemplate(entry->DeformablePrefab(), made);
}

}  // namespace App::Content
