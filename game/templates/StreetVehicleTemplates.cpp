#include "game/templates/StreetVehicleTemplates.h"

#include <glm/glm.hpp>

#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/world/RotateObject.h"
#include "game/templates/Graybox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "special_vehicles/street/BicycleAnimator.h"
#include "special_vehicles/street/PlayerBicycleController.h"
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

// Where a character stands to get on, facing the bicycle from its side.
Engine::Transform* MakeHandle(const char* name, Engine::Transform& bicycle, float side) {
    auto* handle = MakeEmpty(name, bicycle, {side * HandleSide, 0.0f, 0.1f}, side < 0.0f ? 90.0f : -90.0f);
    handle->SetTag(Tags::HandleTrigger);
    handle->SetLayer(Layers::IgnoreRaycast);
    auto* trigger = handle->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter({0.0f, 1.0f, 0.0f});
    trigger->SetSize({1.0f, 2.0f, 1.4f});
    return &handle->Transform();
}

Engine::WheelCollider* MakeWheel(const char* name, Engine::Transform& bicycle, float z) {
    auto* object = MakeEmpty(name, bicycle, {0.0f, WheelRadius + SuspensionDistance / 2.0f, z});
    object->SetLayer(Layers::Impact);
    auto* wheel = object->AddComponent<Engine::WheelCollider>();
    wheel->SetRadius(WheelRadius);
    wheel->SetSuspensionDistance(SuspensionDistance);
    // Each wheel carries half the rider and bicycle about its travel's middle.
    wheel->SetSuspensionSpring({RidingMass * 100.0f, RidingMass * 10.0f, 0.5f});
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
    root.SetTag(Tags::Vehicle);
    root.SetLayer(Layers::Impact);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Mass);
    body->SetDrag(0.1f);
    body->SetAngularDrag(0.5f);

    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.06f, 0.08f, WheelBase}, {0.0f, 0.62f, 0.0f}, FrameColour);
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.2f, 0.06f, 0.28f}, {0.0f, 0.85f, -0.3f}, Dark);
    auto* frontWheel = MakeWheel("FrontWheel", bicycle, WheelBase / 2.0f);
    auto* backWheel = MakeWheel("BackWheel", bicycle, -WheelBase / 2.0f);

    auto* hub = root.AddComponent<Vehicles::VehicleComponents>();
    hub->type = VehicleType::Bicycle;
    hub->displayName = "Bicycle";
    hub->handleTrigger = MakeHandle("Handle Trigger", bicycle, -1.0f);
    hub->rightHandleTrigger = MakeHandle("Right Handle Trigger", bicycle, 1.0f);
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
}

}  // namespace

const std::shared_ptr<Engine::Template>& BicycleTemplate() {
    static const auto made = std::make_shared<Engine::Template>("Bicycle", BuildBicycle);
    return made;
}

}  // namespace App::Content
