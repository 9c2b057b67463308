/*
 * Checks the parts around a vehicle's hub one by one: door reservations, modes, the way from a
 * collider to the driver, the speed limit for doors, kicking people out, and wheel animation. Most
 * tests build a fixture car and reach its other components through the hub they get back. State is
 * set and read back directly; the wheel test alone steps a frame, because the animation is done in
 * the frame's update. Where a choice cannot be seen in a return value, the captured log shows it.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/TankDriver.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleAnimatorController.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/CarAudio.h"
#include "vehicles/tests/fixtures/FixtureCar.h"

namespace App::Vehicles {
namespace {

class VehicleHubTest : public Engine::EngineTest {
protected:
    VehicleHubTest() { Tags::DeclareAll(); }
};

TEST_F(VehicleHubTest, ADoorIsHeldByOneCharacterAndFreedOnlyByHim) {
    auto* door = Engine::GameObject::Create("Door")->AddComponent<DoorReservator>();
    Engine::Transform& first = Engine::GameObject::Create("First")->Transform();
    Engine::Transform& second = Engine::GameObject::Create("Second")->Transform();

    EXPECT_TRUE(door->Reserve(&first));
    EXPECT_FALSE(door->Reserve(&first)) << "not even the holder twice";
    EXPECT_FALSE(door->Reserve(&second));
    EXPECT_EQ(door->Reservator(), &first);
    // A release by anyone but the holder returns false and leaves the door held. Once it is free,
    // the former holder's second release fails too, and another character can take it.
    EXPECT_FALSE(door->ReleaseReservation(&second));
    EXPECT_TRUE(door->Reserved());
    EXPECT_TRUE(door->ReleaseReservation(&first));
    EXPECT_FALSE(door->Reserved());
    EXPECT_FALSE(door->ReleaseReservation(&first));
    EXPECT_TRUE(door->Reserve(&second));
}

TEST_F(VehicleHubTest, EachModeSwitchesThePlayersInputAndTheEngineSound) {
    VehicleComponents* car = Testing::MakeFixtureCar({0.0f, 0.0f, 0.0f});
    auto* input = car->GetComponent<Testing::FixtureDrive>();
    auto* engine = car->GetComponent<CarAudio>();
    VehicleModesHandler* modes = car->vehicleModesHandler.Get();
    EXPECT_FALSE(input->IsControlEnabled()) << "the authored Empty is applied when created";
    EXPECT_FALSE(engine->IsEnabled());
    // The order matters, as all cases run on one car. Player comes back after Empty to show that
    // both switches go on again. The cast value 7 follows Player: it is stored as the mode, and
    // both switches are expected to be on.
    const struct {
        VehicleMode mode;
        bool input, engine;
    } cases[] = {{VehicleMode::Player, true, true},
                 {VehicleMode::AI, false, true},
                 {VehicleMode::Empty, false, false},
                 {VehicleMode::Player, true, true},
                 {static_cast<VehicleMode>(7), true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        modes->SetMode(c.mode);
        EXPECT_EQ(modes->Mode(), c.mode);
        EXPECT_EQ(input->IsControlEnabled(), c.input);
        EXPECT_EQ(engine->IsEnabled(), c.engine);
    }
    // No mode may log anything, the cast value included.
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(VehicleHubTest, AnAuthoredModeIsAppliedWhenTheHandlerIsCreated) {
    auto* car = Engine::GameObject::Create("Car");
    // While the car is inactive its components are not created yet, so the mode can be written
    // straight to the field. SetMode is never called here, which leaves the creation as the only
    // thing that can switch the input on.
    car->SetActive(false);
    auto* input = car->AddComponent<Testing::FixtureDrive>();
    car->AddComponent<Engine::Rigidbody>();
    Engine::GameObject::Create("Sounds", &car->Transform())->AddComponent<CarSounds>();
    car->AddComponent<CarAudio>();
    car->AddComponent<VehicleModesHandler>()->mode = VehicleMode::Player;
    car->SetActive(true);
    EXPECT_TRUE(input->IsControlEnabled());
}

TEST_F(VehicleHubTest, OnlyTheDriversColliderLeadsToTheSeatedDriver) {
    VehicleComponents* car = Testing::MakeFixtureCar({0.0f, 0.0f, 0.0f});
    // This collider sits on a child, apart from the car's own box on the root, which serves as the
    // counterexample. The hub tells them apart by identity.
    auto* window = Engine::GameObject::Create("DriverBody", &car->Transform())->AddComponent<Engine::BoxCollider>();
    car->driverCollider = window;
    const Engine::Collider* body = car->GetComponent<Engine::BoxCollider>();
    EXPECT_EQ(car->GetPersonByCollider(window), nullptr) << "nobody inside";
    Engine::GameObject* person = Engine::GameObject::Create("Person");
    car->driver = &person->Transform();
    // The result is the driver's object, not the one that carries the collider.
    EXPECT_EQ(car->GetPersonByCollider(window), person);
    EXPECT_EQ(car->GetPersonByCollider(body), nullptr);
    // The driver's collider is set at this point, so a null argument matches nothing even with
    // somebody in the seat.
    EXPECT_EQ(car->GetPersonByCollider(nullptr), nullptr);
}

TEST_F(VehicleHubTest, DoorsOpenOnlyBelowFourKilometresAnHour) {
    VehicleComponents* car = Testing::MakeFixtureCar({0.0f, 0.0f, 0.0f});
    auto* body = car->GetComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    const struct {
        float kmh;
        bool openable;
    } cases[] = {{0.0f, true}, {3.9f, true}, {4.0f, false}, {30.0f, false}};
    for (const auto& c : cases) {
        // Divided by 3.6 to get metres per second: 3.9 km/h is about 1.083 and still opens, 4 km/h
        // is about 1.111 and no longer does. The limit itself counts as too fast.
        body->SetVelocity({0.0f, 0.0f, c.kmh / 3.6f});
        EXPECT_EQ(car->OpenableVelocity(), c.openable) << c.kmh;
    }
}

// The tank's driver also stands for every kind the drivers do not know.
TEST_F(VehicleHubTest, KickingOutLooksForTheDriverOfTheVehiclesKind) {
    VehicleComponents* car = Testing::MakeFixtureCar({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(car->KickOffCurrentDriver(false, false), nullptr) << "nobody drives";
    EXPECT_TRUE(logs.Entries().empty());
    // The person carries no driver component on purpose. The search for one then fails and logs
    // the component it wanted, which reveals the kind of driver chosen for the vehicle type.
    Engine::GameObject* person = Engine::GameObject::Create("Person");
    car->driver = &person->Transform();
    for (VehicleType type : {VehicleType::Tank, static_cast<VehicleType>(42)}) {
        car->type = type;
        // Cleared before each call, so that an error left from the previous type cannot satisfy
        // the check.
        logs.Clear();
        EXPECT_EQ(car->KickOffCurrentDriver(false, false), nullptr);
        EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                                  "Component 'App::SpecialVehicles::TankDriver' not found on game object with name "
                                  "'Person'."));
    }
    car->type = VehicleType::Car;
    logs.Clear();
    EXPECT_EQ(car->KickOffCurrentDriver(false, false), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "Component 'App::Vehicles::CarDriver' not found on game object with name 'Person'."));
    EXPECT_EQ(car->KickOffPassenger(false), nullptr) << "nobody rides along";
    EXPECT_EQ(car->GetFollowingVehicle(), nullptr);
}

TEST_F(VehicleHubTest, WheelsTurnOnlyCloserToTheCameraThanTheMinimalDistance) {
    auto* camera = Engine::GameObject::Create("Camera");
    camera->SetTag(Tags::MainCamera);
    VehicleComponents* car = Testing::MakeFixtureCar({0.0f, 0.0f, 0.0f});
    // A kinematic body stays at the origin, so the camera's z is its distance from the car.
    car->GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    // The controller is added while the car is inactive, so that it is created on waking, when the
    // camera and the rest of the car are in place.
    car->GameObject().SetActive(false);
    car->GameObject().AddComponent<VehicleAnimatorController>();
    car->GameObject().SetActive(true);
    auto* wheels = car->GetComponent<Testing::FixtureDrive>();
    // The minimal distance is 20 and is itself excluded: at 19.9 the wheels turn, at 20.0 they
    // stand still.
    const struct {
        float distance;
        bool animated;
    } cases[] = {{5.0f, true}, {19.9f, true}, {20.0f, false}, {40.0f, false}};
    for (const auto& c : cases) {
        camera->Transform().SetPosition({0.0f, 0.0f, c.distance});
        // Reset before each step, so that a time above zero can only have been added in this one.
        wheels->animatedFor = 0.0f;
        Step();
        EXPECT_EQ(wheels->Animated(), c.animated) << c.distance;
        EXPECT_EQ(wheels->animatedFor > 0.0f, c.animated) << c.distance;
    }
}

}  // namespace
}  // namespace App::Vehicles
