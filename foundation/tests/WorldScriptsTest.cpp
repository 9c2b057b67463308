/*
 * Attaches small world behaviours to bare game objects, moves simulated time on with Step or
 * StepSeconds, and checks what each behaviour did to its object, its animator or its particle
 * systems. The fixture prepares what is shared between tests: the tags, and a global time scale
 * that it puts back afterwards. Values set on a component after AddComponent are in place before
 * the first step. Trigger behaviours are called directly with a collider, so those tests need no
 * physics contact.
 */
#include <cmath>
#include <set>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/world/CheckAnimationStatus.h"
#include "foundation/world/DeadTrigger.h"
#include "foundation/world/ParctileDirectionUp.h"
#include "foundation/world/ParticleOptionsEditor.h"
#include "foundation/world/ParticlesOff.h"
#include "foundation/world/RandomAnim.h"
#include "foundation/world/RotatingScript.h"
#include "foundation/world/TimeHide.h"
#include "foundation/world/TowerRadar.h"
#include "foundation/world/particleTriggerOn.h"
#include "foundation/world/vypinanicoiinu.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

using Engine::GameObject;

// "Start" ends after a tenth of a second into "Idle", which returns to "Start" after another; "Action"
// carries the status behaviour and is entered on "Act".
const char* const controllerJson = R"({
  "parameters": [{"name": "RandomIdle", "type": "int"}, {"name": "PlayingAnim", "type": "bool"},
                 {"name": "Act", "type": "bool"}],
  "clips": {"Short": {"length": 0.1}},
  "layers": [{"name": "Base Layer", "defaultState": "Start",
    "states": [{"name": "Start", "motion": "Short", "transitions": [{"to": "Idle", "exitTime": 1.0},
                                                                   {"to": "Action", "conditions": ["Act"]}]},
               {"name": "Idle", "motion": "Short", "transitions": [{"to": "Start", "exitTime": 1.0}]},
               {"name": "Action", "motion": "Short", "behaviours": ["CheckAnimationStatus"],
                "transitions": [{"to": "Idle", "conditions": ["!Act"]}]}]}]
})";

class WorldScriptsTest : public Engine::EngineTest {
protected:
    // The tests set and compare tags, so these are declared before any test body runs.
    WorldScriptsTest() { Tags::DeclareAll(); }
    // The time scale is global. The notice test ends with it at 0.5, which would slow down
    // whichever test ran next.
    ~WorldScriptsTest() override { Engine::Time::SetTimeScale(1.0f); }

    // Builds a character playing the controller above. The controller data names its behaviour by
    // text, so the behaviour is registered before that data is read.
    Engine::Animator* MakeAnimated() {
        CheckAnimationStatus::Register();
        auto* animator = GameObject::Create("Character")->AddComponent<Engine::Animator>();
        animator->SetController(Engine::AnimatorController::FromJson(nlohmann::json::parse(controllerJson), "Test"));
        return animator;
    }

    // Without a parent the effect is a root object. With one it lies below another object, as the
    // tests of stopping and starting whole hierarchies need.
    static Engine::ParticleSystem* MakeEffect(const char* name, Engine::Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Engine::ParticleSystem>();
    }
};

// Four seconds at 93 degrees a second come to 372, which the wrap brings back to 12.
TEST_F(WorldScriptsTest, TheRadarSweepsAt93DegreesASecondAndWrapsPast360) {
    auto* radar = GameObject::Create("Radar")->AddComponent<TowerRadar>();
    StepSeconds(4.0f);
    EXPECT_NEAR(radar->Angle(), 12.0f, 2.0f);
    // Update writes the angle to the transform before advancing it, so the transform is one
    // frame's turn behind Angle(). The plain subtraction works because 12 degrees is well past the
    // wrap; just after it, the two values would lie on either side of 360.
    EXPECT_NEAR(radar->Transform().LocalEulerAngles().y, radar->Angle() - 93.0f * FrameDelta, 0.1f)
        << "each frame shows the angle reached before it";
}

TEST_F(WorldScriptsTest, TheRotatingPropTurnsByItsSpeedEachFrame) {
    auto* prop = GameObject::Create("Prop")->AddComponent<RotatingScript>();
    prop->yRotation = 1.0f;
    // Three frames at the default 5 degrees each make 15, whatever the frame time is.
    Step(3);
    EXPECT_NEAR(prop->Transform().LocalEulerAngles().y, 15.0f, 0.01f);
}

