/*
 * Checks what makes a street vehicle lose its rider: a strong contact, a fast car, heavy damage or
 * a gliding player. The fixture wires a bicycle's hub, modes helper and crasher together and
 * counts OnCrash events; Mount seats a fresh humanoid, Hit gives the crasher one contact, and
 * ThrownOff reads the result. The mode left behind tells the outcomes apart: Free after a crash by
 * contact, EmptyStanding after one by damage. Looping tests destroy the rider and clear
 * hub->driver after each case, because their cases share one bicycle.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "player/RagdollHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/tests/HumanoidTestScene.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/street/StreetVehicleCrasher.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {
namespace {

// An upright bicycle with an AI humanoid seated on it, in the humanoid scene (the player stands far away).
// Contacts are handed to the crasher directly, so that each case gets exactly the impulse it names.
class StreetVehicleCrashTest : public Engine::EngineTest {
protected:
    StreetVehicleCrashTest() {
        Testing::BuildHumanoidTestScene();
        root = Engine::GameObject::Create("Bicycle");
        // The bicycle stays inactive until the hub's references are filled in, so its components
        // first become active on a complete vehicle.
        root->SetActive(false);
        root->SetTag(Tags::Bicycle);
        body = root->AddComponent<Engine::Rigidbody>();
        body->SetMass(18.0f);
        auto* frame = root->AddComponent<Engine::BoxCollider>();
        frame->SetSize({0.12f, 1.0f, 1.7f});
        frame->SetCenter({0.0f, 0.5f, 0.0f});
        hub = root->AddComponent<Vehicles::VehicleComponents>();
        hub->type = VehicleType::Bicycle;
        // Both points are created without an offset, so they coincide with the bicycle's origin.
        // The test that needs zero distance between rider and vehicle relies on this.
        hub->sitPoint = &Engine::GameObject::Create("Sit Point", &root->Transform())->Transform();
        hub->handleTrigger = &Engine::GameObject::Create("Handle Trigger", &root->Transform())->Transform();
        hub->doorReservator = root->AddComponent<Vehicles::DoorReservator>();
        hub->health = root->AddComponent<Health>();
        modes = root->AddComponent<StreetVehicleModesHelper>();
        hub->streetVehicleModesHelper = modes;
        crasher = root->AddComponent<StreetVehicleCrasher>();
        crasher->OnCrash.Add([this] { ++crashes; });
        root->Transform().SetPosition({0.0f, 0.0f, 0.0f});
        root->SetActive(true);
        Step();
        player = &Engine::FindWithTag(Tags::Player)->Transform();
    }

    // Seats the rider without the walk and the get-on animation. The mode is set by hand and ends
    // as Player although the rider is an AI humanoid, so tests about AI riders have to call
    // SetAIState again afterwards.
    void Mount() {
        rider = Engine::Instantiate(Testing::TestHumanoid(), {0.0f, 0.0f, 0.0f});
        // The pedestrians' street riding gives them this driver; the bare humanoid has none.
        auto* driver = rider->AddComponent<BicycleDriver>();
        Step();
        driver->RunDirectlySitting(*hub);
        modes->SetAIState();
        modes->SetPlayerState();
        Step();
        // A fatal assertion leaves just this helper, not the test that called it.
        ASSERT_EQ(hub->driver.Get(), &rider->Transform());
    }
    // A contact with that impulse in the bicycle's frame.
    void Hit(const glm::vec3& localImpulse, Engine::GameObject* other = nullptr) {
        // Without another object the contact stands for a wall: it has neither a game object nor a
        // rigidbody.
        Engine::Collision contact;
        contact.gameObject = other;
        contact.rigidbody = other ? other->GetComponent<Engine::Rigidbody>() : nullptr;
        // The impulse is turned with the bicycle but keeps its length, so a case's numbers mean
        // the same whether the bicycle stands or lies. Any tilt must therefore be set before Hit
        // is called.
        contact.impulse = root->Transform().TransformDirection(localImpulse);
        crasher->OnCollisionEnter(contact);
    }
    // Both halves are required: a rider who left the hub without going limp has merely got off.
    // The rider must still exist, so this has to be asked before he is destroyed.
    bool ThrownOff() const {
        return hub->driver.Get() == nullptr && rider->GetComponent<Player::RagdollHelper>()->Ragdolled();
    }

    Engine::GameObject* root = nullptr;
    Engine::Transform* player = nullptr;
    Engine::GameObject* rider = nullptr;
    Engine::Rigidbody* body = nullptr;
    Vehicles::VehicleComponents* hub = nullptr;
    StreetVehicleModesHelper* modes = nullptr;
    StreetVehicleCrasher* crasher = nullptr;
    int crashes = 0;
};

TEST_F(StreetVehicleCrashTest, ASidewaysImpulseAboveTheLimitThrowsTheRiderOffAndTheBicycleFalls) {
    // This car has no Rigidbody and so no speed; what sets it apart from a wall is its tag.
    auto* car = Engine::GameObject::Create("Car");
    car->SetTag(Tags::Vehicle);
    // The cases close in on the limits from both sides. Against a wall 700 is harmless and 801
    // throws; against a vehicle 601 is already enough. The multiplier scales the limit: at 2 a
    // wall hit of 1500 no longer throws although 900 did at 1, and a car needs more than 2 * 600 =
    // 1200, which 1201 just passes. A vertical impulse does not count, even at 5000.
    const struct {
        const char* name;
        glm::vec3 impulse;
        bool againstVehicle;
        float multiplier;
        float tilt;
        bool crash;
    } cases[] = {
        {"a wall at 700", {700.0f, 0.0f, 0.0f}, false, 1.0f, 0.0f, false},
        {"a wall at 801", {0.0f, 0.0f, -801.0f}, false, 1.0f, 0.0f, true},
        {"a car at 601", {601.0f, 0.0f, 0.0f}, true, 1.0f, 0.0f, true},
        {"a landing is vertical", {0.0f, 5000.0f, 0.0f}, false, 1.0f, 0.0f, false},
        {"lying, multiplier 1", {900.0f, 0.0f, 0.0f}, false, 1.0f, 130.0f, true},
        {"lying, multiplier 2", {1500.0f, 0.0f, 0.0f}, false, 2.0f, 130.0f, false},
        {"lying, multiplier 2, a car", {1201.0f, 0.0f, 0.0f}, true, 2.0f, 150.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rider for each case, since a crash leaves the previous one as a ragdoll.
        Mount();
        crashes = 0;
        crasher->minImpulseMultiplier = c.multiplier;
        root->Transform().SetEulerAngles({0.0f, 0.0f, c.tilt});
        Hit(c.impulse, c.againstVehicle ? car : nullptr);
        // Nothing is stepped between the contact and the checks, so the throw, the event and the
        // change of mode must all happen inside OnCollisionEnter.
        EXPECT_EQ(ThrownOff(), c.crash);
        EXPECT_EQ(crashes, c.crash ? 1 : 0);
        EXPECT_EQ(modes->Mode(), c.crash ? StreetVehicleMode::Free : StreetVehicleMode::Player);
        Engine::DestroyImmediate(rider);
        // In the cases without a crash the hub still refers to the rider just destroyed; the next
        // Mount needs an empty vehicle.
        hub->driver = nullptr;
        root->Transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    }
}

TEST_F(StreetVehicleCrashTest, AnEmptyVehicleHitHardFallsWithoutAnEvent) {
    modes->SetEmptyStanding();
    // The same impulse threw a rider off in the table above. Without one the bicycle still falls,
    // but there is nobody to report a crash for.
    Hit({900.0f, 0.0f, 0.0f});
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::Free);
    EXPECT_EQ(crashes, 0);
}

TEST_F(StreetVehicleCrashTest, AnAIRiderIsThrownOffByACarFasterThanSevenKmh) {
    auto* car = Engine::GameObject::Create("Car");
    car->SetTag(Tags::Vehicle);
    auto* carBody = car->AddComponent<Engine::Rigidbody>();
    carBody->SetUseGravity(false);
    // In metres per second the two speeds are 6 / 3.6 = 1.67 and 8 / 3.6 = 2.22, on either side of
    // the limit of 7 / 3.6 = 1.94.
    for (const auto& [kmh, crash] : {std::pair{6.0f, false}, std::pair{8.0f, true}}) {
        SCOPED_TRACE(kmh);
        Mount();
        modes->SetAIState();
        carBody->SetVelocity({kmh / 3.6f, 0.0f, 0.0f});
        // With no impulse at all the impulse limits cannot be reached, so a crash can come only
        // from the car's speed.
        Hit({0.0f, 0.0f, 0.0f}, car);
        EXPECT_EQ(ThrownOff(), crash);
        EXPECT_EQ(modes->Mode(), crash ? StreetVehicleMode::Free : StreetVehicleMode::AI);
        Engine::DestroyImmediate(rider);
        hub->driver = nullptr;
    }
}

TEST_F(StreetVehicleCrashTest, DamageAboveFiftyThrowsTheRiderOffEvenWhileContactsAreIgnored) {
    Mount();
    // No step runs before the last damage is applied, so the five seconds are still in force when
    // the rider is thrown off.
    crasher->PreventCrash(5.0f);
    // More than twice what a wall hit needs, so it is the ignoring that keeps the rider seated and
    // not a weak hit.
    Hit({2000.0f, 0.0f, 0.0f});
    EXPECT_EQ(hub->driver.Get(), &rider->Transform()) << "contacts ignored";
    auto* riderHealth = rider->GetComponent<Health>();
    const float before = riderHealth->GetCurrentHealth();
    hub->health->ApplyDamage(50.0f, 0, nullptr);
    EXPECT_EQ(hub->driver.Get(), &rider->Transform()) << "exactly 50 does nothing";
    hub->health->ApplyDamage(51.0f, 0, nullptr);
    EXPECT_TRUE(ThrownOff());
    EXPECT_EQ(crashes, 1);
    EXPECT_LT(riderHealth->GetCurrentHealth(), before) << "the hit is passed on to the rider";
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::EmptyStanding) << "released, not dropped";
    // Gravity would add a fall to the velocity measured after the step; without it the push is
    // left to be seen.
    body->SetUseGravity(false);
    Step();
    const glm::vec3 awayFromPlayer = glm::normalize(root->Transform().Position() - player->Position());
    EXPECT_GT(glm::dot(body->Velocity(), awayFromPlayer), 1.0f) << "pushed away from the player";
}

// The driver here is the player himself, so the direction from player to vehicle has no length.
// Normalizing it would divide zero by zero, and the resulting NaN would spread into the body's
// velocity.
TEST_F(StreetVehicleCrashTest, APlayerRiderSeatedAtTheVehiclesOriginIsHitWithoutAPushDirection) {
    auto* rider = player->GetComponent<BicycleDriver>();
    rider->RunDirectlySitting(*hub);
    modes->SetPlayerState();
    Step();
    // Exact equality is intended: even a tiny distance would still give a usable direction, and
    // the case would test nothing.
    ASSERT_EQ(glm::length(root->Transform().Position() - player->Position()), 0.0f);
    hub->health->ApplyDamage(60.0f, 0, nullptr);
    Step();
    EXPECT_EQ(hub->driver.Get(), nullptr);
    const glm::vec3 velocity = body->Velocity();
    EXPECT_FALSE(glm::any(glm::isnan(velocity))) << "no direction must not become a broken one";
}

TEST_F(StreetVehicleCrashTest, APlayerGlidingIntoAnAIRiderKnocksHimOffAtTheirMeanVelocity) {
    using Handler = Player::Definition::PlayerAnimatorHandler;
    auto* glider = player->GetComponent<Handler>();
    auto* playerBody = player->GetComponent<Engine::Rigidbody>();
    // A null state leaves the player's animator as it is. The contact and the speed are the same
    // in all three cases, so the animator state alone makes the difference.
    const struct {
        const char* name;
        const AnimatorState* state;
        bool thrown;
    } cases[] = {{"walking", nullptr, false},
                 {"gliding", &glider->GlideState(), true},
                 {"rolling out of the glide", &glider->RollFromGlideState(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mount();
        modes->SetAIState();
        Step();
        // About what the bicycle moved at when the crasher last sampled it, before the physics step.
        const glm::vec3 own = body->Velocity();
        if (c.state) c.state->RunPrompt();
        // Set right before the contact with no step between, so the full 8 goes into the mean: a
        // bicycle at rest would end up at (0, 0, 4).
        playerBody->SetVelocity({0.0f, 0.0f, 8.0f});
        Hit(glm::vec3(0.0f), &player->GameObject());
        EXPECT_EQ(ThrownOff(), c.thrown);
        EXPECT_EQ(crashes, c.thrown ? 1 : 0);
        if (c.thrown) {
            EXPECT_EQ(modes->Mode(), StreetVehicleMode::Free);
            const glm::vec3 mean = (own + glm::vec3(0.0f, 0.0f, 8.0f)) / 2.0f;
            // The tolerance covers the difference between the velocity read above and the one the
            // crasher sampled a moment earlier.
            EXPECT_LT(glm::distance(body->Velocity(), mean), 0.05f) << "the mean of both";
        } else {
            EXPECT_EQ(modes->Mode(), StreetVehicleMode::AI);
        }
        // The player is shared by the cases, so he must leave the glide here or the next contact
        // would find him still in it.
        glider->GroundedState().RunPrompt();
        modes->SetEmptyStanding();
        Engine::DestroyImmediate(rider);
        hub->driver = nullptr;
        crashes = 0;
    }
}

}  // namespace
}  // namespace App::SpecialVehicles
