/*
 * Checks the two siren lights, which fade in opposite directions between dark and full intensity.
 * The fixture hangs both lights and the controller on a bar object under the car; Run and Stop
 * switch that object, and the controller moves its fade value as frames are stepped.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/rendering/Light.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/car/SireneController.h"

namespace App::Vehicles {
namespace {

class SirenLightsTest : public Engine::EngineTest {
protected:
    SirenLightsTest() {
        car = Engine::GameObject::Create("PoliceCar");
        bar = Engine::GameObject::Create("SirenLights", &car->Transform());
        // The bar stays inactive while the lights and the intensity are assigned, and only Run in
        // a test switches it on.
        bar->SetActive(false);
        red = Engine::GameObject::Create("Red", &bar->Transform())->AddComponent<Engine::Light>();
        blue = Engine::GameObject::Create("Blue", &bar->Transform())->AddComponent<Engine::Light>();
        siren = bar->AddComponent<SireneController>();
        siren->light1 = red;
        siren->light2 = blue;
        siren->maxLightIntensity = 2.0f;
    }

    Engine::GameObject* car;
    Engine::GameObject* bar;
    Engine::Light* red;
    Engine::Light* blue;
    SireneController* siren;
};

// A fade of 0.75 a frame: each end is overshot, clamped and turned back in the same frame.
TEST_F(SirenLightsTest, TheLightsFadeAgainstEachOtherAndTurnAtEachEnd) {
    siren->speed = 0.75f / FrameDelta;
    siren->Run();
    struct Phase {
        float current;
        int direction;
    };
    // With steps of 0.75 the raw values are 0.75, 1.5, 0.25, -0.5 and 0.75; those outside 0 to 1
    // are clamped and flip the direction. At 0.75 red shows 1.5 and blue 0.5.
    for (const Phase& phase : {Phase{0.75f, 1}, Phase{1.0f, -1}, Phase{0.25f, -1}, Phase{0.0f, 1}, Phase{0.75f, 1}}) {
        Step();
        EXPECT_NEAR(siren->Current(), phase.current, 1e-4f);
        EXPECT_EQ(siren->Direction(), phase.direction);
        EXPECT_NEAR(red->Intensity(), phase.current * 2.0f, 1e-4f);
        EXPECT_NEAR(blue->Intensity(), (1.0f - phase.current) * 2.0f, 1e-4f);
    }
}

TEST_F(SirenLightsTest, AFullSwingTakesASecondWithTheDefaults) {
    siren->Run();
    StepSeconds(0.5f);
    EXPECT_NEAR(siren->Current(), 0.5f, 0.02f);
    StepSeconds(0.5f);
    EXPECT_NEAR(siren->Current(), 1.0f, 0.02f);
    StepSeconds(0.5f);
    EXPECT_NEAR(siren->Current(), 0.5f, 0.03f);
    // The value 0.5 occurs on the way up and on the way down, so the direction is needed to show
    // that the fade has turned.
    EXPECT_EQ(siren->Direction(), -1);
}

TEST_F(SirenLightsTest, StoppingSwitchesTheBarsObjectOffAndRunningResumesTheFade) {
    EXPECT_FALSE(siren->Running());
    siren->Run();
    EXPECT_TRUE(siren->Running());
    StepSeconds(0.3f);
    const float reached = siren->Current();
    siren->Stop();
    EXPECT_FALSE(siren->Running());
    EXPECT_TRUE(siren->Enabled()) << "the component itself stays enabled";
    StepSeconds(1.0f);
    EXPECT_EQ(siren->Current(), reached);
    car->SetActive(false);
    siren->Run();
    EXPECT_TRUE(siren->Running()) << "its own flag, whatever the car's";
    car->SetActive(true);
    // One frame must carry on from the value reached: a restart from 0 would fall below it, and
    // catching up on the stopped second would overshoot the margin.
    Step();
    EXPECT_GT(siren->Current(), reached);
    EXPECT_LT(siren->Current(), reached + 0.05f);
}

}  // namespace
}  // namespace App::Vehicles
