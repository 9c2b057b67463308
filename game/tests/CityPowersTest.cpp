/*
 * Loads the game scene and works the player's powers through their on-screen buttons, then asks
 * the components behind them what happened. The fixture's constructor loads and steps the scene
 * before it looks up the player, whose components the tests take from him. Input goes in through
 * taps or presses, the world is stepped, and the state is read back from the powers, the panels,
 * the pedestrian or the player's health and armor. Within a test each stage starts from what the
 * last one left, so the order of taps matters.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "combat/abilities/Ability.h"
#include "combat/abilities/AbilityManager.h"
#include "combat/abilities/LightningStormAbility.h"
#include "combat/magic/LaserEyesController.h"
#include "combat/magic/MagicController.h"
#include "combat/magic/MagicShield.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "game/templates/HumanoidTemplate.h"
#include "gui/PanelType.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/touch/TouchControlSystem.h"
#include "player/Armor.h"
#include "player/HumanoidAssembly.h"
#include "player/RagdollHelper.h"
#include "player/flight/FlyController.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

// The game scene on a touch screen, the player standing in the park with his powers.
class CityPowersTest : public Testing::PlayerTestScene {
protected:
    CityPowersTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
    }

    // Any one running power is enough, so the answer does not tell which of them the button
    // started.
    bool AnActivePowerRuns() const {
        for (const auto& ability : player->GetComponent<Abilities::AbilityManager>()->Actives())
            if (ability->IsRunning()) return true;
        return false;
    }

    // Each entry at error level or above becomes a failure of its own, with its message as the
    // text; lower levels pass. It sees only what was logged before the call, so it stands at the
    // end of a test.
    void ExpectNoErrorLogged() const {
        for (const auto& entry : logs.Entries())
            if (entry.level >= Engine::LogLevel::Error) ADD_FAILURE() << entry.message;
    }

    Engine::GameObject* player = nullptr;
};

// Each power answers its own on-screen button; the flight goes last, since it takes the player off the ground.
TEST_F(CityPowersTest, EachPowerAnswersItsOnScreenButton) {
    auto* eyes = player->GetComponent<Combat::LaserEyesController>();
    auto* magic = player->GetComponent<Combat::MagicController>();
    auto* shield = player->GetComponent<Combat::MagicShield>();
    auto* flight = player->GetComponent<Player::FlyController>();
    // The pointers are dereferenced from here on, so one absent component ends the test at this
    // line.
    ASSERT_TRUE(eyes && magic && shield && flight);

    // Pressed and released apart instead of tapped, because the eyes are checked both during the
    // hold and after it.
    Press(Combat::LaserEyesController::EyesButton);
    Step(2);
    EXPECT_TRUE(eyes->Running()) << "the eyes fire while their button is held";
    Release(Combat::LaserEyesController::EyesButton);
    Step(2);
    EXPECT_FALSE(eyes->Running());

    // Pairs a button with the question to ask after its tap. The lambdas capture by reference and
    // run only in the loop, so they read the state after the tap, not the state when the table was
    // built.
    const struct {
        const InputButton& button;
        std::function<bool()> answered;
    } taps[] = {
        {InputUtils::AbilityPrimary, [&] { return AnActivePowerRuns(); }},
        {InputUtils::MagicShield, [&] { return shield->ShieldActivated(); }},
        {InputUtils::Magic, [&] { return magic->MagicRun(); }},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(std::string(tap.button.ButtonName()));
        Tap(tap.button);
        EXPECT_TRUE(tap.answered());
    }
    // The shield raised in the table has stayed up through the magic tap, so this second tap is
    // the one that lowers it.
    Tap(InputUtils::MagicShield);
    EXPECT_FALSE(shield->ShieldActivated()) << "the shield's button again lowers it";
    StepSeconds(3.0f);  // the magic move plays out

    Tap(InputUtils::Fly);
    EXPECT_TRUE(flight->Running());
    StepSeconds(0.5f);  // the lift-up
    // Measured after the lift-up, so that only the up button's climb counts: from a height of 2 he
    // must pass 2.5.
    const float height = player->Transform().Position().y;
    Press(InputUtils::FlyUp);
    StepSeconds(0.5f);
    Release(InputUtils::FlyUp);
    // The sinking is measured from this new height, not from the first one: having climbed to 4,
    // he must end below 3.5.
    const float climbed = player->Transform().Position().y;
    EXPECT_GT(climbed, height + 0.5f) << "the up button climbs";
    Press(InputUtils::FlyDown);
    StepSeconds(0.5f);
    Release(InputUtils::FlyDown);
    EXPECT_LT(player->Transform().Position().y, climbed - 0.5f) << "the down button sinks";
    ExpectNoErrorLogged();
}

// The flight's and the eyes' buttons belong to the screens of play on foot and in the air: a vehicle's screen
// hides them, and getting out brings them back.
TEST_F(CityPowersTest, TheFlyAndLaserButtonsLeaveWithTheVehicleScreen) {
    auto* panels = Engine::FindObjectOfType<GUI::PanelsManager>();
    ASSERT_NE(panels, nullptr);
    // Each round ends on the game panel, which gives the second button the same starting point as
    // the first.
    for (const InputButton* button : {&InputUtils::Fly, &Combat::LaserEyesController::EyesButton}) {
        SCOPED_TRACE(std::string(button->ButtonName()));
        const Engine::TouchControl* control = Engine::TouchControlSystem::Current().Find(button->ButtonName());
        ASSERT_NE(control, nullptr);
        // The same object is asked before, during and after the vehicle panel, so the button has
        // to be switched off and on again, not rebuilt.
        const Engine::GameObject& shown = control->GameObject();
        EXPECT_TRUE(shown.ActiveInHierarchy());
        panels->ShowPanel(GUI::PanelType::Vehicle);
        Step();
        EXPECT_FALSE(shown.ActiveInHierarchy());
        panels->ShowPanel(GUI::PanelType::Game);
        Step();
        EXPECT_TRUE(shown.ActiveInHierarchy());
    }
}

// The magic move is the storm: with a pedestrian near, the magic button calls it up and its cast lets it loose
// on him.
TEST_F(CityPowersTest, TheMagicButtonLetsTheStormLooseOnAPedestrianNear) {
    // He stands three units straight ahead of the player, marked as an enemy by both tag and layer
    // before the button is tapped.
    Engine::GameObject* pedestrian = Engine::Instantiate(
        Content::HumanoidTemplate(), player->Transform().Position() + player->Transform().Forward() * 3.0f);
    pedestrian->SetTag(Tags::Enemy);
    Player::PutBodyOnLayer(*pedestrian, Layers::Enemy);
    Step(2);
    // The storm is reached through the shield component's attack ability. The cast gives null if
    // that ability is of another kind, and the assertion below then stops the test.
    auto* storm = dynamic_cast<Abilities::LightningStormAbility*>(
        player->GetComponent<Combat::MagicShield>()->AttackAbility());
    ASSERT_NE(storm, nullptr);

    Tap(InputUtils::Magic);
    EXPECT_TRUE(storm->IsRunning());
    // The limits are upper bounds, as each wait ends once its condition holds. The second wait
    // starts when the effect is live, so the one second covers only the storm's reach to him.
    EXPECT_TRUE(StepUntil([&] { return storm->EffectLive(); }, 2.0f)) << "the cast never let the storm loose";
    EXPECT_TRUE(StepUntil([&] { return pedestrian->GetComponent<Player::RagdollHelper>()->Ragdolled(); }, 1.0f))
        << "the storm did not reach him";
    ExpectNoErrorLogged();
}

// The raised shield swallows the hit before the armor sees it: the armor is not worn meanwhile.
TEST_F(CityPowersTest, TheRaisedShieldLeavesTheArmorUnworn) {
    // The pickup is brought to the player instead of walking him to it; the half second gives it
    // time to be taken.
    Engine::FindWithTag(Tags::Armor)->Transform().SetPosition(player->Transform().Position());
    StepSeconds(0.5f);
    auto* armor = player->GetComponent<Player::Armor>();
    auto* health = player->GetComponent<Health>();
    // It has to be above zero, or an unchanged armor value under the shield would prove nothing.
    const float worn = armor->CurrentArmor();
    ASSERT_GT(worn, 0.0f) << "the park's armor was not taken";
    const float full = health->GetCurrentHealth();

    Tap(InputUtils::MagicShield);
    ASSERT_TRUE(player->GetComponent<Combat::MagicShield>()->ShieldActivated());
    // No step runs between the hit and the checks, so nothing that works over time can make up for
    // a loss.
    health->ApplyDamage(60.0f, DamageTypes::Shot, nullptr);
    EXPECT_EQ(armor->CurrentArmor(), worn);
    EXPECT_EQ(health->GetCurrentHealth(), full);

    // The same hit with the shield down is the counter-check: it shows that 60 points do wear this
    // armor.
    Tap(InputUtils::MagicShield);
    health->ApplyDamage(60.0f, DamageTypes::Shot, nullptr);
    EXPECT_LT(armor->CurrentArmor(), worn) << "the lowered shield lets the armor take the hit";
}

}  // namespace
}  // namespace App
