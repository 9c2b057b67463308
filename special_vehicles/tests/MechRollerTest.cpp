#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/abilities/AbilityAbsorbShield.h"
#include "combat/abilities/AbilityShockWave.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "special_vehicles/mech/MechRoller.h"
#include "special_vehicles/tests/fixtures/MechTechnologyScene.h"

namespace App::SpecialVehicles {
namespace {

class MechRollerTest : public Testing::MechTechnologyScene {
protected:
    void MakeRollerMech() {
        roller = MakeMech<MechRoller>();
        controller->SetIsActive(true);
    }
    float LevelSpeed() const { return glm::length(glm::vec2(Body().Velocity().x, Body().Velocity().z)); }
    bool Rolling() const { return sounds->Roller->IsPlaying(); }

    MechRoller* roller = nullptr;
};

// Folding onto the wheels takes a second, in which the mech neither walks nor rolls; then it rolls at the
// stick's length squared times 10 m/s with a level cabin.
TEST_F(MechRollerTest, RollsAtTheSquareOfTheStickOnceFoldedOntoItsWheels) {
    struct Case {
        float stick;
        float speed;
    };
    for (const Case& c : {Case{1.0f, 10.0f}, Case{0.5f, 2.5f}}) {
        SCOPED_TRACE(c.stick);
        MakeRollerMech();
        controller->ToggleTechnology();
        EXPECT_EQ(roller->GetState(), MechRoller::State::Activating);
        EXPECT_TRUE(animator->GetBool("roller"));
        StepHolding({0.0f, c.stick}, 0.8f);
        EXPECT_NEAR(LevelSpeed(), 0.0f, 0.01f) << "still folding";
        StepHolding({0.0f, c.stick}, 0.4f);
        EXPECT_EQ(roller->GetState(), MechRoller::State::Activated);
        // The ground's friction takes a little of what was set before the physics step.
        EXPECT_NEAR(LevelSpeed(), c.speed, 0.1f);
        EXPECT_NEAR(Body().Velocity().y, 0.0f, 0.01f) << "kept level, like walking";
        Engine::DestroyImmediate(&controller->GameObject());
    }
}

// The rolling sound runs while the mech rolls: it stops when the stick is let go and when the roller is
// switched off; standing up again takes another second, after which the mech walks.
TEST_F(MechRollerTest, TheRollingSoundLastsWhileItRollsAndStandingUpTakesASecond) {
    MakeRollerMech();
    controller->ToggleTechnology();
    StepHolding({0.0f, 1.0f}, 1.2f);
    EXPECT_TRUE(Rolling());
    StepHolding({0.0f, 0.0f}, 0.1f);
    EXPECT_FALSE(Rolling()) << "stick let go";
    EXPECT_NEAR(LevelSpeed(), 0.0f, 0.01f);
    StepHolding({0.0f, 1.0f}, 0.1f);
    EXPECT_TRUE(Rolling());

    controller->ToggleTechnology();
    EXPECT_EQ(roller->GetState(), MechRoller::State::Deactivating);
    EXPECT_FALSE(Rolling()) << "switched off";
    EXPECT_FALSE(animator->GetBool("roller"));
    StepHolding({0.0f, 1.0f}, 0.8f);
    EXPECT_TRUE(controller->IsTechnologyActive()) << "still standing up";
    StepHolding({0.0f, 1.0f}, 0.4f);
    EXPECT_EQ(roller->GetState(), MechRoller::State::None);
    EXPECT_NEAR(LevelSpeed(), controller->MaxForwardSpeed, 0.1f) << "walks again";
}

// The two waits each write their state when they end: switched off half-way through folding, the roller is
// standing up at once, rolling when the first wait ends (1 s) and walking when the second does (1.5 s); all
// the while the button counts as switching off.
TEST_F(MechRollerTest, SwitchedOffWhileFoldingEachWaitStillWritesItsState) {
    MakeRollerMech();
    controller->ToggleTechnology();
    StepSeconds(0.5f);
    controller->ToggleTechnology();
    EXPECT_EQ(roller->GetState(), MechRoller::State::Deactivating);
    EXPECT_EQ(Played(deactivationSound), 1);
    StepSeconds(0.75f);
    EXPECT_EQ(roller->GetState(), MechRoller::State::Activated);
    EXPECT_FALSE(roller->CanActivate());
    StepSeconds(0.5f);
    EXPECT_EQ(roller->GetState(), MechRoller::State::None);
}

// The "turn" parameter plays the turn by the side the cabin faces: as it is with the cabin ahead, negated
// with the cabin facing back, none with the cabin across the body.
TEST_F(MechRollerTest, TheTurnIsPlayedByWhereTheCabinFaces) {
    MakeRollerMech();
    struct Case {
        float cabinYaw;
        float played;
    };
    for (const Case& c : {Case{0.0f, 4.0f}, Case{30.0f, 4.0f}, Case{90.0f, 0.0f}, Case{180.0f, -4.0f}}) {
        SCOPED_TRACE(c.cabinYaw);
        cabin->SetLocalEulerAngles({0.0f, c.cabinYaw, 0.0f});
        roller->Turn(4.0f);
        EXPECT_NEAR(animator->GetFloat("turn"), c.played, 1e-4f);
    }
}

// Only a shield cannot stand while the mech rolls.
TEST_F(MechRollerTest, OnlyTheShieldIsUnsupported) {
    MakeRollerMech();
    Engine::GameObject* abilities = Engine::GameObject::Create("Abilities");
    abilities->SetActive(false);
    EXPECT_FALSE(roller->IsAbilitySupported(abilities->AddComponent<Abilities::AbilityAbsorbShield>()));
    EXPECT_TRUE(roller->IsAbilitySupported(abilities->AddComponent<Abilities::AbilityShockWave>()));
    EXPECT_TRUE(roller->IsAbilitySupported(nullptr));
}

}  // namespace
}  // namespace App::SpecialVehicles
