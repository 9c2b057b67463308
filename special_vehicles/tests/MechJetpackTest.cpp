#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/Time.h"
#include "special_vehicles/mech/JetControl.h"
#include "special_vehicles/mech/MechJetpack.h"
#include "special_vehicles/tests/fixtures/MechTechnologyScene.h"

namespace App::SpecialVehicles {
namespace {

// The drag the mech walks with, which flight must hand back.
constexpr float WalkingDrag = 0.3f;

class MechJetpackTest : public Testing::MechTechnologyScene {
protected:
    // A switched-on jetpack mech with two jets that sound, standing on the ground.
    void MakeJetpackMech(bool kinematic = false) {
        jetpack = MakeMech<MechJetpack>([&](Engine::GameObject& mech) {
            mech.GetComponent<Engine::Rigidbody>()->SetDrag(WalkingDrag);
            mech.GetComponent<Engine::Rigidbody>()->SetIsKinematic(kinematic);
            for (float side : {-1.0f, 1.0f}) {
                Engine::GameObject* jet = Engine::GameObject::Create("Jet", &mech.Transform());
                jet->Transform().SetLocalPosition({side * 0.6f, 2.2f, -1.0f});
                auto* roar = jet->AddComponent<Engine::AudioSource>();
                roar->SetClip(Engine::AudioClip::Create("Roar", 44100, 1, 44100));
                roar->SetLoop(true);
                roar->SetPlayOnAwake(false);
                jets.push_back(jet->AddComponent<JetControl>());
            }
        });
        controller->SetIsActive(true);
    }

    // Steps frames until `done` holds (at most `seconds`), noting every state passed and the highest point.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += FrameDelta) {
            Step();
            states.push_back(jetpack->State());
            highest = std::max(highest, Position().y);
            if (done()) return true;
        }
        return false;
    }
    bool StepUntilState(JetpackState state, float seconds) {
        return StepUntil([&] { return jetpack->State() == state; }, seconds);
    }
    bool Passed(JetpackState state) const { return std::find(states.begin(), states.end(), state) != states.end(); }

    // Whether every jet is lit and roars (true), or every one is out and silent (false).
    void ExpectJets(bool lit) const {
        for (const JetControl* jet : jets) {
            EXPECT_EQ(jet->IsActive(), lit);
            EXPECT_EQ(jet->GameObject().ActiveSelf(), lit);
            EXPECT_EQ(jet->GetComponent<Engine::AudioSource>()->ClipStarted(), lit);
        }
    }

    void FixedStep() {
        const float at = Engine::Time::FixedTime();
        while (Engine::Time::FixedTime() == at) Step();
    }

    void LaunchToHover() {
        controller->ToggleTechnology();
        ASSERT_EQ(jetpack->State(), JetpackState::Launch);
        ASSERT_TRUE(StepUntilState(JetpackState::Flying, 3.0f)) << "no flight";
    }

    MechJetpack* jetpack = nullptr;
    std::vector<JetControl*> jets;
    std::vector<JetpackState> states;
    float highest = 0.0f;
};

// One impulse of 8000 on 1000 kg: 8 m/s up, a climb of some 3 m under the walking drag; the hover begins in the
// first frame below the top, holds there, and sinking into reach of the ground lands it with that drag back.
TEST_F(MechJetpackTest, LaunchesHoversAndLandsWithItsDragBack) {
    MakeJetpackMech();
    ExpectJets(false);
    EXPECT_TRUE(jetpack->CanFly());

    controller->ToggleTechnology();
    EXPECT_EQ(jetpack->State(), JetpackState::Launch);
    EXPECT_EQ(Played(activationSound), 1);
    ExpectJets(true);
    FixedStep();
    EXPECT_NEAR(Body().Velocity().y, 8000.0f / Mass - 9.81f * Engine::Time::FixedDeltaTime(), 0.25f);
    ASSERT_TRUE(StepUntilState(JetpackState::Flying, 3.0f));
    EXPECT_GT(highest, 2.5f);
    EXPECT_LT(Position().y, highest) << "past the top";
    EXPECT_TRUE(controller->IsFlying());
    EXPECT_FLOAT_EQ(Body().Drag(), 1.0f);
    ExpectJets(true);

    const float top = Position().y;
    StepSeconds(2.0f);
    EXPECT_EQ(jetpack->State(), JetpackState::Flying);
    EXPECT_NEAR(Position().y, top, 0.3f) << "held against gravity";

    ASSERT_TRUE(StepUntil(
        [&] {
            controller->MoveDown();
            return jetpack->State() == JetpackState::None;
        },
        5.0f))
        << "no landing";
    EXPECT_LE(Position().y, 1.05f);
    EXPECT_TRUE(animator->GetBool("land"));
    EXPECT_FLOAT_EQ(Body().Drag(), WalkingDrag);
    ExpectJets(false);
    StepSeconds(0.5f);
    EXPECT_FALSE(animator->GetBool("jetpack"));
}

