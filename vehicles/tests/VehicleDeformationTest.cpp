#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/deformation/MeshDeformation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/deformations/Deformation.h"
#include "vehicles/deformations/DeformationController.h"
#include "vehicles/deformations/Destroy.h"
#include "vehicles/deformations/DropOff.h"

namespace App::Vehicles::Deformations {
namespace {

constexpr float MaxHealth = 1000.0f;
// The cab's body vertices: the one nearest the seat anchor (seat + forward + half a metre up), the one nearest
// the wheel's anchor, and two far corners that dents can move without touching either.
constexpr glm::vec3 SeatVertex{0.0f, 0.5f, 1.0f};
constexpr glm::vec3 WheelVertex{1.4f, 0.0f, -2.1f};
constexpr glm::vec3 FreeCorner{-1.0f, -0.5f, -2.0f};
constexpr glm::vec3 OtherCorner{-1.0f, -0.5f, 2.0f};
constexpr int VertexCount = 4;
enum Vertex { Seat, Wheel, Free, Other };
// The evaluation counts a piece fully at this average structural damage (0.065 / 0.3).
constexpr float FullShareDamage = 0.065f / 0.3f;

// A kinematic vehicle at the origin whose single cab is as large as its root collider, so that the cab's
// share of the vehicle is its whole dented share: a dent of the free corner by d costs d / 4 / FullShareDamage
// of the hit points.
class VehicleDeformationTest : public Engine::EngineTest {
protected:
    VehicleDeformationTest() {
        Tags::DeclareAll();
        root = Engine::GameObject::Create("Car");
        root->SetActive(false);
        root->SetTag(Tags::Vehicle);
        root->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        root->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        health = root->AddComponent<Health>();
        health->SetMaxHealth(MaxHealth);
        hub = root->AddComponent<VehicleComponents>();
        hub->sitPoint = &Engine::GameObject::Create("Sit Point", &root->Transform())->Transform();

        cabObject = Engine::GameObject::Create("Cab", &root->Transform());
        cabObject->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetVertices({SeatVertex, WheelVertex, FreeCorner, OtherCorner});
        cabObject->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        cab = cabObject->AddComponent<Engine::MeshDeformation>();
        cab->masterOverride = true;
        cab->hardness = 0.0f;
        cab->radius = 0.3f;
        cab->forceToDent = 1.0f;

        door = Engine::GameObject::Create("Door", &root->Transform());
        door->Transform().SetLocalPosition({-1.0f, 0.0f, 0.5f});
        door->AddComponent<Engine::BoxCollider>()->SetSize({0.1f, 0.8f, 1.0f});

        wheel = Engine::GameObject::Create("Wheel", &root->Transform());
        wheel->Transform().SetLocalPosition({1.0f, 0.0f, -1.5f});
        wheelCollider = wheel->AddComponent<Engine::WheelCollider>();
        wheelCollider->SetRadius(0.35f);

        controller = root->AddComponent<DeformationController>();
        controller->mainCabs.emplace_back(cabObject);
        controller->parts.emplace_back(door);
        controller->applyComponents = true;
    }

    // Adds the damage component and creates the car.
    Deformation& Build(bool withBody = true) {
        deformation = root->AddComponent<Deformation>();
        if (withBody) deformation->body = cabObject;
        deformation->wheels.emplace_back(wheel);
        deformation->wheelColliders.emplace_back(wheelCollider);
        root->SetActive(true);
        Step();
        return *deformation;
    }

    // Pushes the vertex down from where it is now, so that it takes the full dent however often it is hit.
    void Dent(int vertex, float metres) {
        glm::vec3 now = cab->GetComponent<Engine::MeshFilter>()->SharedMesh()->Vertices()[static_cast<std::size_t>(vertex)];
        cab->DeformAt(now, {0.0f, -metres, 0.0f});
    }
    Engine::GameObject& SeatDriver() {
        auto* person = Engine::GameObject::Create("Person");
        hub->driver = &person->Transform();
        return *person;
    }