// The controller loops between "Start" and "Idle" as long as "Act" is false, so 600 frames pass
// through "Start" many times, with a fresh draw in each frame spent there.
TEST_F(WorldScriptsTest, TheRandomIdleStaysWithinItsSevenVariantsAndIsDrawnAgainAtEachStart) {
    Engine::Animator* animator = MakeAnimated();
    auto* idle = animator->GameObject().AddComponent<RandomAnim>();
    std::set<int> drawn;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        const int value = animator->GetInteger("RandomIdle");
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 6);
        // The animator's parameter and the public field come from the same draw and must not drift
        // apart.
        EXPECT_EQ(value, idle->random);
        drawn.insert(value);
    }
    EXPECT_EQ(drawn.size(), 7u) << "many starts, so every variant came up";
}

TEST_F(WorldScriptsTest, TheActionStatusIsSetWhileItsStatePlays) {
    Engine::Animator* animator = MakeAnimated();
    Step();
    // Only "Start" has a transition to "Action". If "Idle" is playing at this moment, the
    // character first has to finish it and return, which is why more than one or two frames are
    // allowed.
    animator->SetBool("Act", true);
    Step(15);  // "Action" is entered from "Start", which comes round every fifth of a second
    EXPECT_TRUE(animator->GetBool("PlayingAnim"));
    // The way out of "Action" has a condition but no exit time, so a few frames are enough to
    // leave it and run OnStateExit.
    animator->SetBool("Act", false);
    Step(3);
    EXPECT_FALSE(animator->GetBool("PlayingAnim"));
}

TEST_F(WorldScriptsTest, ANoticeHidesAfterItsTimeAndPutsAPauseBack) {
    // A scale of 0.0001 is below PausedBelow, so the notice raises it to 1 and puts PausedScale
    // back at the end. A scale of 0.5 is slow motion rather than a pause and must stay untouched
    // throughout.
    const struct {
        float scale;
        float scaleWhileShown;
        float scaleAfter;
    } cases[] = {{0.0001f, 1.0f, TimeHide::PausedScale}, {0.5f, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Engine::Time::SetTimeScale(c.scale);
        GameObject* notice = GameObject::Create("Notice");
        // The object is inactive while the component is set up, so that OnEnable runs with Timed
        // already at 1 and not at its default of 3.
        notice->SetActive(false);
        notice->AddComponent<TimeHide>()->Timed = 1.0f;
        notice->SetActive(true);
        // OnEnable changes the scale itself, so the new value is visible without a step.
        EXPECT_EQ(Engine::Time::TimeScale(), c.scaleWhileShown);
        // Frames pass at real time; the notice counts game time.
        StepSeconds(0.9f / c.scaleWhileShown);
        EXPECT_TRUE(notice->ActiveSelf());
        // At a scale of 0.5 the two waits are 1.8 and 0.4 real seconds, or 0.9 and 0.2 of game
        // time. Together they make 1.1, just past the 1 second in Timed.
        StepSeconds(0.2f / c.scaleWhileShown);
        EXPECT_FALSE(notice->ActiveSelf());
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), c.scaleAfter);
    }
}

TEST_F(WorldScriptsTest, EffectsStopOnTheirOwnAfterTheirTime) {
    Engine::ParticleSystem* smoke = MakeEffect("Smoke");
    Engine::ParticleSystem* sparks = MakeEffect("Sparks", &smoke->Transform());
    smoke->Play();
    // The time is set before the first step, so the countdown uses 2 seconds instead of the
    // default 10. The checks at 1.9 and 2.1 seconds bracket it.
    smoke->GameObject().AddComponent<ParticlesOff>()->time = 2.0f;
    StepSeconds(1.9f);
    EXPECT_TRUE(smoke->IsPlaying());
    StepSeconds(0.2f);
    EXPECT_FALSE(smoke->IsPlaying());
    // The component sits on the smoke alone; the sparks stop because the search goes down through
    // the children.
    EXPECT_FALSE(sparks->IsPlaying());
}

