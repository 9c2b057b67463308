#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/helicopter/SplineCircuit.h"
#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"
#include "player/wanted/CrimeManager.h"

namespace App::AI {
namespace {

// Crime values of 2 and 3 stars against the thresholds below; the value does not decay in these tests.
constexpr float TwoStars = 200.0f;
constexpr float ThreeStars = 400.0f;

// The player, the wanted level and a circuit (its path and its helicopter) 40 m up over the origin.
class SplineCircuitTest : public Engine::EngineTest {
protected:
    SplineCircuitTest() {
        Tags::DeclareAll();
        player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        Engine::GameObject* wanted = Engine::GameObject::Create("CrimeManager");
        wanted->SetActive(false);
        crime = wanted->AddComponent<Player::CrimeManager>();
        crime->criminalityTresholds = {50.0f, 150.0f, 300.0f, 600.0f};
        crime->decreaseCriminalitySpeed = 0.0f;
        wanted->SetActive(true);
    }

    // Made in the scene as it stands; its first check comes in the next frame.
    void MakeCircuit() {
        Engine::GameObject* holder = Engine::GameObject::Create("Circuit");
        holder->Transform().SetPosition({0.0f, 40.0f, 0.0f});
        auto* circuit = holder->AddComponent<SplineCircuit>();
        path = Engine::GameObject::Create("Path", &holder->Transform());
        helicopter = Engine::GameObject::Create("Helicopter");
        circuit->spline = path;
        circuit->vehicle = helicopter;
    }

    // Across the ground from the circuit, at the street's level.
    void PlacePlayer(float distance) { player->Transform().SetPosition({distance * 0.6f, 0.0f, distance * 0.8f}); }

    // The wanted level counts its stars in its own frame step.
    void SetCrime(float value) {
        crime->SetCrime(value);
        Step();
    }

    bool On() const { return path->ActiveSelf() && helicopter->ActiveSelf(); }
    bool Off() const { return !path->ActiveSelf() && !helicopter->ActiveSelf(); }

    Engine::GameObject* path = nullptr;
    Engine::GameObject* helicopter = nullptr;
    Engine::GameObject* player = nullptr;
    Player::CrimeManager* crime = nullptr;
};

struct FirstCheckCase {
    const char* what;
    float distance;
    float crime;
    bool on;
};

TEST_F(SplineCircuitTest, TheFirstCheckComesAtOnce) {
    const FirstCheckCase cases[] = {
        {"three stars within 100 m", 99.0f, ThreeStars, true},
        {"three stars 120 m away", 120.0f, ThreeStars, false},
        {"two stars under it", 0.0f, TwoStars, false},
    };
    for (const FirstCheckCase& c : cases) {
        PlacePlayer(c.distance);
        SetCrime(c.crime);
        MakeCircuit();
        Step();
        EXPECT_EQ(On(), c.on) << c.what;
        EXPECT_EQ(Off(), !c.on) << c.what;
    }
}

TEST_F(SplineCircuitTest, ItFollowsThePlayerAndTheStarsOnlyAtItsEightSecondChecks) {
    PlacePlayer(120.0f);
    SetCrime(ThreeStars);
    MakeCircuit();
    Step();
    ASSERT_TRUE(Off()) << "too far";

    PlacePlayer(60.0f);
    StepSeconds(7.8f);
    EXPECT_TRUE(Off()) << "the next check is not due yet";
    StepSeconds(0.4f);
    EXPECT_TRUE(On()) << "the check at 8 s finds him near with three stars";

    SetCrime(TwoStars);
    StepSeconds(7.5f);
    EXPECT_TRUE(On());
    StepSeconds(0.6f);
    EXPECT_TRUE(Off()) << "two stars are not enough";

    SetCrime(ThreeStars);
    Engine::DestroyImmediate(helicopter);
    StepSeconds(8.0f);
    EXPECT_TRUE(path->ActiveSelf()) << "a circuit whose helicopter is gone still switches its path";
}

}  // namespace
}  // namespace App::AI
