/*
 * Drives an energy pool through draining, refilling and rescaling, then checks the bar that
 * displays it. Two readings matter: CurrentEnergy is the absolute amount and GetCurrentEnergy the
 * share of the maximum, so they agree only while the maximum is 1. Drains and recoveries called
 * directly take effect without a frame, while the passive refill of 0.08 a second needs the engine
 * to be stepped.
 */
#include <functional>

#include <gtest/gtest.h>

#include "foundation/health/EnergyBar.h"
#include "foundation/health/EnergyScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/kit/KitProgressBar.h"

namespace App {
namespace {

class EnergyTest : public Engine::EngineTest {
protected:
    EnergyTest() {
        player = Engine::GameObject::Create("Player");
        energy = player->AddComponent<EnergyScript>();
    }

    Engine::GameObject* player;
    EnergyScript* energy;
};

TEST_F(EnergyTest, NewPoolIsFull) {
    EXPECT_FLOAT_EQ(energy->GetCurrentEnergy(), 1.0f);
    EXPECT_TRUE(energy->Full());
}

TEST_F(EnergyTest, PoolCreatedUnderAnInactiveParentFillsOnFirstRead) {
    Engine::GameObject* inactive = Engine::GameObject::Create("Inactive");
    inactive->SetActive(false);
    auto* later = inactive->AddComponent<EnergyScript>();
    // The object is inactive, so nothing has set the pool up yet. The read below does it, and has
    // to report a full pool rather than zero.
    EXPECT_FALSE(later->Initialized());
    EXPECT_FLOAT_EQ(later->GetCurrentEnergy(), 1.0f);
    EXPECT_TRUE(later->Initialized());
}

TEST_F(EnergyTest, DrainsAndRefillsStayWithinThePool) {
    struct Case {
        const char* name;
        std::function<void(EnergyScript&)> act;
        float expected;
    };
    // Expected values start from 1: laser at 0.35 a second leaves 0.65, fast run at 0.13 leaves
    // 0.87, and two seconds of flight at 0.13 leave 0.74.
    const Case cases[] = {
        {"laser for a second", [](EnergyScript& e) { e.ConsumeLaserEnergy(1.0f); }, 0.65f},
        {"laser ten times", [](EnergyScript& e) { for (int i = 0; i < 10; ++i) e.ConsumeLaserEnergy(1.0f); }, 0.0f},
        {"fast run for a second", [](EnergyScript& e) { e.ConsumeFastRunEnergy(1.0f); }, 0.87f},
        {"flight for two seconds", [](EnergyScript& e) { e.ConsumeFlyEnergy(2.0f); }, 0.74f},
        {"ability cost", [](EnergyScript& e) { e.ConsumeEnergy(0.3f); }, 0.7f},
        {"cost above the rest", [](EnergyScript& e) { e.ConsumeEnergy(3.0f); }, 0.0f},
        {"recover past the top", [](EnergyScript& e) { e.ConsumeEnergy(0.5f); e.Recover(5.0f); }, 1.0f},
        {"recover part way", [](EnergyScript& e) { e.ConsumeEnergy(0.5f); e.Recover(0.2f); }, 0.7f},
    };
    for (const Case& c : cases) {
        // A new pool per case keeps one drain out of the next, and as no frame runs, no refill
        // blurs the result.
        auto* pool = player->AddComponent<EnergyScript>();
        c.act(*pool);
        EXPECT_NEAR(pool->CurrentEnergy(), c.expected, 1e-5f) << c.name;
        EXPECT_GE(pool->CurrentEnergy(), 0.0f) << c.name;
    }
}

TEST_F(EnergyTest, ScaledMaximumKeepsTheFraction) {
    energy->ConsumeEnergy(0.5f);
    // The fraction is kept, not the amount: 0.5 of 1 becomes 1.0 of 2.
    energy->SetMaxEnergySmoothly(2.0f);
    EXPECT_FLOAT_EQ(energy->CurrentEnergy(), 1.0f);
    EXPECT_FLOAT_EQ(energy->GetCurrentEnergy(), 0.5f);
    EXPECT_FLOAT_EQ(energy->MaxEnergy(), 2.0f);
    energy->Recover(5.0f);
    EXPECT_FLOAT_EQ(energy->CurrentEnergy(), 2.0f);
    EXPECT_TRUE(energy->Full());
}

TEST_F(EnergyTest, EmptyPoolRefillsOverTwelveAndAHalfSeconds) {
    energy->ConsumeEnergy(1.0f);
    StepSeconds(6.25f);
    EXPECT_NEAR(energy->CurrentEnergy(), 0.5f, 0.01f);
    EXPECT_FALSE(energy->Full());
    // Together 12.75 seconds, a little over the 12.5 that 1 / 0.08 needs, which leaves room for
    // rounding across frames.
    StepSeconds(6.5f);
    EXPECT_TRUE(energy->Full());
}

// Runs every frame like the character's fast run does.
class FastRunner : public Engine::Behaviour {
public:
    void Update() override { energy->ConsumeFastRunEnergy(Engine::Time::DeltaTime()); }
    EnergyScript* energy = nullptr;
};

TEST_F(EnergyTest, RefillRunsAlsoWhileDrainingSoFastRunCostsOnlyTheDifference) {
    player->AddComponent<FastRunner>()->energy = energy;
    StepSeconds(10.0f);
    // Drain 0.13 minus refill 0.08 gives the net 0.05 a second, so ten seconds leave about 0.5.
    EXPECT_NEAR(energy->CurrentEnergy(), 1.0f - 10.0f * 0.05f, 0.01f);
}

TEST_F(EnergyTest, BarShowsTheFractionLeft) {
    Engine::GameObject* barObject = Engine::GameObject::Create("EnergyBar");
    auto* progress = barObject->AddComponent<Engine::KitProgressBar>();
    auto* bar = barObject->AddComponent<EnergyBar>();
    Step();
    EXPECT_FLOAT_EQ(progress->Value(), 0.0f);

    bar->SetEnergy(energy);
    energy->SetMaxEnergySmoothly(2.0f);
    energy->ConsumeEnergy(1.5f);
    Step();
    // 2.0 - 1.5 leaves 0.5, plus one frame's refill of 0.08 / 60. The tolerance is tighter than
    // that refill's share, so the bar must show it, and the refill must not scale with the
    // maximum.
    EXPECT_NEAR(progress->Value(), (0.5f + 0.08f / 60.0f) / 2.0f, 1e-4f);
}

TEST_F(EnergyTest, BarWithoutItsProgressBarIsLogged) {
    Engine::GameObject::Create("Bare")->AddComponent<EnergyBar>();
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "Component 'Engine::KitProgressBar' not found on game object with name 'Bare'."));
}

}  // namespace
}  // namespace App