    Engine::GameObject* root = nullptr;
    Engine::GameObject* cabObject = nullptr;
    Engine::GameObject* door = nullptr;
    Engine::GameObject* wheel = nullptr;
    Engine::WheelCollider* wheelCollider = nullptr;
    Engine::MeshDeformation* cab = nullptr;
    Health* health = nullptr;
    VehicleComponents* hub = nullptr;
    DeformationController* controller = nullptr;
    Deformation* deformation = nullptr;
};

TEST_F(VehicleDeformationTest, ABurstOfDentsCostsHealthOnceAfterItsLastDentAndOnlyWithADriver) {
    Build();
    SeatDriver();
    std::vector<float> calls;
    health->OnDamage.Add([&calls](float amount, int, Engine::GameObject*) { calls.push_back(amount); });
    // A fifth of the hit points, in ten dents a frame apart.
    const float fifth = 0.2f * FullShareDamage * VertexCount;
    for (int i = 0; i < 10; ++i) {
        Dent(Free, fifth / 10.0f);
        Step();
    }
    StepSeconds(0.25f);
    EXPECT_TRUE(calls.empty()) << "still within 0.3 s of the last dent";
    StepSeconds(0.1f);
    ASSERT_EQ(1u, calls.size());
    EXPECT_NEAR(0.2f * MaxHealth, calls[0], 1.0f);

    // Nobody drives: the dent is booked but costs nothing, and a later driver pays only for new dents.
    hub->driver = nullptr;
    Dent(Free, fifth);
    StepSeconds(0.4f);
    EXPECT_EQ(1u, calls.size());
    SeatDriver();
    Dent(Other, fifth);
    StepSeconds(0.4f);
    ASSERT_EQ(2u, calls.size());
    EXPECT_NEAR(0.2f * MaxHealth, calls[1], 1.0f);
    EXPECT_NEAR(0.4f * MaxHealth, MaxHealth - health->GetCurrentHealthNumeric(), 1.0f);
}

TEST_F(VehicleDeformationTest, ACavedInSeatThrowsTheDriverOutOnceWithItsRelatedParts) {
    Build();
    auto* doorDrop = door->GetComponent<DropOff>();
    ASSERT_NE(doorDrop, nullptr) << "the run-time set-up gives parts a drop-off";
    deformation->kickOutRelated.emplace_back(doorDrop);
    SeatDriver();

    Dent(Seat, 0.09f);
    StepSeconds(0.4f);
    EXPECT_FALSE(deformation->isKickedOut) << "0.1 m is the limit";

    Dent(Seat, 0.02f);
    StepSeconds(0.4f);
    EXPECT_TRUE(deformation->isKickedOut);
    EXPECT_TRUE(doorDrop->isDroppedOff);
    EXPECT_EQ(door->Transform().Parent(), nullptr);
    EXPECT_EQ(door->Tag(), Tags::FallenVehiclePart);
    // The stand-in driver has no car driver or ragdoll: he is still asked to leave, and the look-ups say so.
    EXPECT_TRUE(logs.Contains("Component 'App::Vehicles::CarDriver' not found on game object with name 'Person'."));

    logs.Clear();
    SeatDriver();
    Dent(Seat, 0.5f);
    StepSeconds(0.4f);
    EXPECT_FALSE(logs.Contains("Component 'App::Vehicles::CarDriver' not found on game object with name 'Person'."))
        << "the seat is never tested again";
}

TEST_F(VehicleDeformationTest, AWheelComesOffOnlyPastAMetreOfCrushedBody) {
    Build();
    EXPECT_FLOAT_EQ(Deformation::WorkingWheelDropLimit, deformation->wheelDropLimit);
    Dent(Wheel, 0.9f);
    StepSeconds(0.4f);
    EXPECT_TRUE(wheel->ActiveSelf());
    Dent(Wheel, 0.2f);
    StepSeconds(0.4f);
    EXPECT_FALSE(wheel->ActiveSelf());
    EXPECT_LE(wheelCollider->Radius(), 0.001f);
}

TEST_F(VehicleDeformationTest, WithoutABodyTheDentsStillCostHealthButNothingIsWatched) {
    Build(false);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Exception, "Car body reference is missing"));
    SeatDriver();
    Dent(Seat, 0.5f);
    StepSeconds(0.4f);
    EXPECT_FALSE(deformation->isKickedOut);
    EXPECT_LT(health->GetCurrentHealthNumeric(), MaxHealth);
}

