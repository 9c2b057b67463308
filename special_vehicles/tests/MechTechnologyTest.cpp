#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/Time.h"
#include "special_vehicles/tests/fixtures/MechTechnologyScene.h"

namespace App::SpecialVehicles {
namespace {

// An add-on that records what its host asks of it and answers as the test sets.
class ProbeTechnology : public MechTechnology {
public:
    bool canActivate = true;
    bool active = false;
    int activations = 0, deactivations = 0, ups = 0, downs = 0;
    std::vector<glm::vec2> moves;
    std::vector<float> turns;

    bool CanActivate() const override { return canActivate; }
    bool IsActive() const override { return active; }
    void OnActivate() override { ++activations; }
    void OnDeactivate() override { ++deactivations; }
    void OnMove(const glm::vec2& direction) override { moves.push_back(direction); }
    void OnTurn(float turn) override { turns.push_back(turn); }
    void OnMoveUp() override { ++ups; }
    void OnMoveDown() override { ++downs; }
};

class MechTechnologyTest : public Testing::MechTechnologyScene {};

TEST_F(MechTechnologyTest, AMechWithoutTechnologyIgnoresTheTechnologyButtonsAndWalks) {
    MakeMechWithoutTechnology();
    controller->SetIsActive(true);
    controller->ToggleTechnology();
    controller->MoveUp();
    controller->MoveDown();
    StepHolding({0.0f, 1.0f}, 0.5f);
    EXPECT_FALSE(controller->CanFly());
    EXPECT_FALSE(controller->IsFlying());
    EXPECT_FALSE(controller->IsTechnologyActive());
    EXPECT_NEAR(Body().Velocity().z, controller->MaxForwardSpeed, 0.1f) << "still walks";
}

// The host asks the add-on, and the switch's sound follows its answer, whatever the add-on then does.
TEST_F(MechTechnologyTest, EveryTogglePlaysTheSoundOfTheAddOnsAnswer) {
    auto* probe = MakeMech<ProbeTechnology>();
    EXPECT_TRUE(probe->IsInitialized());
    controller->SetIsActive(true);

    controller->ToggleTechnology();
    EXPECT_EQ(probe->activations, 1);
    EXPECT_EQ(Played(activationSound), 1);
    probe->canActivate = false;
    controller->ToggleTechnology();
    EXPECT_EQ(probe->deactivations, 1);
    EXPECT_EQ(Played(deactivationSound), 1);
    EXPECT_EQ(Played(activationSound), 1);
}

// While the add-on runs it gets every move (and the turn of input x x RotationSpeed x step) instead of walking;
// the climb and sink requests reach it whether it runs or not.
TEST_F(MechTechnologyTest, AnActiveAddOnTakesTheMovesInsteadOfWalking) {
    auto* probe = MakeMech<ProbeTechnology>();
    controller->SetIsActive(true);
    controller->MoveUp();
    controller->MoveDown();
    EXPECT_EQ(probe->ups, 1) << "inactive, still told";
    EXPECT_EQ(probe->downs, 1);

    probe->active = true;
    StepHolding({0.5f, 0.5f}, 0.2f);
    ASSERT_FALSE(probe->moves.empty());
    EXPECT_EQ(probe->moves.back(), glm::vec2(0.5f, 0.5f));
    ASSERT_EQ(probe->turns.size(), probe->moves.size());
    EXPECT_NEAR(probe->turns.back(), 0.5f * controller->RotationSpeed * Engine::Time::FixedDeltaTime(), 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec2(Body().Velocity().x, Body().Velocity().z)), 0.0f, 0.01f) << "no walking";

    // Switching the mech off switches the running add-on off, with its sound.
    controller->SetIsActive(false);
    EXPECT_EQ(probe->deactivations, 1);
    EXPECT_EQ(Played(deactivationSound), 1);
}

TEST_F(MechTechnologyTest, WithoutAnEffectsSourceTheSwitchIsSilent) {
    auto* probe = MakeMech<ProbeTechnology>({}, false);
    controller->SetIsActive(true);
    controller->ToggleTechnology();
    probe->canActivate = false;
    controller->ToggleTechnology();
    EXPECT_EQ(probe->activations, 1);
    EXPECT_EQ(probe->deactivations, 1);
    for (const Engine::AudioSource* source : controller->GetComponentsInChildren<Engine::AudioSource>(true))
        EXPECT_TRUE(source->OneShots().empty()) << source->GameObject().Name();
}

}  // namespace
}  // namespace App::SpecialVehicles
