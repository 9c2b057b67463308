/*
 * Checks the car's engine sound: when its sources start and stop with the camera's distance, how
 * revs and throttle set pitch and volume, and how crashes are sounded. A fake engine on the car
 * supplies the revs and throttle, and the audio component picks them up on the next step, so each
 * change is followed by a Step before anything is read. The fixture leaves the car inactive; a
 * test finishes the setup, places the camera and then activates it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleInterfaces.h"
#include "vehicles/car/CarAudio.h"
#include "vehicles/car/CarSounds.h"

namespace App::Vehicles {
namespace {

// Revs and throttle as a test sets them.
class FakeEngine : public Engine::Behaviour, public ISoundableCar {
public:
    float revs = 0.0f;
    float accel = 0.0f;
    float GetRevs() const override { return revs; }
    float GetAccelerationInput() const override { return accel; }
};

// 8000 samples at 8000 a second, one channel: a loop one second long, told apart from the others
// by its name.
std::shared_ptr<Engine::AudioClip> Loop(const char* name) { return Engine::AudioClip::Create(name, 8000, 1, 8000); }

// The pitch settings are chosen for easy numbers. At half revs the range 0.5 to 2.0 gives 1.25,
// times 1.2 is 1.5 for the low sources, and half of that, 0.75, for the high ones.
class EngineAudioTest : public Engine::EngineTest {
protected:
    static constexpr float Range = 100.0f;

    EngineAudioTest() {
        Tags::DeclareAll();
        camera = Engine::GameObject::Create("Camera");
        camera->SetTag(Tags::MainCamera);
        car = Engine::GameObject::Create("Car");
        car->SetActive(false);
        engine = car->AddComponent<FakeEngine>();
        audio = car->AddComponent<CarAudio>();
        audio->lowAccelClip = Loop("LowAccel");
        audio->lowDecelClip = Loop("LowDecel");
        audio->highAccelClip = Loop("HighAccel");
        audio->highDecelClip = Loop("HighDecel");
        audio->lowPitchMin = 0.5f;
        audio->lowPitchMax = 2.0f;
        audio->highPitchMultiplier = 0.5f;
        audio->pitchMultiplier = 1.2f;
        audio->maxRolloffDistance = Range;
    }

    // A solid body for the car, 2.5 m above the ground it falls onto.
    void MakeBodyAboveGround() {
        // The ground's top is at height 0 and the car's underside at 3.0 - 0.5 = 2.5. Under
        // ordinary gravity the fall takes about 0.7 seconds, so stepping one second includes the
        // impact.
        auto* ground = Engine::GameObject::Create("Ground");
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({50.0f, 1.0f, 50.0f});
        car->Transform().SetPosition({0.0f, 3.0f, 0.0f});
        car->AddComponent<Engine::Rigidbody>()->SetMass(1000.0f);
        car->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
    }
    // Measured from the origin along X, which is the distance to the car unless
    // MakeBodyAboveGround has lifted it.
    void PlaceCamera(float distance) { camera->Transform().SetPosition({distance, 0.0f, 0.0f}); }
    // Asked afresh on each call, because the audio component adds and removes sources while a test
    // runs.
    std::vector<Engine::AudioSource*> Sources() const { return car->GetComponents<Engine::AudioSource>(); }

    Engine::GameObject* camera;
    Engine::GameObject* car;
    FakeEngine* engine;
    CarAudio* audio;
};

// Sound starts below the roll-off distance and stops above it: 99 starts it, 101 ends it, and at
// exactly 100 the previous state stays. That is why 100 is tried twice, once while playing and
// once while silent.
TEST_F(EngineAudioTest, FourLoopsStartNearTheCameraAndGoWhenItLeaves) {
    PlaceCamera(Range * 2.0f);
    car->SetActive(true);
    Step();
    EXPECT_FALSE(audio->StartedSound());
    EXPECT_TRUE(Sources().empty());

    PlaceCamera(Range - 1.0f);
    Step();
    ASSERT_TRUE(audio->StartedSound());
    const std::vector<Engine::AudioSource*> sources = Sources();
    ASSERT_EQ(sources.size(), 4u);
    // The order in which the sources sit on the car, so the index alone tells which clip to
    // expect.
    const char* order[] = {"HighAccel", "LowAccel", "LowDecel", "HighDecel"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(sources[i]->Clip()->Name(), order[i]);
        EXPECT_TRUE(sources[i]->Loop());
        EXPECT_TRUE(sources[i]->IsPlaying());
        EXPECT_EQ(sources[i]->MinDistance(), 5.0f);
        EXPECT_EQ(sources[i]->MaxDistance(), Range);
        EXPECT_LE(sources[i]->Time(), sources[i]->Clip()->Length());
    }

    PlaceCamera(Range);
    Step();
    EXPECT_TRUE(audio->StartedSound()) << "exactly at the roll-off distance nothing changes";
    PlaceCamera(Range + 1.0f);
    Step();
    EXPECT_FALSE(audio->StartedSound());
    EXPECT_TRUE(Sources().empty());
    PlaceCamera(Range);
    Step();
    EXPECT_FALSE(audio->StartedSound()) << "exactly at the roll-off distance nothing changes";

    PlaceCamera(0.0f);
    Step();
    ASSERT_EQ(Sources().size(), 4u);
    audio->SetEnabled(false);  // the car became empty
    Step();
    EXPECT_FALSE(audio->StartedSound());
    EXPECT_TRUE(Sources().empty());
}

TEST_F(EngineAudioTest, PitchFollowsTheRevsAndTheMixFollowsTheThrottle) {
    PlaceCamera(0.0f);
    car->SetActive(true);
    struct Case {
        float revs;
        float accel;
        float lowPitch;  // low sources; the high ones take highPitchMultiplier on top
        float lowAccel, lowDecel, highAccel, highDecel;
    };
    // Half revs give 0.75 to the low and the high sources alike, and half throttle gives 0.75 to
    // both accelerating and decelerating. That is 1 - 0.5 * 0.5, so a half-way mix is louder than
    // a plain split into halves.
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f * 1.2f, 0.0f, 1.0f, 0.0f, 0.0f},
        {0.5f, 1.0f, 1.25f * 1.2f, 0.75f, 0.0f, 0.75f, 0.0f},
        {0.5f, -1.0f, 1.25f * 1.2f, 0.75f, 0.0f, 0.75f, 0.0f},  // reversing pulls as hard
        {1.0f, 0.5f, 2.0f * 1.2f, 0.0f, 0.0f, 0.75f, 0.75f},
        {1.5f, 1.0f, 2.0f * 1.2f, 0.0f, 0.0f, 1.0f, 0.0f},  // past full revs the pitch stays at its ceiling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "revs " << c.revs << " throttle " << c.accel);
        engine->revs = c.revs;
        engine->accel = c.accel;
        Step();
        // Low and high pairs each share one pitch; the throttle changes only their volumes.
        EXPECT_NEAR(audio->LowAccel()->Pitch(), c.lowPitch, 1e-5f);
        EXPECT_NEAR(audio->LowDecel()->Pitch(), c.lowPitch, 1e-5f);
        EXPECT_NEAR(audio->HighAccel()->Pitch(), c.lowPitch * 0.5f, 1e-5f);
        EXPECT_NEAR(audio->HighDecel()->Pitch(), c.lowPitch * 0.5f, 1e-5f);
        EXPECT_NEAR(audio->LowAccel()->Volume(), c.lowAccel, 1e-5f);
        EXPECT_NEAR(audio->LowDecel()->Volume(), c.lowDecel, 1e-5f);
        EXPECT_NEAR(audio->HighAccel()->Volume(), c.highAccel, 1e-5f);
        EXPECT_NEAR(audio->HighDecel()->Volume(), c.highDecel, 1e-5f);
        EXPECT_EQ(audio->LowAccel()->DopplerLevel(), 1.0f);
    }
}

// In this style no sources are created: the one already on the car plays the high acceleration
// clip at full volume. At full revs its pitch is 2.0 * 1.2 * 0.5 = 1.2. Since the source is the
// car's own, disabling the audio may stop it but must leave it in place.
TEST_F(EngineAudioTest, TheSimpleStyleDrivesTheCarsOwnSource) {
    audio->engineSoundStyle = CarAudio::EngineAudioOptions::Simple;
    auto* own = car->AddComponent<Engine::AudioSource>();
    audio->useDoppler = false;
    PlaceCamera(0.0f);
    engine->revs = 1.0f;
    car->SetActive(true);
    Step();
    EXPECT_EQ(Sources().size(), 1u);
    EXPECT_EQ(audio->HighAccel(), own);
    EXPECT_TRUE(own->IsPlaying());
    EXPECT_NEAR(own->Pitch(), 2.0f * 1.2f * 0.5f, 1e-5f);
    EXPECT_EQ(own->Volume(), 1.0f);
    EXPECT_EQ(own->DopplerLevel(), 0.0f);
    audio->SetEnabled(false);
    Step();
    EXPECT_EQ(Sources().size(), 1u) << "stopped, not removed";
    EXPECT_FALSE(own->IsPlaying());
}

// An empty car dropped onto the ground still sounds its crash.
TEST_F(EngineAudioTest, AnEmptyCarThatHitsSomethingPlaysItsCrash) {
    MakeBodyAboveGround();
    auto* holder = Engine::GameObject::Create("Sounds", &car->Transform());
    auto* sounds = holder->AddComponent<CarSounds>();
    sounds->crash = holder->AddComponent<Engine::AudioSource>();
    // Without this the source could start by itself on activation and the test would pass with no
    // collision at all.
    sounds->crash->SetPlayOnAwake(false);
    sounds->crash->SetClip(Loop("Crash"));
    // Disabled before activation, so the crash has to be sounded while the engine audio is off.
    audio->SetEnabled(false);
    PlaceCamera(0.0f);
    car->SetActive(true);
    StepSeconds(1.0f);
    EXPECT_TRUE(sounds->crash->IsPlaying());
    EXPECT_GE(sounds->crash->Volume(), 0.1f) << "never quieter than a tenth";
    EXPECT_LE(sounds->crash->Volume(), 1.0f);
}

// A car made without its sound holder is logged once and runs silent of crashes rather than failing.
TEST_F(EngineAudioTest, ACarWithoutCarSoundsIsLoggedOnceAndStillDriven) {
    MakeBodyAboveGround();
    PlaceCamera(0.0f);
    car->SetActive(true);
    StepSeconds(1.0f);
    // Must hold before the next line runs, which reads the last log entry and needs one to exist.
    ASSERT_EQ(logs.Count(Engine::LogLevel::Error), 1u);
    EXPECT_NE(logs.Entries().back().message.find("CarSounds"), std::string::npos) << logs.Entries().back().message;
    EXPECT_TRUE(audio->StartedSound());
}

}  // namespace
}  // namespace App::Vehicles
