/*
 * Builds the child objects that let a car drive itself: a trigger box in front, rays around the
 * body and a child holding the AI scripts, which AddDrivingAI returns. Positions are derived from
 * the body's measurements in the car's own space, with z forward and the origin at mid-length. The
 * drivers, the seeker and the modes handler are left disabled; enabling the handler later switches
 * on those that its mode needs.
 */
#include "vehicles/traffic/ai/AICarBuilder.h"

#include "foundation/classification/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/traffic/RoadSeeker.h"
#include "vehicles/traffic/ai/AICarBoxSensor.h"
#include "vehicles/traffic/ai/AIVehicleController.h"
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"
#include "vehicles/traffic/ai/CarNavigationRaycasts.h"
#include "vehicles/traffic/ai/CurveVehicleController.h"
#include "vehicles/traffic/ai/ManualVehicleController.h"
#include "vehicles/traffic/ai/SkidBrake.h"
#include "vehicles/traffic/ai/TargettingVehicleController.h"
#include "vehicles/traffic/ai/VehicleStuckManager.h"

namespace App::Vehicles {

namespace {
// The box reaches 4 m ahead of the bumper standing still and grows with speed (the sensor's multipliers).
constexpr float BoxLength = 4.0f;
// Narrower than the car, so that traffic on the next lane does not stop it.
constexpr float BoxWidthShare = 0.8f;
constexpr float BoxHeight = 1.0f;
constexpr float SideRayDistance = 4.0f;
constexpr float MiddleRayDistance = 6.0f;
constexpr float BackRayDistance = 1.5f;
// The rays watch the box sensor's four default layers and Default as well. IgnoreRaycast is left
// out, so they pass through the sensing boxes placed on that layer.
constexpr int RayMask = (1 << Layers::Default) | (1 << Layers::Impact) | (1 << Layers::Player) |
                        (1 << Layers::Enemy) | (1 << Layers::Climbable);

// Makes a child whose pose describes one ray: the start point, and a yaw in degrees around the up
// axis, negative to the left.
Engine::Transform& MakeRay(Engine::GameObject& holder, const char* name, const glm::vec3& at, float yaw) {
    auto* ray = Engine::GameObject::Create(name, &holder.Transform());
    ray->Transform().SetLocalPosition(at);
    ray->Transform().SetLocalRotation(Engine::Mathf::Euler(0.0f, yaw, 0.0f));
    return ray->Transform();
}

void AddObstacleBox(Engine::GameObject& car, const AICarBody& body) {
    // Just ahead of the bumper, so that the car's own body is never inside its box.
    auto* holder = Engine::GameObject::Create(AICarBuilder::BoxHolderName, &car.Transform());
    holder->Transform().SetLocalPosition({0.0f, body.sensorHeight, body.length * 0.5f + 0.1f});
    auto* box = Engine::GameObject::Create("AICarBoxSensor", &holder->Transform());
    box->SetLayer(Layers::IgnoreRaycast);
    auto* trigger = box->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({body.width * BoxWidthShare, BoxHeight, BoxLength});
    // Shifted by half its length so that the near face stays at the holder; scaling the holder
    // then lengthens the box forward only. For a 4.4 m car it spans 2.3 to 6.3 m ahead of the
    // car's origin, and reaches 12.3 m at the sensor's default full z scale of 2.5.
    trigger->SetCenter({0.0f, 0.0f, BoxLength * 0.5f});
    auto* sensor = box->AddComponent<AICarBoxSensor>();
    sensor->carRigidbody = car.GetComponent<Engine::Rigidbody>();
}

void AddNavigationRays(Engine::GameObject& car, const AICarBody& body) {
    auto* holder = Engine::GameObject::Create("NavigationRays", &car.Transform());
    auto* rays = holder->AddComponent<CarNavigationRaycasts>();
    rays->fullMask = RayMask;
    rays->distance = SideRayDistance;
    rays->middleRayDistance = MiddleRayDistance;
    rays->backRayDistance = BackRayDistance;
    // Just beyond the bumper, so that the rays placed here start outside the body: 2.25 m for a
    // 4.4 m car. The outer front pair starts 0.5 m further back and turns 50 degrees outwards, the
    // inner pair 20.
    const float front = body.length * 0.5f + 0.05f;
    const float side = body.width * 0.5f;
    const float y = body.sensorHeight;
    rays->frontMiddle.transform = &MakeRay(*holder, "FrontMiddle", {0.0f, y, front}, 0.0f);
    rays->frontLeft0.transform = &MakeRay(*holder, "FrontLeft0", {-side, y, front}, -20.0f);
    rays->frontLeft1.transform = &MakeRay(*holder, "FrontLeft1", {-side, y, front - 0.5f}, -50.0f);
    rays->frontRight0.transform = &MakeRay(*holder, "FrontRight0", {side, y, front}, 20.0f);
    rays->frontRight1.transform = &MakeRay(*holder, "FrontRight1", {side, y, front - 0.5f}, 50.0f);
    rays->backMiddle.transform = &MakeRay(*holder, "BackMiddle", {0.0f, y, -front}, 180.0f);
}
}  // namespace

Engine::GameObject& AICarBuilder::AddDrivingAI(Engine::GameObject& car, const AICarBody& body) {
    AddObstacleBox(car, body);
    AddNavigationRays(car, body);

    // Inactive until every script is on it, so that each finds its siblings when created.
    auto* ai = Engine::GameObject::Create(AIObjectName, &car.Transform());
    ai->SetActive(false);
    auto* seeker = ai->AddComponent<RoadSeeker>();
    // Disabled while the object is still inactive, so that the activation below does not start it;
    // the modes handler switches it on in Common mode. The drivers and the skid brake are treated
    // the same way.
    seeker->SetEnabled(false);
    ai->AddComponent<VehicleStuckManager>();
    ai->AddComponent<SkidBrake>()->SetEnabled(false);
    ai->AddComponent<CurveVehicleController>()->SetEnabled(false);
    ai->AddComponent<TargettingVehicleController>()->SetEnabled(false);
    ai->AddComponent<ManualVehicleController>()->SetEnabled(false);
    // Off until the car's mode switch hands the car to the AI.
    ai->AddComponent<AIVehicleModesHandler>()->SetEnabled(false);
    ai->AddComponent<AIVehicleController>();
    // A car without a hub gets its AI all the same, only without this link.
    if (auto* hub = car.GetComponent<VehicleComponents>()) hub->vehicleStuckManager = ai->GetComponent<VehicleStuckManager>();
    ai->SetActive(true);
    return *ai;
}

}  // namespace App::Vehicles
