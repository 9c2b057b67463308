/*
 * Tests the road cars' templates in a built city with real physics steps. The fixture prepares
 * what the cars look up or react to: tags, the city, the traffic register, a main camera and
 * keyboard control. One test puts a car of each id on a road, checks its parts and its rest on the
 * wheels, then draws from the catalogue. The other drives the sedan by simulated keys, and its
 * steps build on each other: settle, take the seat, accelerate, steer, brake.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/catalogues/VehiclePrefabId.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/VehicleCategory.h"
#include "foundation/input/ControlMode.h"
#include "foundation/input/InputUtils.h"
#include "game/templates/CarTemplates.h"
#include "game/templates/City.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/resources/Resources.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/CarAudio.h"
#include "vehicles/car/CarController.h"
#include "vehicles/car/PlayerCarControl.h"
#include "vehicles/car/SireneController.h"
#include "vehicles/parking/CarStopper.h"
#include "vehicles/traffic/VehiclesManager.h"

namespace App {
namespace {

using Content::CityPlan;

class CarTemplatesTest : public Engine::EngineTest {
protected:
    CarTemplatesTest() {
        Tags::DeclareAll();
        Content::BuildCityView();
        // The city's register of AI cars, which every car's road seeker looks up when created.
        Engine::GameObject::Create("VehiclesManager")->AddComponent<Vehicles::VehiclesManager>();
        camera = Engine::GameObject::Create("Camera");
        camera->SetTag(Tags::MainCamera);
        // The desktop's keys: Space reaches the car's brake through the keyboard's jump button.
        InputUtils::SetControlMode(ControlMode::keyboard);
    }
    // The control mode is set through a static call and is not part of the fixture's world, so it
    // is put back to touch for the tests that follow.
    ~CarTemplatesTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    // On the right-hand lane of the second road running north, heading north, at `along` metres.
    Engine::GameObject* PlaceOnRoad(std::string_view id, float along) {
        // A quarter of the road's width from its centre line is the middle of the right-hand half,
        // and the road surface lies a kerb's height below zero.
        const glm::vec3 at{CityPlan::RoadLine(1) + CityPlan::RoadWidth / 4.0f, -CityPlan::KerbHeight, along};
        return Engine::Instantiate(*Content::CarTemplate(id), at);
    }
    void Hold(Engine::KeyCode key, bool held) { input.SetKey(key, held); }

    // Bound before the constructor's body runs; the camera pointer below is filled in that body.
    Engine::InputSystem& input = world.Module<Engine::InputSystem>();
    Engine::GameObject* camera;
};

TEST_F(CarTemplatesTest, EveryCarIsInTheCatalogueAndCarriesItsParts) {
    // Has to come before the loop, which loads each template back by its catalogue path.
    Content::RegisterCarTemplates();
    ASSERT_GE(Content::CarIds().size(), 4u);
    // The cars stand in one lane 15 m apart, at -60, -45, -30 and so on, so that they do not
    // overlap while they settle together.
    float along = -60.0f;
    for (std::string_view id : Content::CarIds()) {
        SCOPED_TRACE(std::string(id));
        const auto& made = Content::CarTemplate(id);
        ASSERT_NE(made, nullptr);
        // Compares pointers: the catalogue must hand out the very template that CarTemplate
        // returns, not an equal one.
        EXPECT_EQ(Engine::Resources::Load<Engine::Template>("Vehicles/" + std::string(id)), made);

        Engine::GameObject* car = PlaceOnRoad(id, along);
        along += 15.0f;
        EXPECT_EQ(car->Tag(), Tags::Vehicle);
        EXPECT_EQ(car->GetComponent<VehiclePrefabId>()->tid, id);
        auto* hub = car->GetComponent<Vehicles::VehicleComponents>();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->type, VehicleType::Car);
        for (Engine::Transform* handle : {hub->handleTrigger.Get(), hub->passengerHandleTrigger.Get()}) {
            ASSERT_NE(handle, nullptr);
            EXPECT_EQ(handle->GameObject().Tag(), Tags::HandleTrigger);
            EXPECT_TRUE(handle->GameObject().GetComponent<Engine::Collider>()->IsTrigger());
            EXPECT_EQ(&handle->Root(), &car->Transform()) << "the drivers find the car from its handle's root";
        }
        for (const auto* part : {hub->door.Get(), hub->passengerDoor.Get(), hub->sitPoint.Get(), hub->passengerSitPoint.Get(),
                                 hub->cameraTarget.Get()})
            EXPECT_NE(part, nullptr);
        ASSERT_NE(hub->driverCollider, nullptr);
        EXPECT_EQ(hub->driverCollider->AttachedRigidbody(), car->GetComponent<Engine::Rigidbody>());
        EXPECT_NE(hub->doorReservator, nullptr);
        EXPECT_NE(hub->passengerDoorReservator, nullptr);
        // Each door needs a reservator of its own; one shared by both would pass the two null
        // checks above.
        EXPECT_NE(hub->doorReservator, hub->passengerDoorReservator);
        EXPECT_NE(hub->carSounds, nullptr);
        EXPECT_NE(hub->health, nullptr);
        EXPECT_NE(car->GetComponent<Vehicles::CarStopper>(), nullptr) << "a car nobody drives comes to rest";
        EXPECT_GT(hub->cameraViewSetting.distance, 4.0f);
        ASSERT_NE(hub->vehicleModesHandler, nullptr);
        EXPECT_EQ(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::Empty);
        EXPECT_FALSE(car->GetComponent<Vehicles::PlayerCarControl>()->IsControlEnabled()) << "parked: nobody drives";
        EXPECT_FALSE(car->GetComponent<Vehicles::CarAudio>()->Enabled());
        const bool emergency = id == "PoliceSedan" || id == "Ambulance" || id == "Firetruck";
        auto* siren = car->GetComponentInChildren<Vehicles::SireneController>(true);
        // Checked both ways: these three ids must have a siren and the other cars must have none.
        EXPECT_EQ(siren != nullptr, emergency);
        if (siren) {
            EXPECT_FALSE(siren->Running()) << "the emergency AI switches it on";
        }
    }
    // Stepped once after the loop, so that the whole row settles on its suspension before the
    // wheels and speeds are read.
    StepSeconds(2.0f);
    for (Engine::GameObject* car : Engine::FindGameObjectsWithTag(Tags::Vehicle)) {
        SCOPED_TRACE(car->Name());
        for (const auto& wheel : car->GetComponent<Vehicles::CarController>()->WheelColliders())
            EXPECT_TRUE(wheel->IsGrounded()) << "it stands on its four wheels where it was placed";
        EXPECT_LT(glm::length(car->GetComponent<Engine::Rigidbody>()->Velocity()), 0.1f);
    }
    // Covers the registration, the creation of the cars and the two seconds of physics, so an
    // error logged by any of them fails the test.
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);

    // Every car of the catalogue's road-car categories exists.
    auto* prefabs = Engine::GameObject::Create("Prefabs")->AddComponent<PrefabsManager>();
    // The draw is random, so each category is tried eight times to make an entry without a
    // template likely to show up.
    for (VehicleCategory category : {VehicleCategory::CommonCar, VehicleCategory::SportCar, VehicleCategory::TaxiCar,
                                     VehicleCategory::PoliceCar, VehicleCategory::AmbulanceCar})
        for (int draw = 0; draw < 8; ++draw)
            EXPECT_NE(prefabs->GetRandomVehicle(category), nullptr) << static_cast<int>(category);
}

// The city car on a straight road: 100 m in a few seconds, its wheels turning and steering, then a stop on
// the brake (Space).
TEST_F(CarTemplatesTest, TheCityCarDrivesAHundredMetresAndBrakesToAStop) {
    Engine::GameObject* car = PlaceOnRoad("Sedan", -80.0f);
    camera->Transform().SetParent(&car->Transform(), false);
    camera->Transform().SetLocalPosition({0.0f, 3.0f, -7.0f});
    auto* hub = car->GetComponent<Vehicles::VehicleComponents>();
    auto* drive = car->GetComponent<Vehicles::CarController>();
    // Lets the car drop onto its wheels first, so that the start position below is taken at rest.
    StepSeconds(1.0f);
    // Somebody in the seat, as the driver protocol leaves it: the stopper lets go of the car.
    hub->driver = &Engine::GameObject::Create("Driver", hub->sitPoint.Get())->Transform();
    hub->vehicleModesHandler->SetMode(Vehicles::VehicleMode::Player);
    const glm::vec3 start = car->Transform().Position();

    Hold(Engine::KeyCode::W, true);
    float seconds = 0.0f;
    // The time limit ends the loop for a car that is stuck, and the check after it then fails. The
    // time is counted in steps of 0.1 s, so it can be that much too long.
    while (car->Transform().Position().z - start.z < 100.0f && seconds < 15.0f) {
        StepSeconds(0.1f);
        seconds += 0.1f;
    }
    EXPECT_LT(seconds, 8.0f) << "100 m took too long";
    EXPECT_NEAR(car->Transform().Position().x, start.x, 1.5f) << "it keeps to its lane";
    EXPECT_TRUE(car->GetComponent<Vehicles::CarAudio>()->StartedSound()) << "the engine is heard";

    Engine::GameObject* rearMesh = &car->Transform().Find("WheelRLMesh")->GameObject();
    const glm::quat before = rearMesh->Transform().Rotation();
    Step(2);  // through a physics step
    // The dot product of two rotations is the cosine of half the angle between them, and its sign
    // carries no meaning, hence the absolute value. Below 0.999 means a turn of more than about 5
    // degrees.
    EXPECT_LT(std::abs(glm::dot(before, rearMesh->Transform().Rotation())), 0.999f) << "the wheels turn";

    Hold(Engine::KeyCode::A, true);
    StepSeconds(0.3f);
    Engine::Transform& frontMesh = *car->Transform().Find("WheelFLMesh");
    // The wheel's own x axis seen from the car: rolling spins the wheel about this axis and leaves
    // it in place, so what moves it is steering. At 30 degrees to the left it is about {0.87, 0,
    // 0.5}, and atan2(-0.5, 0.87) gives -30, which passes the limit of -20.
    const glm::vec3 axle = glm::inverse(car->Transform().Rotation()) * (frontMesh.Rotation() * glm::vec3(1, 0, 0));
    EXPECT_LT(glm::degrees(std::atan2(-axle.z, axle.x)), -20.0f) << "the front wheels steer left";
    Hold(Engine::KeyCode::A, false);

    Hold(Engine::KeyCode::W, false);
    Hold(Engine::KeyCode::Space, true);
    const float brakingAt = car->Transform().Position().z;
    // The speed at the start of braking sets the distance allowed below, v² / (2 · 0.7 g): from 20
    // m/s that is about 29 m.
    const float speed = glm::length(car->GetComponent<Engine::Rigidbody>()->Velocity());
    // Makes sure that the stop is tested from a real driving speed; a car that barely moved would
    // pass the checks below.
    EXPECT_GT(speed, 20.0f);
    // Long enough at 0.7 g to stop from about 41 m/s.
    StepSeconds(6.0f);
    EXPECT_LT(glm::length(car->GetComponent<Engine::Rigidbody>()->Velocity()), 0.1f) << "stopped";
    // Braking at 0.7 g or better.
    EXPECT_LT(car->Transform().Position().z - brakingAt, speed * speed / (2.0f * 0.7f * 9.81f));
    // Space is still held, so the brake must still read as fully pressed after the car has
    // stopped.
    EXPECT_EQ(drive->BrakeInput(), 1.0f);
    // Allows a tilt of about 8 degrees, so a car that rolled over while braking fails.
    EXPECT_GT(car->Transform().Up().y, 0.99f) << "still on its wheels";
}

}  // namespace
}  // namespace App
