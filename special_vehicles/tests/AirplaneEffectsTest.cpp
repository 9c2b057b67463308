/*
 * Checks the sound, jet and propeller effects by setting a flight state, stepping and reading what
 * each component did to its audio sources, particles or renderers. Sounds and jets read a
 * SetFlight whose values the test writes; the propeller reads a real AirplaneController, whose
 * throttle is set through Move. Each effect is wired while its object is inactive and then
 * switched on, so that it wakes with its fields and authored values in place.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/Texture2D.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/airplane/AirplaneAudio.h"
#include "special_vehicles/airplane/AirplaneJetEffect.h"
#include "special_vehicles/airplane/AirplanePropellerAnimator.h"
#include "special_vehicles/tests/fixtures/FixtureAirplane.h"

namespace App::Vehicles::Airplane {
namespace {

// Flies however the test says, as an AI airplane does: the effects read only the interface.
class SetFlight : public Engine::Behaviour, public IAirplaneController {
public:
    bool active = false;
    // With a maximum of 100, power reads as a percentage: 25 is a quarter.
    float power = 0.0f, maxPower = 100.0f, speed = 0.0f, throttle = 0.0f;
    bool IsActive() const override { return active; }
    float EnginePower() const override { return power; }
    float MaxEnginePower() const override { return maxPower; }
    float ForwardSpeed() const override { return speed; }
    float Throttle() const override { return throttle; }
};

class AirplaneEffectsTest : public Engine::EngineTest {
protected:
    AirplaneEffectsTest() { Tags::DeclareAll(); }

    static Engine::AudioSource* Source(Engine::GameObject& on, float volume) {
        auto* source = on.AddComponent<Engine::AudioSource>();
        // A clip of one second. It does not play on awake, so a source found playing was started
        // by the audio component; the volume is the authored value the component starts from.
        source->SetClip(Engine::AudioClip::Create("Loop", 8000, 1, 8000));
        source->SetLoop(true);
        source->SetPlayOnAwake(false);
        source->SetVolume(volume);
        return source;
    }
};

// Switched on, the engine and wind start once and follow power and speed (the engine reaching full volume at
// its authored share of full power); switched off they stop. A crash that still plays is not restarted.
TEST_F(AirplaneEffectsTest, SoundsStartOnceFollowPowerAndSpeedAndStop) {
    Engine::GameObject* plane = Engine::GameObject::Create("Airliner");
    plane->SetActive(false);
    auto* flight = plane->AddComponent<SetFlight>();
    auto* audio = plane->AddComponent<AirplaneAudio>();
    audio->m_EngineAudio = Source(*plane, 0.5f);
    audio->m_WindAudio = Source(*plane, 0.8f);
    audio->m_CrashAudio = Source(*plane, 1.0f);
    audio->m_CrashAudio->SetLoop(false);
    plane->SetActive(true);
    Engine::AudioSource& engine = *audio->m_EngineAudio;
    Engine::AudioSource& wind = *audio->m_WindAudio;
    Step();
    EXPECT_FALSE(engine.IsPlaying());

    flight->active = true;
    Step();
    ASSERT_TRUE(engine.IsPlaying());
    ASSERT_TRUE(wind.IsPlaying());
    // Taken after the start, so that a repeated start would raise the count during the next ten
    // frames.
    const unsigned starts = engine.PositionJumps();
    flight->power = 25.0f;
    flight->speed = 50.0f;
    Step(10);
    EXPECT_EQ(engine.PositionJumps(), starts) << "not restarted every frame";
    // 0.4 at idle, 0.4 more for a quarter of the power and 0.1 for 50 m/s make 0.9.
    EXPECT_NEAR(engine.Pitch(), 0.4f + 0.25f * 1.6f + 50.0f * 0.002f, 1e-4f);
    // The authored volume 0.5 serves as the share of full power at which the engine is loudest: 25
    // / (100 * 0.5) = 0.5, and full volume comes at power 50.
    EXPECT_NEAR(engine.Volume(), 0.5f, 1e-4f) << "a quarter of power over half of it";
    EXPECT_NEAR(wind.Pitch(), 0.2f + 50.0f * 0.004f, 1e-4f) << "without a body of its own, its forward speed";

    flight->power = 0.0f;
    Step();
    // The speed stays at 50, so 0.1 remains above the idle pitch: 0.4 + 0.1 = 0.5, while the
    // volume follows the power down to 0.
    EXPECT_NEAR(engine.Pitch(), 0.4f + 50.0f * 0.002f, 1e-4f) << "a paused airliner idles, silent";
    EXPECT_EQ(engine.Volume(), 0.0f);

    audio->PlayCrashSound();
    Step(5);
    const float into = audio->m_CrashAudio->Time();
    // No step lies between the two readings, so a restart would show as a time back at zero.
    audio->PlayCrashSound();
    EXPECT_EQ(audio->m_CrashAudio->Time(), into) << "a second crash does not restart the first";

    flight->active = false;
    Step();
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_FALSE(wind.IsPlaying());
}

// The jets under a flying airplane grow with its throttle from 30 % of their authored size and colour from the
// idle colour; once it stops flying they keep their last look.
TEST_F(AirplaneEffectsTest, JetsFollowTheThrottleAndKeepTheirLookWhenSwitchedOff) {
    Engine::GameObject* plane = Engine::GameObject::Create("Airliner");
    auto* flight = plane->AddComponent<SetFlight>();
    Engine::GameObject* exhaust = Engine::GameObject::Create("Jet", &plane->Transform());
    exhaust->SetActive(false);
    auto* particles = exhaust->AddComponent<Engine::ParticleSystem>();
    particles->Main().startLifetime = 2.0f;
    particles->Main().startSize = 1.0f;
    particles->Main().startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    auto* jets = exhaust->AddComponent<AirplaneJetEffect>();
    jets->minColour = {0.0f, 0.0f, 0.0f, 0.0f};
    exhaust->SetActive(true);
    Step(2);
    // Idle takes the lifetime down to 0 but the size only to 30 % of the authored 1.0, so the two
    // are scaled by different rules.
    EXPECT_FLOAT_EQ(particles->Main().startLifetime, 0.0f) << "idle before the first flight";
    EXPECT_FLOAT_EQ(particles->Main().startSize, 0.3f);

    flight->active = true;
    flight->throttle = 0.5f;
    Step();
    // At half throttle the lifetime is 0.5 * 2 = 1, the size 0.3 + 0.7 * 0.5 = 0.65, and red lies
    // halfway from 0 to 1.
    EXPECT_FLOAT_EQ(particles->Main().startLifetime, 1.0f);
    EXPECT_FLOAT_EQ(particles->Main().startSize, 0.65f);
    EXPECT_FLOAT_EQ(particles->Main().startColor.x, 0.5f);
    flight->throttle = 1.0f;
    Step();
    flight->active = false;
    // The throttle drops as well, so jets still following it would shrink to 0.3.
    flight->throttle = 0.0f;
    Step(3);
    EXPECT_FLOAT_EQ(particles->Main().startSize, 1.0f) << "left at full throttle, it keeps the full look";
}

// With three blur pictures: the solid blades below throttle 0.375, picture 1 up to 0.5 and picture 2 from there
// (picture 0 never); the blades spin with the throttle, and a parked airplane shows them still.
TEST_F(AirplaneEffectsTest, ThePropellerBlursByThrottleInSteps) {
    Testing::FixtureAirplane plane = Testing::MakeFixtureAirplane({0.0f, 200.0f, 0.0f}, false);
    plane.root->SetActive(false);
    Engine::GameObject* blades = Engine::GameObject::Create("Propeller", &plane.root->Transform());
    auto* solid = blades->AddComponent<Engine::MeshRenderer>();
    Engine::GameObject* disc = Engine::GameObject::Create("PropellerBlur", &plane.root->Transform());
    auto* blur = disc->AddComponent<Engine::MeshRenderer>();
    blur->SetSharedMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Standard")));
    auto* propeller = plane.root->AddComponent<Player::AirplanePropellerAnimator>();
    propeller->m_PropellorModel = &blades->Transform();
    propeller->m_PropellorBlur = &disc->Transform();
    for (int i = 0; i < 3; ++i) propeller->m_PropellorBlurTextures.push_back(std::make_shared<Engine::Texture2D>(4, 4));
    plane.root->SetActive(true);
    EXPECT_EQ(disc->Transform().Parent(), &blades->Transform()) << "the disc spins with the blades";
    AirplaneController& flight = *plane.controller;
    flight.m_ThrottleChangeSpeed = 60.0f;  // one frame's input sets the throttle outright
    flight.Initialize(true);
    flight.SetIsActive(true);
    Step();

    // 0.37 and 0.38 lie on either side of the step at 0.375, while 0.49 and 0.5 test the step to
    // picture 2; the last case goes from full throttle back to the solid blades.
    const struct {
        float throttle;
        int state;
    } cases[] = {{0.2f, 0}, {0.37f, 0}, {0.38f, 1}, {0.49f, 1}, {0.5f, 2}, {1.0f, 2}, {0.1f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.throttle);
        // Move adds to the throttle, which does not go below 0. A full pull back first brings it
        // to 0 from whatever the previous case left, so the second call lands on the wanted value:
        // 0.2 to 0 to 0.37.
        flight.Move(0.0f, 0.0f, 0.0f, -1.0f, false);
        flight.Move(0.0f, 0.0f, 0.0f, c.throttle, false);
        ASSERT_NEAR(flight.Throttle(), c.throttle, 1e-4f);
        const glm::quat before = blades->Transform().LocalRotation();
        Step();
        EXPECT_EQ(propeller->BlurState(), c.state);
        EXPECT_EQ(solid->Enabled(), c.state == 0);
        EXPECT_EQ(blur->Enabled(), c.state != 0);
        // The state doubles as the index into the pictures, and 0 means the solid blades.
        if (c.state != 0) {
            EXPECT_EQ(blur->Material()->MainTexture(), propeller->m_PropellorBlurTextures[c.state]);
        }
        EXPECT_NE(blades->Transform().LocalRotation(), before) << "spinning";
    }
    flight.SetIsActive(false);
    Step();
    EXPECT_TRUE(solid->Enabled()) << "parked: still blades";
}

}  // namespace
}  // namespace App::Vehicles::Airplane
