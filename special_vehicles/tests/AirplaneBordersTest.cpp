#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <any>
#include <string>
#include <vector>

#include "foundation/scene/SceneBorders.h"
#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Label.h"
#include "special_vehicles/airplane/AirplaneBordersChecker.h"
#include "special_vehicles/airplane/AirplanePanel.h"
#include "special_vehicles/tests/fixtures/AirplanePilotScene.h"

namespace App::Vehicles::Airplane {
namespace {

using Testing::FixtureAirplane;

std::vector<std::string> borderNews;
void OnBorderLeave(const std::any&, const std::any& data) {
    borderNews.push_back("leave " + std::to_string(static_cast<int>(std::any_cast<float>(data))));
}
void OnBorderEnter(const std::any&, const std::any&) { borderNews.push_back("enter"); }

// A playable area 100 m around the origin, its border checker and the pilot's screen, with the player seated
// in an airplane near the area's edge.
class AirplaneBordersTest : public Testing::AirplanePilotScene {
protected:
    AirplaneBordersTest() {
        borderNews.clear();
        Engine::GameObject::Create("SceneBorders")->AddComponent<Util::SceneBorders>()->borders.Bounds = {
            glm::vec3(0.0f), {100.0f, 100.0f, 100.0f}};
        checker = Engine::GameObject::Create("AirplaneBordersChecker")->AddComponent<AirplaneBordersChecker>();
        ServiceLocator::SubscibeMessage(MessageID::Airplane::BorderLeave, &borderNews, MessageCallback(&OnBorderLeave));
        ServiceLocator::SubscibeMessage(MessageID::Airplane::BorderEnter, &borderNews, MessageCallback(&OnBorderEnter));
        MakePanel();
        plane = Park({0.0f, 0.0f, 80.0f});
        plane.controller->Initialize(false);
        Enter(plane);
        panel->GameObject().SetActive(true);
        Step();
    }

    void MakePanel() {
        Engine::GameObject* screen = Engine::GameObject::Create("AirplanePanel");
        screen->SetActive(false);
        panel = screen->AddComponent<GUI::AirplanePanel>();
        panel->buttonReset = Engine::GameObject::Create("Reset", &screen->Transform());
        panel->textWarning = Engine::GameObject::Create("Warning", &screen->Transform());
        panel->textCountdown = Engine::GameObject::Create("Countdown", &screen->Transform())->AddComponent<Engine::Label>();
        // Created now, so that it finds the player's driver; shown once the player is seated.
        screen->SetActive(true);
        screen->SetActive(false);
    }

    // The airplane carried out of the area (it keeps its engine), or back to its spawn pose inside.
    void CarryOut() { plane.root->Transform().SetPosition({0.0f, 20.0f, 150.0f}); }
    bool Warned() const { return panel->textWarning->ActiveSelf() && panel->textCountdown->GameObject().ActiveSelf(); }
    std::string Countdown() const { return panel->textCountdown->Text(); }

    AirplaneBordersChecker* checker = nullptr;
    GUI::AirplanePanel* panel = nullptr;
    FixtureAirplane plane;
};

// Staying out: announced once with 10 s, the label counting down 10, 09...; after 10 s the airplane is back at
// its spawn pose with its engine off, and the next frame reports it inside again.
TEST_F(AirplaneBordersTest, OutForTheWholeCountdownTheAirplaneIsPutBack) {
    ASSERT_EQ(checker->Controller(), plane.controller);
    plane.body->SetUseGravity(false);
    CarryOut();
    Step();
    EXPECT_EQ(borderNews, std::vector<std::string>{"leave 10"});
    EXPECT_TRUE(Warned());
    EXPECT_EQ(Countdown(), "10");
    StepSeconds(1.3f);
    CarryOut();
    EXPECT_EQ(Countdown(), "09") << "rounded to whole seconds, two digits";
    for (int second = 0; second < 8; ++second) {
        StepSeconds(1.0f);
        CarryOut();
    }
    EXPECT_EQ(borderNews.size(), 1u) << "announced once";
    StepSeconds(0.8f);
    EXPECT_LT(glm::distance(plane.root->Transform().Position(), plane.controller->SpawnPosition()), 0.01f);
    EXPECT_EQ(plane.controller->EnginePower(), 0.0f);
    Step();
    EXPECT_EQ(borderNews, (std::vector<std::string>{"leave 10", "enter"}));
    EXPECT_FALSE(Warned());
}

// Back inside after 4 s: one leave and one enter, the label gone at once, and a later exit starts from 10 again.
// Leaving the airplane while outside ends the watch without an enter.
TEST_F(AirplaneBordersTest, ComingBackInEndsTheCountdownAndLeavingTheAirplaneForgetsIt) {
    plane.body->SetUseGravity(false);
    CarryOut();
    StepSeconds(4.0f);
    plane.root->Transform().SetPosition({0.0f, 20.0f, 50.0f});
    Step();
    EXPECT_EQ(borderNews, (std::vector<std::string>{"leave 10", "enter"}));
    EXPECT_FALSE(Warned());
    CarryOut();
    Step();
    EXPECT_EQ(borderNews.back(), "leave 10");
    EXPECT_EQ(Countdown(), "10");

    driver->Stop();
    Step(2);
    EXPECT_EQ(checker->Controller(), nullptr);
    EXPECT_EQ(checker->OutOfBordersTimer(), 0.0f);
    StepSeconds(11.0f);
    EXPECT_EQ(borderNews.size(), 3u) << "no enter after the pilot left";
    EXPECT_GT(plane.root->Transform().Position().z, 100.0f) << "an airplane nobody flies is never put back";
}

// The reset button shows exactly while the flight model reports stuck.
TEST_F(AirplaneBordersTest, TheResetButtonShowsWhileTheAirplaneIsStuck) {
    EXPECT_FALSE(panel->buttonReset->ActiveSelf());
    plane.root->Transform().SetPositionAndRotation(plane.root->Transform().Position() + glm::vec3(0.0f, 2.2f, 0.0f),
                                                   Engine::Mathf::Euler(0.0f, 0.0f, 180.0f));
    StepSeconds(1.5f);
    ASSERT_TRUE(plane.controller->IsStucked());
    EXPECT_TRUE(panel->buttonReset->ActiveSelf());
    Tap(InputUtils::AirplaneReset);
    Step(2);
    EXPECT_FALSE(panel->buttonReset->ActiveSelf()) << "put back on its wheels";
}

// The enter message's data is checked: anything but a vehicle leaves the checker watching nothing.
TEST_F(AirplaneBordersTest, AnEnterWithoutAnAirplaneLeavesNothingToWatch) {
    ServiceLocator::SendMessage(MessageID::Airplane::Enter, nullptr, std::string("not a vehicle"));
    EXPECT_EQ(checker->Controller(), nullptr);
    EXPECT_TRUE(logs.Contains("The airplane entered brings no airplane to watch at the borders."));
    CarryOut();
    StepSeconds(1.0f);
    EXPECT_TRUE(borderNews.empty());
}

}  // namespace
}  // namespace App::Vehicles::Airplane