// A climb and a sink asked for in one step: the climb's force goes first, the sink waits for the next step.
TEST_F(MechJetpackTest, AClimbWinsOverASinkThatThenWaitsItsTurn) {
    MakeJetpackMech();
    LaunchToHover();
    StepSeconds(2.0f);
    const float still = Body().Velocity().y;
    controller->MoveUp();
    controller->MoveDown();
    FixedStep();
    const float climbing = Body().Velocity().y;
    EXPECT_GT(climbing - still, 0.1f);
    FixedStep();
    EXPECT_LT(Body().Velocity().y - climbing, -0.1f) << "the sink, a step later";
}

// Switched off in flight it drops with its drag back and the jets out; switched on while falling, the jets
// re-ignite in the air and it hovers again.
TEST_F(MechJetpackTest, SwitchedOffInFlightItFallsAndCanReIgnite) {
    MakeJetpackMech();
    LaunchToHover();
    controller->ToggleTechnology();
    EXPECT_EQ(jetpack->State(), JetpackState::Landing);
    EXPECT_EQ(Played(deactivationSound), 1);
    EXPECT_FLOAT_EQ(Body().Drag(), WalkingDrag);
    ExpectJets(false);
    FixedStep();
    EXPECT_LT(Body().Velocity().y, 0.0f) << "falls";

    controller->ToggleTechnology();
    EXPECT_EQ(jetpack->State(), JetpackState::Flying);
    EXPECT_FLOAT_EQ(Body().Drag(), 1.0f);
    ExpectJets(true);

    controller->ToggleTechnology();
    ASSERT_TRUE(StepUntilState(JetpackState::None, 3.0f)) << "no landing";
    EXPECT_FLOAT_EQ(Body().Drag(), WalkingDrag);
}

// Switched off while rising from the launch, it only notes the request, rises to the top and falls from there
// without hovering; its drag is never touched, not even when the whole mech is switched off in the fall.
TEST_F(MechJetpackTest, SwitchedOffDuringTheLaunchItRisesToTheTopAndFalls) {
    MakeJetpackMech();
    controller->ToggleTechnology();
    Step();
    controller->ToggleTechnology();
    EXPECT_EQ(jetpack->State(), JetpackState::Launch);
    EXPECT_EQ(Played(deactivationSound), 1);
    ASSERT_TRUE(StepUntilState(JetpackState::Landing, 3.0f));
    EXPECT_FALSE(Passed(JetpackState::Flying));
    EXPECT_GT(highest, 2.5f) << "kept rising";
    ExpectJets(false);

    controller->SetIsActive(false);
    EXPECT_EQ(jetpack->State(), JetpackState::Landing);
    EXPECT_FLOAT_EQ(Body().Drag(), WalkingDrag);
    ASSERT_TRUE(StepUntilState(JetpackState::None, 3.0f)) << "no landing";
    EXPECT_FLOAT_EQ(Body().Drag(), WalkingDrag);
}

// A mech that cannot rise (held kinematic) never tops out: the launch ends on its time-out, and on the ground
// the jetpack lands at once.
TEST_F(MechJetpackTest, ALaunchThatCannotRiseEndsAfterItsTimeOut) {
    MakeJetpackMech(true);
    controller->ToggleTechnology();
    ASSERT_EQ(jetpack->State(), JetpackState::Launch);
    ASSERT_TRUE(StepUntilState(JetpackState::None, jetpack->LaunchTimeOut + 1.0f)) << "stuck in the launch";
    ExpectJets(false);
    EXPECT_TRUE(jetpack->CanActivate()) << "ready for another launch";
}

}  // namespace
}  // namespace App::SpecialVehicles
