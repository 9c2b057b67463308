/*
 * Sticks rockets on people, cars and a cyclist ahead of the camera, launches them and checks the
 * push, the ragdoll and the saved ammunition. Some tests call CanStickRocket and TryStickRocket
 * directly with a ray; others spawn a player and press the keys his controller listens to. The
 * targets stand on the camera's line, to the side of the player, so his body is not in the way. In
 * the key tests the controller's list, its count and the save entry have to agree after each
 * press.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "combat/guns/Damage.h"
#include "combat/tests/fixtures/KeyboardPlayerGround.h"
#include "combat/throwables/StickyRocket.h"
#include "combat/throwables/StickyRocketController.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/RectTransform.h"
#include "player/HumanoidAssembly.h"
#include "player/PlayerAssembly.h"
#include "player/RagdollHelper.h"
#include "player/RagdollInteractor.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"

namespace App::Combat {
namespace {

// The player at the origin facing +z with the sticky rockets, the camera beside it at chest height looking the
// same way through the crosshair in the middle of the screen; targets are put ahead of the camera.
class StickyRocketTest : public App::Testing::PlayerTestScene {
protected:
    // The height matters for the targets below: a level ray at 1.35 m meets the car's box and the
    // rider's box but passes above the bicycle's frame.
    static constexpr glm::vec3 CameraAt{3.0f, 1.35f, 0.0f};

    StickyRocketTest() : PlayerTestScene(false) {
        Testing::BuildKeyboardPlayerGround();
        Engine::Camera::Main()->Transform().SetPosition(CameraAt);
        auto* crossHair = Engine::FindWithTag(Tags::CrossHair)->GetComponent<Engine::RectTransform>();
        crossHair->SetAnchorMin({0.5f, 0.5f});
        crossHair->SetAnchorMax({0.5f, 0.5f});
        crossHair->SetPivot({0.5f, 0.5f});
        // The payload's fuse is long: these tests are about sticking and thrust.
        rocket = std::make_shared<Engine::Template>("Rocket", [](Engine::GameObject& root) {
            root.AddComponent<StickyRocket>();
            auto* payload = root.AddComponent<Damage>();
            payload->SetHitedActive(false);
            payload->SetTimeActive(100.0f);
        });
        auto preview = std::make_shared<Engine::Template>("Preview", [](Engine::GameObject&) {});
        // The builder reads the rocket template through the fixture but holds its own shared copy
        // of the preview, which is a local of this constructor and would otherwise be gone when a
        // player is spawned.
        rocketeer = std::make_shared<Engine::Template>("Rocketeer", [this, preview](Engine::GameObject& root) {
            Player::AssembleHumanoid(root);
            Player::AssemblePlayer(root);
            auto* controller = root.AddComponent<StickyRocketController>();
            controller->stickyRocketPrefab = rocket;
            controller->previewPrefab = preview;
        });
    }

    // Reads the camera at the time of the call, so a ray taken earlier does not follow a camera
    // that has moved since.
    Engine::Ray Aim() const {
        const Engine::Transform& camera = Engine::Camera::Main()->Transform();
        return {camera.Position(), camera.Forward()};
    }

    // Gives the live save entry, so tests can both set the ammunition and see what the controller
    // wrote. The entry is dereferenced unchecked: the save service must be registered and must
    // hold an entry for this gun.
    static SaveSystem::GunSaveEntity& RocketSave() {
        return *ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave().GetGunSave(GunType::StickyRocket);
    }

    StickyRocketController& SpawnRocketeer(int rockets) {
        // Set before the player exists, so that the controller starts out with this number. Half a
        // second then runs before a test presses keys.
        RocketSave().ammo = rockets;
        Engine::GameObject* player = Engine::Instantiate(*rocketeer, glm::vec3(0.0f));
        auto* controller = player->GetComponent<StickyRocketController>();
        StepSeconds(0.5f);
        return *controller;
    }

    // A pedestrian standing ahead of the camera.
    static Engine::GameObject* MakePedestrian(float ahead) {
        Engine::GameObject* person = Engine::Instantiate(App::Testing::TestHumanoid(), {CameraAt.x, 0.0f, ahead});
        person->SetTag(Tags::Enemy);
        // Turned around to face the camera.
        person->Transform().SetRotation(Engine::Mathf::Euler(0.0f, 180.0f, 0.0f));
        return person;
    }

    // A parked car ahead of the camera, a free body unless kinematic.
    static Vehicles::VehicleComponents* MakeCar(float ahead, bool kinematic = false) {
        auto* car = Engine::GameObject::Create("Car");
        car->SetTag(Tags::Vehicle);
        car->Transform().SetPosition({CameraAt.x, 0.0f, ahead});
        auto* body = car->AddComponent<Engine::BoxCollider>();
        // With the centre below, the box spans 0.2 to 1.6 m in height and two metres to either
        // side of the given distance. A car at 5 m therefore has its near face at 3 m.
        body->SetSize({1.8f, 1.4f, 4.0f});
        body->SetCenter({0.0f, 0.9f, 0.0f});
        auto* rigidbody = car->AddComponent<Engine::Rigidbody>();
        rigidbody->SetMass(1200.0f);
        // A kinematic body is not moved by forces, so such a car can be aimed at but gives a
        // rocket nothing to push.
        rigidbody->SetIsKinematic(kinematic);
        return car->AddComponent<Vehicles::VehicleComponents>();
    }

    // A pedestrian riding a bicycle ahead of the camera.
    Vehicles::VehicleComponents* MakeCyclist(float ahead) {
        auto* bicycle = Engine::GameObject::Create("Bicycle");
        // Inactive until the hub has its sit point, handle trigger, door reservator and modes
        // helper, so none of the parts starts with a missing link.
        bicycle->SetActive(false);
        bicycle->SetTag(Tags::Bicycle);
        bicycle->Transform().SetPosition({CameraAt.x, 0.0f, ahead});
        bicycle->Transform().SetRotation(Engine::Mathf::Euler(0.0f, 180.0f, 0.0f));
        bicycle->AddComponent<Engine::Rigidbody>()->SetMass(18.0f);
        auto* frame = bicycle->AddComponent<Engine::BoxCollider>();
        // The frame ends at a height of 1 m, so the level ray at 1.35 m goes over it and on to the
        // rider.
        frame->SetSize({0.12f, 1.0f, 1.7f});
        frame->SetCenter({0.0f, 0.5f, 0.0f});
        auto* hub = bicycle->AddComponent<Vehicles::VehicleComponents>();
        hub->type = VehicleType::Bicycle;
        hub->sitPoint = &Engine::GameObject::Create("Sit Point", &bicycle->Transform())->Transform();
        hub->handleTrigger = &Engine::GameObject::Create("Handle Trigger", &bicycle->Transform())->Transform();
        hub->doorReservator = bicycle->AddComponent<Vehicles::DoorReservator>();
        // The seated rider's own collider is off: this one stands for his body.
        auto* riderBody =
            Engine::GameObject::Create("Rider Body", &bicycle->Transform())->AddComponent<Engine::BoxCollider>();
        // Spans 0.85 to 1.75 m in height, around the ray's 1.35 m.
        riderBody->SetSize({0.6f, 0.9f, 0.8f});
        riderBody->SetCenter({0.0f, 1.3f, 0.0f});
        hub->driverCollider = riderBody;
        auto* modes = bicycle->AddComponent<SpecialVehicles::StreetVehicleModesHelper>();
        hub->streetVehicleModesHelper = modes;
        bicycle->SetActive(true);
        Engine::GameObject* rider = MakePedestrian(ahead);
        // The pedestrians' street riding gives them this driver; the bare humanoid has none.
        auto* driver = rider->AddComponent<SpecialVehicles::BicycleDriver>();
        // One frame runs with the bicycle and the rider apart before he is seated. The AI state
        // comes last, when the bicycle already has its driver.
        Step();
        driver->RunDirectlySitting(*hub);
        modes->SetAIState();
        return hub;
    }

    std::shared_ptr<Engine::Template> rocket;
    std::shared_ptr<Engine::Template> rocketeer;
};

TEST_F(StickyRocketTest, ARocketSticksOnABodyPartOrACarWithinReachOnly) {
    struct Case {
        const char* name;
        Engine::GameObject* (*place)();
        // Whether the ray finds something to aim at. This is separate from sticking, because a
        // kinematic car is found and yet takes no rocket.
        bool target;
        // Something to push: a free body, or a person's body part.
        bool sticks;
        bool onCar;
    };
    // The two pedestrians stand on either side of the reach, one at 7 m and one at 9 m; the last
    // two rows differ only in the kinematic flag.
    const Case cases[] = {
        {"a pedestrian at 7 m", [] { return MakePedestrian(7.0f); }, true, true, false},
        {"a pedestrian at 9 m", [] { return MakePedestrian(9.0f); }, false, false, false},
        {"a parked car", [] { return &MakeCar(5.0f)->GameObject(); }, true, true, true},
        {"a kinematic car", [] { return &MakeCar(5.0f, true)->GameObject(); }, true, false, true},
    };
    const Engine::Ray ray{CameraAt, {0.0f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* target = c.place();
        Step(3);
        // Both start as ones, so a miss has to write the zeros checked below; had they started at
        // zero, an untouched output would pass.
        glm::vec3 point{1.0f};
        glm::vec3 direction{1.0f};
        EXPECT_EQ(StickyRocket::CanStickRocket(ray, StickyRocketController::Reach, point, direction), c.target);
        // Tried even when there is no target, because it has to return null by itself and not rely
        // on a caller asking CanStickRocket first.
        StickyRocket* stuck = StickyRocket::TryStickRocket(ray, StickyRocketController::Reach, *rocket);
        if (!c.target) {
            EXPECT_EQ(point, glm::vec3(0.0f));
            EXPECT_EQ(direction, glm::vec3(0.0f));
        } else {
            EXPECT_LT(direction.y, 0.0f) << "the rocket leans downward";
        }
        ASSERT_EQ(stuck != nullptr, c.sticks);
        if (stuck) {
            // The same ray gives both the reported point and the real one, so a preview drawn at
            // that point matches where the rocket ends up.
            EXPECT_NEAR(glm::distance(stuck->Transform().Position(), point), 0.0f, 1e-3f);
            EXPECT_EQ(stuck->IsAttachedToCar(), c.onCar);
            EXPECT_FLOAT_EQ(stuck->Force(), c.onCar ? 3000.0f : 1000.0f);
            EXPECT_FALSE(stuck->GetComponent<Damage>()->Enabled()) << "the payload waits for the launch";
            // The rocket hangs on the part that was hit. On a person that is a ragdoll part and
            // not the root, which carries the Enemy tag.
            const std::string_view partTag = stuck->Transform().Parent()->GameObject().Tag();
            EXPECT_EQ(partTag, c.onCar ? Tags::Vehicle : Tags::RagdollPart);
        }
        // Removed at once and not at the end of a frame, so the next target does not share its
        // place on the ray with this one.
        Engine::World::Current().DestroyImmediate(target);
    }
}

TEST_F(StickyRocketTest, ThePlayersOwnBodyIsNeverATarget) {
    Engine::GameObject& player = SpawnRocketeer(3).GameObject();
    glm::vec3 point, direction;
    // Three metres behind the player and in line with him, so the ray runs straight through his
    // body. With nobody beyond him in reach, the answer has to be no.
    const glm::vec3 eye = player.Transform().Position() + glm::vec3(0.0f, 1.2f, -3.0f);
    EXPECT_FALSE(StickyRocket::CanStickRocket({eye, {0.0f, 0.0f, 1.0f}}, 8.0f, point, direction));

    // Seen from behind the player at chest height, as the follow camera sees him, a pedestrian beyond him is in
    // reach.
    const glm::vec3 chest = player.Transform().Position() + glm::vec3(0.0f, CameraAt.y, -3.0f);
    Engine::GameObject* person = Engine::Instantiate(App::Testing::TestHumanoid(), player.Transform().Position() +
                                                                                      glm::vec3(0.0f, 0.0f, 3.0f));
    person->SetTag(Tags::Enemy);
    Step(3);
    ASSERT_TRUE(StickyRocket::CanStickRocket({chest, {0.0f, 0.0f, 1.0f}}, 8.0f, point, direction));
    // The player stands three metres in front of the ray's start and the pedestrian another three
    // behind him. A point more than two metres past the player can therefore not be on the player.
    EXPECT_GT(point.z, player.Transform().Position().z + 2.0f) << "on the pedestrian, not on the player";
}

// Each stick takes one from the save at once; the launch fires every stuck rocket in the same frame and spends
// nothing more.
TEST_F(StickyRocketTest, StuckRocketsAreSavedAsUsedAndLaunchTogether) {
    StickyRocketController& controller = SpawnRocketeer(5);
    MakeCar(5.0f);
    Step(2);
    ASSERT_NE(controller.Preview(), nullptr);
    EXPECT_TRUE(controller.Preview()->ActiveSelf()) << "the preview shows where the rocket would go";
    // From five rockets, the three presses leave 4, 3 and 2. The list grows by one each time,
    // while the count and the save go down together.
    for (int stuck = 1; stuck <= 3; ++stuck) {
        TapKey(Engine::KeyCode::L);
        EXPECT_EQ(controller.UnlaunchedRockets().size(), static_cast<std::size_t>(stuck));
        EXPECT_EQ(controller.AvailableRocketCount(), 5 - stuck);
        EXPECT_EQ(RocketSave().ammo, 5 - stuck);
        StepSeconds(1.5f);  // the hand animation runs out before the next one
    }
    std::vector<StickyRocket*> rockets;
    // Copied before the launch, because launching empties the controller's list and the rockets
    // could no longer be reached through it.
    for (const auto& stuck : controller.UnlaunchedRockets()) rockets.push_back(stuck.Get());

    TapKey(Engine::KeyCode::O);
    EXPECT_TRUE(controller.UnlaunchedRockets().empty());
    for (StickyRocket* launched : rockets) {
        EXPECT_TRUE(launched->Launched());
        EXPECT_TRUE(launched->GetComponent<Damage>()->Enabled());
    }
    // Still the two left after the third press, so the launch itself took nothing.
    EXPECT_EQ(RocketSave().ammo, 2);
}

// Taking the stuck rockets away unlaunched gives them back: they were counted as used when stuck.
TEST_F(StickyRocketTest, AResetGivesTheUnlaunchedRocketsBack) {
    StickyRocketController& controller = SpawnRocketeer(4);
    MakeCar(5.0f);
    Step(2);
    TapKey(Engine::KeyCode::L);
    // Waits for the hand animation, so that the second press is accepted too and two of the four
    // rockets are used.
    StepSeconds(1.5f);
    TapKey(Engine::KeyCode::L);
    ASSERT_EQ(RocketSave().ammo, 2);
    std::vector<StickyRocket*> rockets;
    for (const auto& stuck : controller.UnlaunchedRockets()) rockets.push_back(stuck.Get());

    controller.ResetStates();
    // The frame after the reset lets the removal of the rockets take effect before the scene is
    // searched for them.
    Step();
    EXPECT_TRUE(controller.UnlaunchedRockets().empty());
    EXPECT_EQ(Engine::FindObjectOfType<StickyRocket>(), nullptr) << "the stuck rockets are gone";
    EXPECT_EQ(controller.AvailableRocketCount(), 4);
    EXPECT_EQ(RocketSave().ammo, 4);
    // Wipes the value in memory, so the 4 read after Load can only come from the store.
    RocketSave().ammo = 0;
    RocketSave().Load();
    EXPECT_EQ(RocketSave().ammo, 4) << "and written to the store";
}

TEST_F(StickyRocketTest, ALaunchKicksACyclistOffHisBicycle) {
    Vehicles::VehicleComponents* bicycle = MakeCyclist(6.0f);
    Step(3);
    ASSERT_NE(bicycle->driver.Get(), nullptr);
    // Taken while he is still the driver: the launch clears that link, and the rider could not be
    // found through the bicycle afterwards.
    Engine::GameObject& rider = bicycle->driver->GameObject();
    StickyRocket* stuck = StickyRocket::TryStickRocket(Aim(), StickyRocketController::Reach, *rocket);
    ASSERT_NE(stuck, nullptr);
    // A rocket that hits the rider counts as stuck on a person, even though he sits on a vehicle.
    EXPECT_FALSE(stuck->IsAttachedToCar());
    stuck->Launch();
    Step(3);
    EXPECT_EQ(bicycle->driver.Get(), nullptr) << "kicked off";
    EXPECT_TRUE(rider.GetComponent<Player::RagdollHelper>()->Ragdolled());
    EXPECT_TRUE(rider.GetComponent<Player::RagdollInteractor>()->standUpBlocked);
}

TEST_F(StickyRocketTest, ALaunchRagdollsThePersonForGoodAndLiftsTheBody) {
    Engine::GameObject* person = MakePedestrian(6.0f);
    Step(3);
    StickyRocket* stuck = StickyRocket::TryStickRocket(Aim(), StickyRocketController::Reach, *rocket);
    ASSERT_NE(stuck, nullptr);
    Engine::Rigidbody* body = stuck->TargetRigidbody();
    const glm::vec3 start = body->Position();
    stuck->Launch();
    // Launched twice in the same frame on purpose: the checks below must hold when the call is
    // repeated.
    stuck->Launch();
    EXPECT_TRUE(person->GetComponent<Player::RagdollHelper>()->Ragdolled());
    EXPECT_TRUE(person->GetComponent<Player::RagdollInteractor>()->standUpBlocked);
    // Continuous detection keeps a fast body from passing through thin colliders between two
    // physics steps.
    EXPECT_EQ(body->CollisionDetection(), Engine::CollisionDetectionMode::Continuous);
    // A raw pointer would not show that the rocket was destroyed during the frames below; this
    // reference turns false when it is.
    Engine::Ref<StickyRocket> alive(stuck);
    // Pushed along its thrust, into the body and away from the camera, and lifted at first.
    float highestRise = 0.0f;
    // The highest upward speed is kept over all 24 frames, because the lift comes early and the
    // body may already be falling at the last one.
    for (int frame = 0; frame < 24; ++frame) {
        Step();
        highestRise = std::max(highestRise, body->Velocity().y);
    }
    ASSERT_TRUE(alive) << "the rocket stays on its target";
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_GT(body->Position().z, start.z + 0.5f);
    EXPECT_GT(highestRise, 0.5f);
}

}  // namespace
}  // namespace App::Combat
