/*
 * Sets humans on fire, splashes them with acid and shocks them, then checks the damage dealt, the
 * effects shown and the yells heard over time. MakeHuman wires a manager to a health, a body mesh,
 * an audio source and its effects, and records every damage event with its game time. The tests
 * then call Heat, StartFire or StartElectricity and step the clock, mostly looking just before and
 * just after a limit to pin it down. The fixture's pointers follow the human made last, but the
 * recorded hits pile up across humans, so tests that make several clear them where counts matter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/elements/ClothesManager.h"
#include "combat/elements/HumanFireManager.h"
#include "combat/elements/MeshSurfaceEffect.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/effects/ParticlesGroup.h"
#include "foundation/health/Health.h"
#include "foundation/settings/AudioClipsScriptableObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

// One damage event as the health reported it, stamped with the game time so that tests can measure
// the gaps between ticks.
struct Hit {
    float damage;
    int type;
    Engine::GameObject* agressor;
    float time;
};

class HumanFireManagerTest : public Engine::EngineTest {
protected:
    HumanFireManagerTest() {
        Tags::DeclareAll();
        attacker = Engine::GameObject::Create("Attacker");
    }

    // Both components sit on the same child object, so switching that object off stops the surface
    // effect and the particles together.
    struct Effect {
        MeshSurfaceEffect* surface;
        Particles::ParticlesGroup* particles;
    };

    static Effect MakeEffect(const std::string& name, Engine::GameObject& parent) {
        auto* object = Engine::GameObject::Create(name, &parent.Transform());
        return {object->AddComponent<MeshSurfaceEffect>(), object->AddComponent<Particles::ParticlesGroup>()};
    }

    // A human with fire and acid effects (electric ones on request), half-second yells, and every hit recorded.
    HumanFireManager* MakeHuman(bool player, bool electric = false, bool clothes = false) {
        auto* root = Engine::GameObject::Create(player ? "Player" : "Civil");
        // Kept inactive while the parts are added and wired, so the manager first becomes active
        // with its effects, mesh and audio in place.
        root->SetActive(false);
        // Apart from the object's name, this tag is all that sets a player apart from an AI human
        // here.
        if (player) root->SetTag(Tags::Player);
        health = root->AddComponent<Health>();
        body = Engine::GameObject::Create("Body", &root->Transform());
        fire = MakeEffect("Fire", *root);
        acid = MakeEffect("Acid", *root);
        audio = root->AddComponent<Engine::AudioSource>();
        auto clips = std::make_shared<AudioClipsScriptableObject>();
        // 22050 samples at 44100 a second make a clip of 0.5 s, the length the yell tests count
        // with.
        clips->clips.push_back(Engine::AudioClip::Create("Yell", 22050, 1, 44100));
        auto* manager = root->AddComponent<HumanFireManager>();
        manager->SetYellClips(clips);
        manager->SetAudioSource(audio);
        manager->SetMesh(body);
        manager->SetFireEffects(fire.surface, fire.particles);
        manager->SetAcidEffects(acid.surface, acid.particles);
        if (electric) {
            shock = MakeEffect("Shock", *root);
            manager->SetElectricEffects(shock.surface, shock.particles);
        }
        if (clothes) {
            shirt = Engine::GameObject::Create("Shirt", &root->Transform());
            auto* wardrobe = root->AddComponent<ClothesManager>();
            wardrobe->SetWearedItem(ClothesType::Shirt, shirt);
            manager->SetClothesManager(wardrobe);
        }
        root->SetActive(true);
        // The listener captures the fixture, and every human made in a test reports into the same
        // list.
        health->OnDamage.Add([this](float damage, int type, Engine::GameObject* from) {
            hits.push_back({damage, type, from, Engine::Time::GameTime()});
        });
        return manager;
    }

    std::vector<Hit> HitsOf(int type) const {
        std::vector<Hit> result;
        for (const Hit& hit : hits) {
            if (hit.type == type) result.push_back(hit);
        }
        return result;
    }

    // Steps frame by frame, noting the game time whenever the yell source starts to sound.
    std::vector<float> StepRecordingYells(float seconds) {
        std::vector<float> starts;
        // Seeded with the present state, so a yell already sounding on entry is not counted as a
        // start.
        bool wasPlaying = audio->IsPlaying();
        // The half rounds to the nearest frame instead of cutting off: 11.5 s gives 690 frames.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step();
            // Only the change from silent to sounding counts, so a yell restarted with no silent
            // frame in between would be missed.
            if (audio->IsPlaying() && !wasPlaying) starts.push_back(Engine::Time::GameTime());
            wasPlaying = audio->IsPlaying();
        }
        return starts;
    }

    Engine::GameObject* attacker = nullptr;
    Engine::GameObject* body = nullptr;
    // Set only by a MakeHuman call that asks for clothes; otherwise it keeps its earlier value.
    Engine::GameObject* shirt = nullptr;
    Health* health = nullptr;
    Engine::AudioSource* audio = nullptr;
    Effect fire{};
    Effect acid{};
    // Filled only when electric effects are requested, so tests of a human without them must not
    // read it.
    Effect shock{};
    std::vector<Hit> hits;
};

TEST_F(HumanFireManagerTest, HeatIgnitesAtOneClampsAndHurtsByKind) {
    struct Case {
        bool player;
        float factor;
    };
    for (const Case& c : {Case{false, HumanFireManager::HeatDamage}, Case{true, HumanFireManager::PlayerHeatDamage}}) {
        SCOPED_TRACE(c.player ? "player" : "AI human");
        auto* human = MakeHuman(c.player);
        Step();
        // The first round's hits would otherwise stay at the front of the list and be compared
        // with the second round's factor.
        hits.clear();
        human->Heat(0.6f, attacker);
        EXPECT_FALSE(human->IsBurning());
        // 0.6 + 0.5 would be 1.1; the heat reaches the ignition level and is held at 1.0.
        human->Heat(0.5f, attacker);
        EXPECT_TRUE(human->IsBurning());
        EXPECT_FALSE(human->IsBurningByAcid());
        EXPECT_FLOAT_EQ(human->HeatValue(), 1.0f);
        EXPECT_EQ(human->Agressor(), attacker);
        auto heatHits = HitsOf(DamageTypes::Burn);
        // At least two and not exactly two, which leaves room for a tick of the new fire, since
        // burn ticks carry the same damage type.
        ASSERT_GE(heatHits.size(), 2u);
        // The damage follows the heat passed in and not the clamped sum, so the second hit is
        // still worth the full 0.5.
        EXPECT_FLOAT_EQ(heatHits[0].damage, 0.6f * c.factor);
        EXPECT_FLOAT_EQ(heatHits[1].damage, 0.5f * c.factor);
        EXPECT_EQ(heatHits[0].agressor, attacker);
    }
}

TEST_F(HumanFireManagerTest, HeatFadesWithoutFlames) {
    auto* human = MakeHuman(false);
    Step();
    human->Heat(0.5f, attacker);
    StepSeconds(1.0f);
    // Heat fades by 0.2 a second: 0.5 drops to 0.3 after one second and would pass zero after 2.5,
    // so the later check also proves that it stops at zero.
    EXPECT_NEAR(human->HeatValue(), 0.3f, 0.01f);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(human->HeatValue(), 0.0f);
    EXPECT_FALSE(human->IsBurning());
}

TEST_F(HumanFireManagerTest, BurnTicksEveryTwoSecondsForElevenSecondsFirstAtOnce) {
    struct Case {
        bool player;
        float perTick;
    };
    for (const Case& c : {Case{false, HumanFireManager::HitDamage}, Case{true, HumanFireManager::PlayerHitDamage}}) {
        SCOPED_TRACE(c.player ? "player" : "AI human");
        hits.clear();
        auto* human = MakeHuman(c.player);
        Step();
        human->StartFire(attacker, false);
        const float lit = Engine::Time::GameTime();
        // 10.9 s is just inside the burn and the next 0.3 s carries it to 11.2, just past its end.
        StepSeconds(10.9f);
        EXPECT_TRUE(human->IsBurning());
        StepSeconds(0.3f);
        EXPECT_FALSE(human->IsBurning());
        EXPECT_EQ(human->Agressor(), nullptr);
        auto ticks = HitsOf(DamageTypes::Burn);
        // Ticks fall at 0, 2, 4, 6, 8 and 10 seconds; the next would be due at 12, after the fire
        // is out.
        ASSERT_EQ(ticks.size(), 6u);
        for (size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_FLOAT_EQ(ticks[i].damage, c.perTick);
            EXPECT_EQ(ticks[i].agressor, attacker);
            EXPECT_NEAR(ticks[i].time - lit, 2.0f * i, 0.05f);
        }
        // Longer than one tick interval, so a timer left running after the burn would show up as a
        // seventh hit.
        StepSeconds(3.0f);
        EXPECT_EQ(HitsOf(DamageTypes::Burn).size(), 6u);
    }
}

TEST_F(HumanFireManagerTest, NewFireDuringBurnExtendsItWithoutExtraTickOrYell) {
    auto* human = MakeHuman(false);
    Step();
    human->StartFire(attacker, false);
    StepSeconds(3.0f);
    auto* second = Engine::GameObject::Create("SecondAttacker");
    // Silenced on purpose, so that a yell started by the second StartFire could not be mistaken
    // for an older one.
    audio->Stop();
    human->StartFire(second, false);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_EQ(human->Agressor(), second);
    Step();
    // The two ticks are those at 0 and 2 seconds; a restarted tick timer would have added a third
    // in this frame.
    EXPECT_EQ(HitsOf(DamageTypes::Burn).size(), 2u);
    // Nearly 14 s after the first fire but still under 11 s after the second, so only a renewed
    // duration keeps the human burning.
    StepSeconds(10.8f);
    EXPECT_TRUE(human->IsBurning());
    StepSeconds(0.3f);
    EXPECT_FALSE(human->IsBurning());
    auto ticks = HitsOf(DamageTypes::Burn);
    // Ticks are credited to whoever lit the fire last.
    EXPECT_EQ(ticks.back().agressor, second);
}

TEST_F(HumanFireManagerTest, AcidBurnDealsAcidAndSwapsTheEffects) {
    auto* human = MakeHuman(false);
    Step();
    human->StartFire(attacker, false);
    EXPECT_TRUE(fire.surface->GameObject().ActiveSelf());
    EXPECT_EQ(fire.surface->Mesh(), body);
    Step();
    // Switching to acid in mid-burn keeps the tick rhythm: the first tick has already dealt burn
    // damage, so only the one at 2 s falls in the next 2.1 s as acid.
    human->StartFire(attacker, true);
    EXPECT_TRUE(human->IsBurningByAcid());
    StepSeconds(2.1f);
    EXPECT_EQ(HitsOf(DamageTypes::Acid).size(), 1u);
    // Put out first, so that the next StartFire is a fresh acid burn with its own immediate tick.
    human->StopFire();
    hits.clear();

    human->StartFire(attacker, true);
    EXPECT_FALSE(fire.surface->GameObject().ActiveSelf());
    EXPECT_TRUE(acid.surface->GameObject().ActiveSelf());
    EXPECT_TRUE(acid.surface->Enabled());
    EXPECT_EQ(acid.surface->Mesh(), body);
    Step();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].type, DamageTypes::Acid);
    human->StopFire();
    EXPECT_FALSE(acid.surface->GameObject().ActiveSelf());
    // Stopping also lets go of the mesh, so an idle effect holds no reference to the body.
    EXPECT_EQ(acid.surface->Mesh(), nullptr);
    EXPECT_FALSE(fire.surface->Enabled());
}

TEST_F(HumanFireManagerTest, EffectsGoOnTheWornShirt) {
    auto* human = MakeHuman(false, true, true);
    Step();
    human->StartFire(attacker, false);
    // With a shirt worn the effects take its mesh in place of the body set through SetMesh.
    EXPECT_EQ(fire.surface->Mesh(), shirt);
    human->StartElectricity(attacker, 10.0f);
    EXPECT_EQ(shock.surface->Mesh(), shirt);
}

TEST_F(HumanFireManagerTest, ShockLastsTwoSecondsAndNeedsElectricEffects) {
    auto* bare = MakeHuman(false);
    Step();
    // Without electric effects the call is ignored as a whole: no shocked state and no damage
    // either.
    bare->StartElectricity(attacker, 40.0f);
    EXPECT_FALSE(bare->IsElectrified());
    EXPECT_TRUE(hits.empty());

    auto* human = MakeHuman(false, true);
    EXPECT_FALSE(shock.surface->GameObject().ActiveSelf());
    Step();
    human->StartElectricity(attacker, 40.0f);
    // No step has passed, so the damage is dealt inside StartElectricity, unlike the burn ticks,
    // which come with the frames.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].damage, 40.0f);
    EXPECT_EQ(hits[0].type, DamageTypes::Electricity);
    EXPECT_EQ(hits[0].agressor, attacker);
    EXPECT_TRUE(shock.surface->GameObject().ActiveSelf());
    EXPECT_EQ(shock.surface->Mesh(), body);
    // 1.9 s is still inside the two-second shock and 2.1 s is past it.
    StepSeconds(1.9f);
    EXPECT_TRUE(human->IsElectrified());
    StepSeconds(0.2f);
    EXPECT_FALSE(human->IsElectrified());
    EXPECT_FALSE(shock.surface->GameObject().ActiveSelf());
    EXPECT_FALSE(shock.surface->Enabled());
    EXPECT_FALSE(human->IsBurning());
}

TEST_F(HumanFireManagerTest, PlayerYellsAfterADelayAndNeverInTheLastFifthOfTheBurn) {
    auto* human = MakeHuman(true);
    StepSeconds(0.5f);
    human->StartFire(attacker, false);
    const float lit = Engine::Time::GameTime();
    auto starts = StepRecordingYells(11.5f);
    // The first yell comes with the flames, each next one a yell's length plus the delay later.
    ASSERT_EQ(starts.size(), 4u);
    float previous = lit;
    for (float start : starts) {
        EXPECT_NEAR(start - previous, 0.5f + HumanFireManager::YellDelay, 0.05f);
        // Four fifths of an eleven-second burn is 8.8 s; a yell due later than that is dropped.
        EXPECT_LT(start - lit, 0.8f * HumanFireManager::BurnSeconds);
        previous = start;
    }
}

TEST_F(HumanFireManagerTest, AiHumanYellsWheneverSilentUntilTheLastFifth) {
    auto* human = MakeHuman(false);
    Step();
    human->StartFire(attacker, false);
    const float lit = Engine::Time::GameTime();
    auto starts = StepRecordingYells(11.5f);
    ASSERT_FALSE(starts.empty());
    // With half-second yells and no delay between them, the last start must fall close to the 8.8
    // s limit, so anything before 8 s means the yelling stopped early.
    EXPECT_GT(starts.back() - lit, 8.0f);
    EXPECT_LT(starts.back() - lit, 0.8f * HumanFireManager::BurnSeconds);
    // About seventeen half-second yells fit into 8.8 s; the bound leaves one spare for the silent
    // frames between them.
    EXPECT_GE(starts.size(), 16u);
}

TEST_F(HumanFireManagerTest, DeadHumanBurnsOnInSilence) {
    auto* human = MakeHuman(false);
    Step();
    human->StartFire(attacker, false);
    health->Kill(DamageTypes::Punch);
    // Death stops new yells only; the burn itself goes on, as the last check shows.
    auto starts = StepRecordingYells(3.0f);
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(human->IsBurning());
}

TEST_F(HumanFireManagerTest, ResetStatesPutsOutEverything) {
    auto* human = MakeHuman(false, true);
    Step();
    // Acid and shock run together here, so one reset has to end two independent effects.
    human->StartFire(attacker, true);
    human->StartElectricity(attacker, 5.0f);
    human->ResetStates();
    EXPECT_FALSE(human->IsBurning());
    EXPECT_FALSE(human->IsElectrified());
    EXPECT_EQ(human->Agressor(), nullptr);
    for (const Effect* effect : {&fire, &acid, &shock}) {
        EXPECT_FALSE(effect->surface->GameObject().ActiveSelf());
        EXPECT_EQ(effect->surface->Mesh(), nullptr);
    }
    hits.clear();
    // Longer than the two-second tick interval, so a leftover burn timer would be caught.
    StepSeconds(3.0f);
    EXPECT_TRUE(hits.empty());
}

TEST_F(HumanFireManagerTest, PooledHumanComesBackWithUnlitFlamesPutOut) {
    auto* human = MakeHuman(false);
    Step();
    // Switching the object off and on stands for a trip through a pool: the particles awaken by
    // themselves, and the manager must put them out on the next frame if nothing burns.
    fire.particles->GameObject().SetActive(false);
    fire.particles->GameObject().SetActive(true);
    EXPECT_TRUE(fire.particles->Awaken());
    Step();
    EXPECT_FALSE(fire.particles->Awaken());

    human->StartFire(attacker, false);
    fire.particles->GameObject().SetActive(false);
    fire.particles->GameObject().SetActive(true);
    // The same round trip during a burn: the manager leaves the flames alone.
    Step();
    EXPECT_TRUE(fire.particles->Awaken());
}

TEST_F(HumanFireManagerTest, PlayerEffectsMoveToTheSecondMeshWhenTheFirstIsOff) {
    for (bool player : {true, false}) {
        SCOPED_TRACE(player ? "player" : "AI human");
        auto* human = MakeHuman(player);
        auto* spare = Engine::GameObject::Create("Body2", &human->Transform());
        human->SetMesh2(spare);
        body->SetActive(false);
        // The move is not immediate: after 0.2 s the first mesh is still in use, and by 0.4 s the
        // player has gone over to the spare. An AI human keeps its first mesh even when it is off.
        StepSeconds(0.2f);
        EXPECT_EQ(human->Mesh(), body);
        StepSeconds(0.2f);
        EXPECT_EQ(human->Mesh(), player ? spare : body);
    }
}

}  // namespace
}  // namespace App::Combat
