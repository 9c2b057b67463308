/*
 * Checks two ways a vehicle is deformed: a low-detail car flattened by a squash trigger, and a
 * body piece dented by a wheel that rolls onto it. Each fixture builds its scene from bare
 * components, then the tests hand a collider straight to OnTriggerEnter instead of driving bodies
 * into each other. Stepping the engine around that call gives the components time to start, the
 * rig time to settle on its wheels and the delayed health loss time to arrive. Results are read
 * from the scale, health and mesh vertices.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/kits/deformation/MeshDeformation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/deformations/DeformationLowQuality.h"
#include "vehicles/deformations/WheelColliderCollision.h"

namespace App::Vehicles::Deformations {
namespace {

// Health is read back as a fraction of this maximum: 1.0 is a full 1000 points, and 0.4 means 600
// of them are gone.
constexpr float MaxHealth = 1000.0f;

class LowQualityDeformationTest : public Engine::EngineTest {
protected:
    // The tags are declared up front because Trigger puts one on each area it creates.
    LowQualityDeformationTest() { Tags::DeclareAll(); }

    // A low-detail car with its handles and a driver who can die.
    struct LowCar {
        Engine::GameObject* root;
        DeformationLowQuality* damage;
        Health* health;
        Health* driver;
        // A Ref and not a raw pointer, because the car destroys its handle when squashed: the Ref
        // then tests as empty, where a raw pointer would dangle.
        Engine::Ref<Engine::GameObject> handle;
    };
    LowCar MakeLowCar(const std::string& name, bool isWreck) {
        LowCar car{};
        car.root = Engine::GameObject::Create(name);
        // The car stays inactive while it is put together, so the hub's links and isWreck are in
        // place before the activation at the end.
        car.root->SetActive(false);
        // There is no ground in this scene; a kinematic body does not fall.
        car.root->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        car.health = car.root->AddComponent<Health>();
        car.health->SetMaxHealth(MaxHealth);
        auto* hub = car.root->AddComponent<VehicleComponents>();
        car.handle = Engine::GameObject::Create("Handle Trigger", &car.root->Transform());
        hub->handleTrigger = &car.handle->Transform();
        hub->sitPoint = &Engine::GameObject::Create("Sit Point", &car.root->Transform())->Transform();
        // The driver is an object of its own, not a child of the car. Only hub->driver links the
        // two, so his death shows that the car went through that link.
        car.driver = Engine::GameObject::Create(name + " driver")->AddComponent<Health>();
        hub->driver = &car.driver->Transform();
        car.damage = car.root->AddComponent<DeformationLowQuality>();
        car.damage->isWreck = isWreck;
        car.root->SetActive(true);
        return car;
    }
    // Makes a bare trigger volume whose name and tag are chosen separately, so a test can tell
    // which of the two the car reacts to.
    Engine::Collider& Trigger(const char* name, std::string_view tag = "Untagged") {
        auto* area = Engine::GameObject::Create(name);
        area->SetTag(tag);
        auto* collider = area->AddComponent<Engine::BoxCollider>();
        collider->SetIsTrigger(true);
        return *collider;
    }
};

TEST_F(LowQualityDeformationTest, ATankSquashAreaFlattensTheCarKillsItsOccupantsAndCostsHealthASecondLater) {
    struct Case {
        const char* name;
        const char* area;
        std::string_view tag;
        bool isWreck;
        bool squashed;
        bool damaged;
    };
    // The name alone decides: the third row carries the squash tag under another name and nothing
    // happens. A wreck is flattened and loses its driver and handle like a car, but its health
    // stays full.
    const Case cases[] = {
        {"car", "tankSquashArea", "Untagged", false, true, true},
        {"wreck", "tankSquashArea", "Untagged", true, true, false},
        {"tag without the name", "Squasher", Tags::ImpactSquashArea, false, false, false},
    };
    for (const Case& c : cases) {
        LowCar car = MakeLowCar(c.name, c.isWreck);
        Step();
        Engine::Collider& area = Trigger(c.area, c.tag);
        car.damage->OnTriggerEnter(area);
        Step();
        EXPECT_FLOAT_EQ(car.root->Transform().LocalScale().y, c.squashed ? 0.5f : 1.0f) << c.name;
        EXPECT_EQ(car.driver->Dead(), c.squashed) << c.name;
        EXPECT_EQ(!car.handle, c.squashed) << c.name;
        // The loss is due one second after the trigger. One step plus 0.9 s is still before it,
        // and the further 0.2 s goes past it.
        StepSeconds(0.9f);
        EXPECT_FLOAT_EQ(car.health->GetCurrentHealth(), 1.0f) << c.name << ": the loss comes a second later";
        StepSeconds(0.2f);
        EXPECT_FLOAT_EQ(car.health->GetCurrentHealth(), c.damaged ? 0.4f : 1.0f) << c.name;
        EXPECT_EQ(car.health->IsSquashed(), c.damaged) << c.name;
    }
}

TEST_F(LowQualityDeformationTest, ASecondSquashAreaDoesNothing) {
    LowCar car = MakeLowCar("car", false);
    Step();
    int damages = 0;
    car.health->OnDamage.Add([&damages](float, int, Engine::GameObject*) { ++damages; });
    car.damage->OnTriggerEnter(Trigger("tankSquashArea"));
    // Stretched by hand between the two triggers, so that a second flattening would show: the
    // height must stay 2 and not drop again.
    car.root->Transform().SetLocalScale({1.0f, 2.0f, 1.0f});
    car.damage->OnTriggerEnter(Trigger("tankSquashArea"));
    // Long enough for the delayed loss of both triggers to arrive, so a count of 1 means the
    // second one never scheduled any.
    StepSeconds(2.5f);
    EXPECT_FLOAT_EQ(car.root->Transform().LocalScale().y, 2.0f);
    EXPECT_EQ(damages, 1);
}

// A four-wheeled rig whose front-left wheel dents what it rolls onto.
class WheelHitTest : public Engine::EngineTest {
protected:
    WheelHitTest() { Tags::DeclareAll(); }

    // Height is where the wheel centres start, as the wheels sit at the root's own level. The
    // wheel returned is the front-left one, the only one that gets a collision component.
    WheelColliderCollision& MakeRig(float height) {
        auto* root = Engine::GameObject::Create("Rig");
        root->Transform().SetPosition({0.0f, height, 0.0f});
        root->AddComponent<Engine::Rigidbody>()->SetMass(1200.0f);
        auto* chassis = root->AddComponent<Engine::BoxCollider>();
        // The box spans 0.1 to 0.7 m above the wheel centres, so the rig comes down on its wheels.
        chassis->SetCenter({0.0f, 0.4f, 0.0f});
        chassis->SetSize({1.8f, 0.6f, 4.0f});
        WheelColliderCollision* first = nullptr;
        // The front-left spot has to stay first in this list, because the loop gives the collision
        // component to the first wheel and Piece lies in front of that spot.
        for (const glm::vec3& spot : {glm::vec3(-0.8f, 0.0f, 1.3f), glm::vec3(0.8f, 0.0f, 1.3f),
                                      glm::vec3(-0.8f, 0.0f, -1.3f), glm::vec3(0.8f, 0.0f, -1.3f)}) {
            auto* wheel = Engine::GameObject::Create("Wheel", &root->Transform());
            wheel->Transform().SetLocalPosition(spot);
            wheel->AddComponent<Engine::WheelCollider>()->SetRadius(0.35f);
            if (!first) first = wheel->AddComponent<WheelColliderCollision>();
        }
        return *first;
    }
    // Another car's body piece on the ground just ahead of the wheel: a low box whose top corners are its
    // vertices.
    Engine::MeshDeformation& Piece() {
        auto* piece = Engine::GameObject::Create("Other car body");
        // The piece reaches from z 2.0 to 3.0, while the wheel at z 1.3 with radius 0.35 ends at
        // 1.65. The two do not touch, so the dent comes from the call in the test.
        piece->Transform().SetPosition({-0.8f, 0.1f, 2.5f});
        piece->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 0.2f, 1.0f});
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetVertices({{-0.5f, 0.1f, -0.5f}, {0.5f, 0.1f, -0.5f}, {-0.5f, 0.1f, 0.5f}, {0.5f, 0.1f, 0.5f}});
        piece->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        auto* dents = piece->AddComponent<Engine::MeshDeformation>();
        dents->masterOverride = true;
        dents->hardness = 0.0f;
        // Wider than the top's diagonal of about 1.41 m, so each corner lies within this distance
        // of a contact anywhere on it.
        dents->radius = 2.0f;
        dents->forceToDent = 1.0f;
        return *dents;
    }
    // The box is 1 m thick and centred at -0.5, which puts its surface at y 0.
    void Ground() {
        auto* ground = Engine::GameObject::Create("Ground");
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({50.0f, 1.0f, 50.0f});
    }
};

TEST_F(WheelHitTest, AGroundedWheelDentsTheDeformablePieceItRollsOntoDownwards) {
    Ground();
    WheelColliderCollision& wheel = MakeRig(0.5f);
    Engine::MeshDeformation& piece = Piece();
    // The rig drops from 0.5 m and settles. The assertion after it ends the test if the wheel has
    // no contact, since the dent checks would then mean nothing.
    StepSeconds(1.0f);
    ASSERT_TRUE(wheel.GetComponent<Engine::WheelCollider>()->IsGrounded());
    wheel.OnTriggerEnter(*piece.GetComponent<Engine::Collider>());
    EXPECT_GT(piece.StructuralDamage(), 0.0f);
    // Vertex 0 started at (-0.5, 0.1, -0.5). A lower y with an unchanged x shows a push straight
    // down and not one along the direction of travel.
    const glm::vec3 corner = piece.GetComponent<Engine::MeshFilter>()->SharedMesh()->Vertices()[0];
    EXPECT_LT(corner.y, 0.1f) << "pressed down";
    EXPECT_NEAR(corner.x, -0.5f, 1e-4f) << "and nowhere else";
}

// The same call as in the test above, but with no ground and the rig 10 m up, so it is the missing
// wheel contact that keeps the damage at zero.
TEST_F(WheelHitTest, AWheelInTheAirDentsNothing) {
    WheelColliderCollision& wheel = MakeRig(10.0f);
    Engine::MeshDeformation& piece = Piece();
    Step();
    wheel.OnTriggerEnter(*piece.GetComponent<Engine::Collider>());
    EXPECT_FLOAT_EQ(piece.StructuralDamage(), 0.0f);
}

}  // namespace
}  // namespace App::Vehicles::Deformations
