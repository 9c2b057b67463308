/*
 * Checks the smoke, screech and wheel trails of a braking car: when they start, when they end and
 * what they leave behind. The fixture builds a car around CarTestRig, and Handbrake drives it in
 * place of the AI, accelerating until a test pulls the brake. SkidEffectControl shows a skid when
 * its effect is switched on in AI mode and the car still moves, or when the effect is forced. When
 * a skid ends, each wheel's trail passes to a shared parent and stays there for its lifetime.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/rendering/TrailRenderer.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/CarAudio.h"
#include "vehicles/car/PlayerCarControl.h"
#include "vehicles/car/SkidEffectControl.h"
#include "vehicles/car/WheelEffects.h"
#include "vehicles/tests/CarTestRig.h"

namespace App::Vehicles {
namespace {

using Testing::CarTestRig;

// What the AI's skid brake does: the handbrake pulled every physics step while it brakes.
class Handbrake : public Engine::Behaviour {
public:
    Engine::Ref<CarController> car;
    // At zero the car accelerates at full throttle; anything above zero cuts the throttle and is
    // passed on as the handbrake.
    float handbrake = 0.0f;
    void FixedUpdate() override { car->Move(0.0f, handbrake > 0.0f ? 0.0f : 1.0f, 0.0f, handbrake); }
};

class SkidEffectTest : public Engine::EngineTest {
protected:
    // Everything is attached and wired before rig.Activate(), and the mode is set after it.
    // Without modes the car has no mode switch, so no AI mode is set either.
    explicit SkidEffectTest(bool withModes = true) {
        trail = std::make_shared<Engine::Template>("Trail", [](Engine::GameObject& root) {
            // A short vertex distance lets even a brief skid lay down enough points to be counted.
            root.AddComponent<Engine::TrailRenderer>()->SetMinVertexDistance(0.1f);
        });
        for (Engine::WheelCollider* wheel : rig.wheels) {
            auto* smoke = Engine::GameObject::Create("Smoke", &wheel->Transform())->AddComponent<Engine::ParticleSystem>();
            // Smoke and screech must not start by themselves, or the tests could not tell that the
            // skid started them.
            smoke->Main().playOnAwake = false;
            auto* effect = wheel->GameObject().AddComponent<WheelEffects>();
            effect->SkidTrailPrefab = trail;
            effect->skidParticles = smoke;
            rig.controller->m_WheelEffects.emplace_back(effect);
            effects.push_back(effect);
        }
        rig.car->AddComponent<PlayerCarControl>();
        rig.car->AddComponent<CarAudio>();
        if (withModes) modes = rig.car->AddComponent<VehicleModesHandler>();
        skid = rig.car->AddComponent<SkidEffectControl>();
        auto* screech = Engine::GameObject::Create("Screech", &rig.car->Transform())->AddComponent<Engine::AudioSource>();
        screech->SetPlayOnAwake(false);
        // Looped, so that the screech is still playing however long the skid outlasts the clip.
        screech->SetLoop(true);
        screech->SetClip(Engine::AudioClip::Create("Screech", 8000, 1, 8000));
        skid->audioSource = screech;
        // The control starts switched off; SetEffectEnabled(true) is what wakes it.
        skid->SetEnabled(false);
        brake = rig.car->AddComponent<Handbrake>();
        brake->car = rig.controller;
        rig.Activate();
        if (modes) modes->SetMode(VehicleMode::AI);
    }

    // Up to speed, then the AI's skid brake: the handbrake pulled, then the effect switched on.
    void BrakeHardFrom(float seconds) {
        StepSeconds(seconds);
        brake->handbrake = 1.0f;
        // Two frames with the handbrake pulled come before the effect is switched on, so the car
        // is already braking at the first check.
        Step(2);
        skid->SetEffectEnabled(true);
    }
    // Counts the error entries whose message contains the type's name, so unrelated errors do not
    // disturb the result.
    std::size_t ErrorsNaming(const char* type) const {
        std::size_t count = 0;
        for (const auto& entry : logs.Entries())
            if (entry.level == Engine::LogLevel::Error && entry.message.find(type) != std::string::npos) ++count;
        return count;
    }

    std::shared_ptr<Engine::Template> trail;
    CarTestRig rig;
    std::vector<WheelEffects*> effects;
    VehicleModesHandler* modes = nullptr;
    SkidEffectControl* skid = nullptr;
    Handbrake* brake = nullptr;
};

TEST_F(SkidEffectTest, BrakingHardSmokesScreechesAndLeavesMarksThatOutlastTheSkid) {
    BrakeHardFrom(2.0f);
    // One frame is enough for the control to check the car and start the skid on all wheels.
    Step();
    ASSERT_TRUE(skid->SkidActive());
    EXPECT_TRUE(skid->audioSource->IsPlaying());
    for (WheelEffects* wheel : effects) {
        EXPECT_TRUE(wheel->skidding());
        EXPECT_TRUE(wheel->skidParticles->IsPlaying());
        ASSERT_NE(wheel->SkidTrail(), nullptr);
        EXPECT_EQ(wheel->SkidTrail()->Parent(), &wheel->Transform()) << "laid under the wheel, following it";
    }
    StepSeconds(0.5f);
    Engine::Transform* mark = effects[2]->SkidTrail();
    ASSERT_NE(mark, nullptr);
    EXPECT_GT(mark->GameObject().GetComponent<Engine::TrailRenderer>()->PositionCount(), 2) << "it marks the road";

    StepSeconds(5.0f);  // stopped: the next check ends the skid
    EXPECT_LT(glm::length(rig.body->Velocity()), 0.3f);
    EXPECT_FALSE(skid->SkidActive());
    EXPECT_FALSE(skid->audioSource->IsPlaying());
    ASSERT_NE(WheelEffects::DetachedTrailsParent(), nullptr);
    EXPECT_EQ(WheelEffects::DetachedTrailsParent()->GameObject().Name(), "Skid Trails - Detached");
    // One trail for each of the four wheels, moved away from the car so that it no longer follows
    // it.
    EXPECT_EQ(WheelEffects::DetachedTrailsParent()->ChildCount(), 4) << "the marks stay on the road";
    for (WheelEffects* wheel : effects) {
        EXPECT_FALSE(wheel->skidding());
        EXPECT_EQ(wheel->SkidTrail(), nullptr);
        EXPECT_FALSE(wheel->skidParticles->IsPlaying());
        wheel->EndSkidTrail();  // not skidding: nothing to detach twice
    }
    // Once the lifetime has passed the detached marks are gone, so the shared parent does not fill
    // up with old trails.
    StepSeconds(WheelEffects::TrailLifetime);
    EXPECT_EQ(WheelEffects::DetachedTrailsParent()->ChildCount(), 0);
}

TEST_F(SkidEffectTest, AStoppedCarChecksButDoesNotSkidAndTheControlSwitchesItselfOff) {
    StepSeconds(0.5f);
    brake->handbrake = 1.0f;
    // Half a second of driving followed by a full second on the handbrake leaves the car standing
    // before the effect is switched on.
    StepSeconds(1.0f);
    skid->SetEffectEnabled(true);
    EXPECT_TRUE(skid->Enabled());
    EXPECT_TRUE(skid->EffectEnabled());
    // A whole second gives the control time to check repeatedly, and it must still find no skid.
    StepSeconds(1.0f);
    EXPECT_FALSE(skid->SkidActive());
    for (WheelEffects* wheel : effects) EXPECT_EQ(wheel->SkidTrail(), nullptr);
    // Switching the effect off does not disable the control at once; it does that itself in the
    // next frame.
    skid->SetEffectEnabled(false);
    Step();
    EXPECT_FALSE(skid->Enabled());
}

TEST_F(SkidEffectTest, LeavingAIModeClearsBothSwitchesAndStopsTheSkid) {
    BrakeHardFrom(2.0f);
    Step();
    ASSERT_TRUE(skid->SkidActive());
    // The forced switch is set as well, so that leaving AI mode has to clear both.
    skid->SetEffectForced(true);
    modes->SetMode(VehicleMode::Player);
    // The first frame clears the switches and ends the skid while the control is still enabled;
    // the second one disables it.
    Step();
    EXPECT_FALSE(skid->EffectEnabled());
    EXPECT_FALSE(skid->EffectForced());
    EXPECT_FALSE(skid->SkidActive());
    EXPECT_TRUE(skid->Enabled()) << "it switches itself off the frame after";
    Step();
    EXPECT_FALSE(skid->Enabled());
}

TEST_F(SkidEffectTest, AForcedEffectRunsInAIModeWhateverTheHandbrake) {
    StepSeconds(1.0f);
    skid->SetEffectForced(true);
    Step();
    EXPECT_TRUE(skid->SkidActive());
    // Taking the force away ends the skid inside the call, without a frame in between.
    skid->SetEffectForced(false);
    EXPECT_FALSE(skid->SkidActive());
}

class SkidEffectWithoutModesTest : public SkidEffectTest {
protected:
    SkidEffectWithoutModesTest() : SkidEffectTest(false) {}
};

// A car without its mode switch: logged once when made; its AI can still brake, only without the effect.
TEST_F(SkidEffectWithoutModesTest, ACarWithoutAModeSwitchIsLoggedAndNeverSkids) {
    EXPECT_EQ(ErrorsNaming("VehicleModesHandler"), 1u);
    BrakeHardFrom(2.0f);
    const float braking = rig.ForwardSpeed();
    StepSeconds(1.0f);
    EXPECT_FALSE(skid->SkidActive());
    // The car must lose more than 1 m/s in that second, which shows that braking does not depend
    // on the effect.
    EXPECT_LT(rig.ForwardSpeed(), braking - 1.0f);
    // Still a single error after more than three seconds, so the missing switch is not reported
    // again on each frame.
    EXPECT_EQ(ErrorsNaming("VehicleModesHandler"), 1u);
}

}  // namespace
}  // namespace App::Vehicles