TEST_F(WorldScriptsTest, AnEffectPointsUpAndIsCappedWhateverItsParent) {
    GameObject* car = GameObject::Create("Car");
    // A pitched and turned parent would tilt the flames with it if nothing corrected their world
    // rotation.
    car->Transform().SetEulerAngles({30.0f, 45.0f, 0.0f});
    Engine::ParticleSystem* flames = MakeEffect("Flames", &car->Transform());
    // Well above the cap of 150, so that the cap has something to lower.
    flames->Main().maxParticles = 1000;
    flames->GameObject().AddComponent<ParctileDirectionUp>();
    flames->GameObject().AddComponent<ParticleOptionsEditor>();
    Step();
    // glm takes w first, so this is the identity rotation.
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: it is 1 for equal rotations and falls as they part.
    EXPECT_GT(std::abs(glm::dot(flames->Transform().Rotation(), upright)), 1.0f - 1e-5f);
    EXPECT_EQ(flames->Main().maxParticles, ParticleOptionsEditor::MaxParticles);
    EXPECT_EQ(flames->Main().scalingMode, Engine::ParticleScalingMode::Hierarchy);
}

TEST_F(WorldScriptsTest, TriggerEffectsPlayWhileThePlayerOrAStolenVehicleIsInside) {
    GameObject* gate = GameObject::Create("Gate");
    auto* trigger = gate->AddComponent<particleTriggerOn>();
    // The effect can be added after the trigger component, because the trigger looks for particle
    // systems each time something enters or leaves.
    Engine::ParticleSystem* lights = MakeEffect("Lights", &gate->Transform());
    GameObject* player = GameObject::Create("Hero");
    player->SetTag(Tags::Player);
    // The three cases cover both ways to qualify and neither: the player by tag under another
    // name, the vehicle by name without a tag, and the pigeon with no match.
    const struct {
        GameObject* object;
        bool wakes;
    } cases[] = {{player, true}, {GameObject::Create("stolen"), true}, {GameObject::Create("Pigeon"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->Name());
        auto* collider = c.object->AddComponent<Engine::BoxCollider>();
        trigger->OnTriggerEnter(*collider);
        EXPECT_EQ(lights->IsPlaying(), c.wakes);
        trigger->OnTriggerExit(*collider);
        EXPECT_FALSE(lights->IsPlaying());
    }
}

TEST_F(WorldScriptsTest, ADetailShowsOnlyWhileThePlayerIsNearCheckedEveryTwoSeconds) {
    GameObject* player = GameObject::Create("Hero");
    // The tag has to be set before the first step, since the detail's Start looks for the player
    // only once.
    player->SetTag(Tags::Player);
    player->Transform().SetPosition({100.0f, 0.0f, 0.0f});
    GameObject* house = GameObject::Create("House");
    GameObject* detail = GameObject::Create("Detail", &house->Transform());
    house->AddComponent<vypinanicoiinu>()->child = detail;
    Step();
    EXPECT_FALSE(detail->ActiveSelf()) << "checked at once";
    // The distance drops from 100 to 40, under the default limit of 50, but this shows only at the
    // next check. After 1.5 seconds none is due; after 2.1 the one at 2 seconds has run.
    player->Transform().SetPosition({40.0f, 0.0f, 0.0f});
    StepSeconds(1.5f);
    EXPECT_FALSE(detail->ActiveSelf());
    StepSeconds(0.6f);
    EXPECT_TRUE(detail->ActiveSelf());
}

TEST_F(WorldScriptsTest, TheKillZoneKillsThePlayerAndEnemiesAndRemovesTheRestWhenToldTo) {
    auto* zone = GameObject::Create("Pit")->AddComponent<DeadTrigger>();
    for (std::string_view tag : {Tags::Player, Tags::Enemy}) {
        GameObject* victim = GameObject::Create("Victim");
        victim->SetTag(tag);
        auto* health = victim->AddComponent<Health>();
        // The kill takes effect within the call, so Dead() is checked without a step.
        zone->OnTriggerEnter(*victim->AddComponent<Engine::BoxCollider>());
        EXPECT_TRUE(health->Dead()) << tag;
    }
    // The Ref tests false once its object is destroyed, which a plain pointer could not show.
    Engine::Ref<GameObject> crate = GameObject::Create("Crate");
    auto* crateCollider = crate->AddComponent<Engine::BoxCollider>();
    zone->OnTriggerEnter(*crateCollider);
    // The step gives a requested removal time to happen, so a crate still there afterwards was
    // really kept.
    Step();
    EXPECT_TRUE(crate) << "kept without destroy";
    zone->destroy = true;
    zone->OnTriggerEnter(*crateCollider);
    Step();
    EXPECT_FALSE(crate);
}

}  // namespace
}  // namespace App