TEST_F(VehicleDeformationTest, AControllerWithoutPartsSaysSoAndEquipsOnlyItsCabs) {
    controller->parts.clear();
    Engine::DestroyImmediate(cab);
    Build();
    EXPECT_TRUE(logs.Contains("! exception: Car ApplyComponents() Fill parts array by childs at first"));
    EXPECT_FALSE(controller->AreComponentsApplied());
    EXPECT_FALSE(controller->applyComponents);
    auto* added = cabObject->GetComponent<Engine::MeshDeformation>();
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->masterOverride);
    EXPECT_FLOAT_EQ(controller->hardness, added->hardness);
    EXPECT_EQ(cabObject->GetComponent<DropOff>(), nullptr) << "cabs never drop";
}

// A loose part on its own, with its deformation component and drop-off.
class DroppedPartTest : public Engine::EngineTest {
protected:
    DroppedPartTest() {
        Tags::DeclareAll();
        player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        auto* car = Engine::GameObject::Create("Car");
        part = Engine::GameObject::Create("Bumper", &car->Transform());
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
        part->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        piece = part->AddComponent<Engine::MeshDeformation>();
        piece->hardness = 0.0f;
        piece->radius = 0.5f;
        piece->forceToDent = 1.0f;
        drop = part->AddComponent<DropOff>();
    }
    // Structural damage grows by half the dent: one of the two vertices moves.
    void DentBy(float structuralDamage) { piece->DeformAt({0, 0, 0}, {0, -2.0f * structuralDamage, 0}); }

    Engine::GameObject* player = nullptr;
    Engine::GameObject* part = nullptr;
    Engine::MeshDeformation* piece = nullptr;
    DropOff* drop = nullptr;
};

TEST_F(DroppedPartTest, APartDropsOnlyAboveItsLimitAndOnce) {
    DentBy(0.1f);
    EXPECT_FALSE(drop->isDroppedOff) << "exactly the limit";
    DentBy(0.01f);
    ASSERT_TRUE(drop->isDroppedOff);
    EXPECT_EQ(part->Transform().Parent(), nullptr);
    EXPECT_FLOAT_EQ(0.1f, part->GetComponent<Engine::Rigidbody>()->Mass());
    EXPECT_EQ(1u, part->GetComponents<Destroy>().size());
    DentBy(0.5f);
    drop->Now();
    EXPECT_EQ(1u, part->GetComponents<Destroy>().size());
}

TEST_F(DroppedPartTest, AReenabledDropOffNoLongerListensButCanStillBeDropped) {
    drop->SetEnabled(false);
    drop->SetEnabled(true);
    DentBy(0.5f);
    EXPECT_FALSE(drop->isDroppedOff);
    drop->Now();
    EXPECT_TRUE(drop->isDroppedOff);
}

TEST_F(DroppedPartTest, AFallenPartIsSwitchedOffOnceThePlayerIsFartherThanItsClearDistance) {
    drop->Now();
    part->GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);  // lying still, not falling
    player->Transform().SetPosition({100.0f, 0.0f, 0.0f});
    Step();
    StepSeconds(1.5f);
    EXPECT_TRUE(part->ActiveSelf()) << "100 m is not beyond";
    player->Transform().SetPosition({100.5f, 0.0f, 0.0f});
    StepSeconds(1.05f);
    EXPECT_FALSE(part->ActiveSelf());
}

}  // namespace
}  // namespace App::Vehicles::Deformations
