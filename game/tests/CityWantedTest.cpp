#include <gtest/gtest.h>

#include "game/GameContent.h"
#include "game/tests/CityPopulation.h"
#include "gui/CrimeMeter.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "player/wanted/CrimeManager.h"

namespace App {
namespace {

class CityWantedTest : public Testing::PlayerTestScene {
protected:
    CityWantedTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        crime = Engine::FindObjectOfType<Player::CrimeManager>();
        meter = Engine::FindObjectOfType<GUI::CrimeMeter>();
    }

    int StarsShown() const {
        int shown = 0;
        for (const Engine::Ref<Engine::GameObject>& star : meter->stars) shown += star && star->ActiveSelf() ? 1 : 0;
        return shown;
    }

    Player::CrimeManager* crime = nullptr;
    GUI::CrimeMeter* meter = nullptr;
};

// A killing gives the first star, on the HUD too; left alone, the value decays at 2 a second back to none.
TEST_F(CityWantedTest, ACrimeRaisesTheStarsWhichDecayBackToZero) {
    ASSERT_NE(crime, nullptr);
    ASSERT_NE(meter, nullptr);
    // Left alone indeed: an officer passing by would arrest the wanted player, and his respawn clears the stars.
    Testing::EmptyTheStreets();
    EXPECT_EQ(StarsShown(), 0);
    crime->MarkCrime(Player::CrimeType::KillPerson);
    Step();
    EXPECT_EQ(crime->StarCount(), 1);
    EXPECT_EQ(StarsShown(), 1);
    StepSeconds(28.0f);
    EXPECT_EQ(crime->StarCount(), 1);
    StepSeconds(4.0f);
    EXPECT_EQ(crime->StarCount(), 0);
    EXPECT_EQ(StarsShown(), 0);
    StepSeconds(25.0f);
    EXPECT_EQ(crime->CriminalityValue(), 0.0f);
}

// Full stars show on the HUD while the game plays on (the war vehicle they bring, which soon hunts the player
// down: CityWarVehicleTest).
TEST_F(CityWantedTest, FullStarsShowFourStarsAndTheGamePlaysOn) {
    crime->SetCrime(2000.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(crime->StarCount(), 4);
    EXPECT_EQ(StarsShown(), 4);
    auto* panels = Engine::FindObjectOfType<GUI::PanelsManager>();
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    crime->SetBusted(true);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Busted));
}

}  // namespace
}  // namespace App
