/*
 * Runs four frost abilities in a simulated world and checks where they burst, whom they freeze and
 * when they end. Each test builds its ability from a template lambda, has Bound instantiate it and
 * tie it to the shared owner, activates it at a point and then advances the clock before reading
 * the results. The derived fixtures add their own template and targets to the world that the base
 * fixture has already set up. Timings are chosen against the durations in the templates, so
 * changing a duration means checking the step lengths of the tests that use it.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "combat/ProgressiveExplosion.h"
#include "combat/abilities/AbilityFrostBomb.h"
#include "combat/abilities/AbilityFrozenMine.h"
#include "combat/abilities/AbilityFrozenSpikes.h"
#include "combat/abilities/AbilityIceArrows.h"
#include "combat/abilities/CollisionMonitor.h"
#include "combat/abilities/IceCrystalAbilityEffect.h"
#include "combat/tests/fixtures/BurnableTargets.h"
#include "combat/tests/fixtures/ParalysisProbe.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "foundation/effects/AddMaterialOnHitEffect.h"
#include "foundation/effects/EffectsManager.h"
#include "foundation/health/IParalyzable.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Template.h"
#include "platform/particles/EffectSettings.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/Shader.h"
#include "platform/testing/EngineTest.h"

namespace App::Abilities {
namespace {

using Combat::Testing::ParalysisProbe;

// A ground, the classification, the effect pools and an owner standing at the origin.
class FrostAbilitiesTest : public Engine::EngineTest {
protected:
    // Runs before the constructors of the derived fixtures, which rely on the owner and the tags
    // being there. The closing step gives the new scene objects a frame before a test body touches
    // them.
    FrostAbilitiesTest() {
        Tags::DeclareAll();
        Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
        auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
        ground->SetSize({200.0f, 1.0f, 200.0f});
        // The box is 1 high and centred at -0.5, so its top face lies at y = 0, the height the
        // burst checks expect.
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        auto* pool = Engine::GameObject::Create("Pool");
        effects = Engine::GameObject::Create("Effects", &pool->Transform())->AddComponent<Effects::EffectsManager>();
        owner = Engine::GameObject::Create("Owner");
        Step();
    }

    // The component T must sit on the root of the template, because the lookup result is used
    // without a check. Initialize comes before the reference is handed out, so tests may call
    // Activate straight away. The world keeps the object; a test that wants it gone earlier
    // destroys it itself.
    template <class T>
    T& Bound(const Engine::Template& prefab) {
        auto* ability = Engine::Instantiate(prefab)->GetComponent<T>();
        ability->Initialize(*owner);
        return *ability;
    }

    // A weak blast, so that what it reaches survives to show the frost.
    static Combat::ProgressiveExplosion* Blast(Engine::GameObject& parent, float radius = 3.0f) {
        // The blast hangs under the ability's object and so travels with it to the activation
        // point. Force is zero to leave targets where the tests placed them.
        auto* blast = Engine::GameObject::Create("Blast", &parent.Transform())->AddComponent<Combat::ProgressiveExplosion>();
        blast->Radius = radius;
        blast->Damage = 1.0f;
        blast->Force = 0.0f;
        return blast;
    }

    // Plain pointers into the test world, which owns the objects. The owner is also compared by
    // address, to prove in whose name a kill was made.
    Effects::EffectsManager* effects;
    Engine::GameObject* owner;
};

// The same bomb is activated twice at different points. The second pass would fail if the sphere
// stayed on the ground or if the monitor were not armed again.
TEST_F(FrostAbilitiesTest, FrostBombBurstsWhereItsSphereFirstLandsOncePerActivation) {
    const Engine::Template prefab("FrostBomb", [](Engine::GameObject& root) {
        auto* bomb = root.AddComponent<AbilityFrostBomb>();
        bomb->Duration = 2.0f;
        auto* sphere = Engine::GameObject::Create("Sphere", &root.Transform());
        // The sphere starts 3 above the root with a radius of 0.25, so it falls 2.75 before
        // touching the ground. At a gravity of 9.81 that takes about 0.75 s, well within the 1.5 s
        // stepped after the activation.
        sphere->Transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        sphere->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
        sphere->AddComponent<Engine::Rigidbody>();
        // The mask is a set of layer bits, hence the shift. The ground is given no layer of its
        // own, so the Default bit is the one that lets the landing count.
        sphere->AddComponent<CollisionMonitor>()->layerMask = 1 << Layers::Default;
        bomb->sphere = sphere;
        bomb->explosion = Blast(root);
    });
    auto& bomb = Bound<AbilityFrostBomb>(prefab);
    auto* monitor = bomb.sphere->GetComponent<CollisionMonitor>();
    for (const glm::vec3 at : {glm::vec3(5.0f, 0.0f, 5.0f), glm::vec3(-4.0f, 0.0f, 2.0f)}) {
        bomb.Activate(at);
        EXPECT_EQ(bomb.Transform().Position(), at);
        EXPECT_EQ(bomb.sphere->Transform().Position(), at + glm::vec3(0.0f, 3.0f, 0.0f)) << "put back on top";
        // The monitor has to be listening right after the activation; the same flag read after the
        // landing tells that the burst has used it up.
        ASSERT_TRUE(monitor->Collision());
        StepSeconds(1.5f);
        EXPECT_FALSE(monitor->Collision()) << "one burst per activation";
        const glm::vec3 origin = bomb.explosion->Origin();
        EXPECT_NEAR(origin.x, at.x, 0.1f);
        EXPECT_NEAR(origin.z, at.z, 0.1f);
        EXPECT_NEAR(origin.y, 0.0f, 0.1f) << "at the contact with the ground";
        // 1.5 s and 0.6 s make 2.1 s, just past the bomb's Duration of 2, so the next pass
        // activates a bomb that has ended.
        StepSeconds(0.6f);
        EXPECT_FALSE(bomb.IsRunning());
    }
}

// The arrow rain: a particle system pointing down, each arrow ending on its first contact.
class IceArrowsTest : public FrostAbilitiesTest {
protected:
    // The template keeps the rain silent until a test calls Emit, so the number of arrows is
    // exact. Its blast starts hidden and off-centre, which makes both the burst and its position
    // visible to the checks.
    IceArrowsTest()
        : prefab("IceArrows", [](Engine::GameObject& root) {
              auto* arrows = root.AddComponent<AbilityIceArrows>();
              // Longer than the 4.2 s the volley test steps, so there the volley ends by itself
              // and is not cut off by the ability's end.
              arrows->Duration = 5.0f;
              // Long clips, so that every hit sound of the volley is still listed at the end.
              for (const char* name : {"Crack", "Shatter"})
                  arrows->hitSounds.push_back(Engine::AudioClip::Create(name, 44100 * 20, 1, 44100));
              root.AddComponent<Engine::AudioSource>();
              auto* rain = Engine::GameObject::Create("Arrows", &root.Transform());
              // A quarter turn about x takes the forward direction +z to -y, so the particles fly
              // straight down.
              rain->Transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
              auto* system = rain->AddComponent<Engine::ParticleSystem>();
              system->Main().playOnAwake = false;
              // From the activation height of 5 an arrow at speed 10 needs about half a second to
              // reach the ground, which the 0.7 s steps cover.
              system->Main().startSpeed = 10.0f;
              system->Emission().enabled = false;
              system->CollisionSettings().enabled = true;
              // A loss of 1 takes the whole lifetime at the first contact, so an arrow cannot
              // bounce and report a second one.
              system->CollisionSettings().lifetimeLoss = 1.0f;
              // Without these messages the CollisionMonitor on the same object would hear nothing
              // of the particles.
              system->CollisionSettings().sendCollisionMessages = true;
              rain->AddComponent<CollisionMonitor>()->layerMask = 1 << Layers::Default;
              auto* blast = Blast(root);
              // The offset separates the blast's own x from the activation point's, so a test can
              // tell which of the two the burst used.
              blast->Transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
              blast->GameObject().SetActive(false);
          }) {}

    Engine::ParticleSystem& Rain(AbilityIceArrows& arrows) { return *arrows.GetComponentInChildren<Engine::ParticleSystem>(); }
    // Counts the one-shots the source still lists, which equals the number played only while none
    // of the clips has run out.
    std::size_t Sounds(AbilityIceArrows& arrows) { return arrows.GetComponent<Engine::AudioSource>()->OneShots().size(); }

    Engine::Template prefab;
};

// Three arrows land, yet one burst and one volley are expected. The burst takes x and z from the
// blast object and only the height from the contact.
TEST_F(IceArrowsTest, TheFirstArrowDownSetsOffOneBurstAndAVolleyOfHitSounds) {
    auto& arrows = Bound<AbilityIceArrows>(prefab);
    arrows.Activate({2.0f, 0.0f, 3.0f});
    EXPECT_EQ(arrows.Transform().Position(), glm::vec3(2.0f, 5.0f, 3.0f));
    // The blast is still inactive here, so the search must include inactive objects; the flag true
    // asks for that.
    auto* blast = arrows.GetComponentInChildren<Combat::ProgressiveExplosion>(true);
    auto* monitor = arrows.GetComponentInChildren<CollisionMonitor>();

    Rain(arrows).Emit(3);
    StepSeconds(0.7f);
    EXPECT_FALSE(monitor->ParticleCollision()) << "one burst per activation";
    EXPECT_TRUE(blast->GameObject().ActiveSelf());
    EXPECT_TRUE(arrows.VolleyRunning());
    const glm::vec3 origin = blast->Origin();
    // Activation at x = 2 plus the local offset of 0.5 gives 2.5.
    EXPECT_NEAR(origin.x, 2.5f, 1e-4f) << "the blast object's own x and z";
    EXPECT_NEAR(origin.z, 3.0f, 1e-4f);
    EXPECT_NEAR(origin.y, 0.0f, 0.05f) << "the height where the arrows met the ground";

    // By now 4.2 s have passed, still under the Duration of 5. The full volley comes to ten
    // sounds.
    StepSeconds(3.5f);
    EXPECT_FALSE(arrows.VolleyRunning());
    EXPECT_EQ(Sounds(arrows), 10u);
}

// One arrow is enough to start the volley. Deactivating about 0.2 s after its landing leaves the
// volley unfinished, which the count below ten confirms.
TEST_F(IceArrowsTest, EndingTheArrowsCutsTheVolleyShortAndHidesTheBurst) {
    auto& arrows = Bound<AbilityIceArrows>(prefab);
    arrows.Activate({0.0f, 0.0f, 0.0f});
    Rain(arrows).Emit(1);
    StepSeconds(0.7f);
    ASSERT_TRUE(arrows.VolleyRunning());
    arrows.Deactivate();
    const std::size_t played = Sounds(arrows);
    EXPECT_LT(played, 10u);
    EXPECT_FALSE(arrows.VolleyRunning());
    EXPECT_FALSE(arrows.GetComponentInChildren<Combat::ProgressiveExplosion>(true)->GameObject().ActiveSelf());
}

// The frozen mine with its pooled ice block and frost overlay.
class FrozenMineTest : public FrostAbilitiesTest {
protected:
    // The two durations differ on purpose for the checks: a probe that records 4 was paralysed by
    // the mine itself, one that records 1 by the ice block.
    static constexpr float MineDuration = 4.0f;
    static constexpr float IceDuration = 1.0f;

    // The lambdas capture this and read the materials and the other templates through it, so the
    // fixture must outlive every instantiation. A mine gets the shared ice and overlay templates,
    // which lets several mines draw on the same pools.
    FrozenMineTest()
        : ice(std::make_shared<Engine::Template>("Ice", [](Engine::GameObject& root) {
              root.AddComponent<Effects::GameplayEffect>();
              auto* crystal = root.AddComponent<IceCrystalAbilityEffect>();
              crystal->duration = IceDuration;
              crystal->crystal = Engine::GameObject::Create("Crystal", &root.Transform());
              // The block starts hidden, so finding it active later proves that the effect itself
              // showed it.
              crystal->crystal->SetActive(false);
          })),
          overlay(std::make_shared<Engine::Template>("FrostOverlay", [this](Engine::GameObject& root) {
              auto* effect = root.AddComponent<Effects::AddMaterialOnHitEffect>();
              // An overlay lingers for 0.5 s after being ended; the 0.6 s wait in the mine test is
              // measured against this.
              effect->SetDeactivationTime(0.5f);
              effect->SetEffectSettings(root.AddComponent<Engine::EffectSettings>());
              effect->SetMaterial(frost);
          })),
          prefab("FrozenMine", [this](Engine::GameObject& root) {
              auto* mine = root.AddComponent<AbilityFrozenMine>();
              mine->Duration = MineDuration;
              mine->frozenEffect = ice;
              mine->effectPrefab = overlay;
              mine->explosion = Blast(root);
          }) {}

    // A drawn car with a paralysable controller: two visible parts and a hidden one.
    Engine::GameObject& Car(const char* name, const glm::vec3& at) {
        // Each child part gets a renderer with one material, then the last part is switched off.
        // That leaves two renderers for the mine to cover, and a third that must stay without an
        // overlay.
        Engine::GameObject& car = Combat::Testing::MakeBurnableVehicle(name, at, false)->GameObject();
        car.AddComponent<ParalysisProbe>();
        for (Engine::Transform* part : car.Transform().Children())
            part->GameObject().AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({paint});
        car.Transform().Children().back()->GameObject().SetActive(false);
        return car;
    }

    // Searches below the target and not through the mine, so the result shows what really hangs on
    // the car, whichever mine laid it.
    static std::vector<Effects::AddMaterialOnHitEffect*> OverlaysOn(const Engine::GameObject& target) {
        return target.GetComponentsInChildren<Effects::AddMaterialOnHitEffect>();
    }

    // Members are initialised in the order declared here, whatever the constructor's list says.
    // The materials come first and the mine's template last, so everything its builder reads
    // already exists. Keep that order when adding members.
    std::shared_ptr<Engine::Material> frost = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    std::shared_ptr<Engine::Material> paint = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    std::shared_ptr<Engine::Template> ice;
    std::shared_ptr<Engine::Template> overlay;
    Engine::Template prefab;
};

// The mine is instantiated at the origin, 1 away from the parked car, and only then activated at x
// = 20. An untouched parked car proves that the blast moved before it began to reach out.
TEST_F(FrozenMineTest, BurstsAtTheActivationPointAndFrostsAndParalysesWhatIsNotAnEnemy) {
    Engine::GameObject& nearOldPlace = Car("Parked", {0.0f, 0.0f, 1.0f});
    Engine::GameObject& car = Car("Target", {20.0f, 0.0f, 1.0f});
    auto& mine = Bound<AbilityFrozenMine>(prefab);
    mine.Activate({20.0f, 0.0f, 0.0f});
    EXPECT_EQ(mine.explosion->Origin(), glm::vec3(20.0f, 0.0f, 0.0f));
    StepSeconds(0.5f);

    EXPECT_TRUE(OverlaysOn(nearOldPlace).empty()) << "nothing is hit where the mine stood before";
    const auto overlays = OverlaysOn(car);
    ASSERT_EQ(overlays.size(), 2u) << "one per visible renderer";
    for (auto* laid : overlays) {
        EXPECT_EQ(laid->Transform().LocalPosition(), glm::vec3(0.0f));
        EXPECT_TRUE(laid->EffectSettings()->IsVisible());
        // The car's own paint plus the added frost make two materials.
        EXPECT_EQ(laid->Transform().Parent()->GetComponent<Engine::MeshRenderer>()->SharedMaterials().size(), 2u);
    }
    // Comparing the whole list also checks that the car was paralysed a single time, for the
    // mine's full duration.
    EXPECT_EQ(car.GetComponent<ParalysisProbe>()->paralyzedFor, std::vector<float>{MineDuration});

    // With the 0.5 s before, this reaches 4.5 s, past the mine's 4. The overlays are invisible
    // from then on but may still hang on the car until their own half second is over. The pointers
    // stay usable because pooled overlays are put back and not destroyed.
    StepSeconds(MineDuration);
    EXPECT_FALSE(mine.IsRunning());
    for (auto* laid : overlays) EXPECT_FALSE(laid->EffectSettings()->IsVisible());
    StepSeconds(0.6f);
    EXPECT_TRUE(OverlaysOn(car).empty()) << "the overlays ended after their own time";
}

// An overlay that went back to its pool early and was laid again by another mine is that mine's now.
TEST_F(FrozenMineTest, EndingAMineLeavesTheOverlaysThatOtherMinesHaveTakenOver) {
    // The cars stand 40 apart and a blast reaches 3, so each mine can frost only its own car.
    Engine::GameObject& first = Car("First", {0.0f, 0.0f, 1.0f});
    Engine::GameObject& second = Car("Second", {40.0f, 0.0f, 1.0f});
    auto& mineA = Bound<AbilityFrozenMine>(prefab);
    auto& mineB = Bound<AbilityFrozenMine>(prefab);
    mineA.Activate({0.0f, 0.0f, 0.0f});
    StepSeconds(0.5f);
    // Mine A has laid two overlays and keeps a record of them. The record is what could go stale
    // once the overlays return to the pool and are lent out again.
    ASSERT_EQ(mineA.OverlayCount(), 2);
    // The first car's overlays are ended by something else, and go back to the pool.
    for (auto* laid : OverlaysOn(first)) laid->Deactivate();
    mineB.Activate({40.0f, 0.0f, 0.0f});
    StepSeconds(0.5f);
    const auto taken = OverlaysOn(second);
    ASSERT_EQ(taken.size(), 2u);

    // Mine A ends while overlays it once laid are on the second car. It must leave them visible;
    // ending mine B then hides the same objects, which shows whose they are.
    mineA.Deactivate();
    for (auto* laid : taken) EXPECT_TRUE(laid->EffectSettings()->IsVisible()) << "mine B's overlay stays";
    mineB.Deactivate();
    for (auto* laid : taken) EXPECT_FALSE(laid->EffectSettings()->IsVisible());
}

// An enemy takes another path than the car: ice in place of overlays, and the ice block's duration
// in place of the mine's. Both cases end with a dead enemy, but only the survivor is killed by the
// thaw.
TEST_F(FrozenMineTest, AnEnemyIsEncasedInIceAndDiesWhenTheIceEndsUnlessItDiedInside) {
    struct Case {
        const char* name;
        bool killedInside;
    };
    for (const Case c : {Case{"survives the freeze", false}, Case{"dies inside", true}}) {
        auto* person = Combat::Testing::MakeBurnablePerson(c.name, {0.0f, 0.0f, 1.0f});
        auto* probe = person->GameObject().AddComponent<ParalysisProbe>();
        auto* health = person->GetComponent<Health>();
        std::vector<Engine::GameObject*> aggressors;
        // The handler writes to a vector local to this pass. The person is destroyed at the end of
        // the pass, before the vector goes out of scope.
        health->OnDamage.Add([&](float, int, Engine::GameObject* from) { aggressors.push_back(from); });
        auto& mine = Bound<AbilityFrozenMine>(prefab);
        mine.Activate({0.0f, 0.0f, 0.0f});
        StepSeconds(0.3f);

        EXPECT_TRUE(IceCrystalAbilityEffect::IsFrozen(person->GameObject())) << c.name;
        EXPECT_EQ(probe->paralyzedFor, std::vector<float>{IceDuration}) << c.name;
        EXPECT_TRUE(OverlaysOn(person->GameObject()).empty()) << c.name;
        auto* crystal = Engine::FindObjectOfType<IceCrystalAbilityEffect>();
        ASSERT_NE(crystal, nullptr);
        EXPECT_TRUE(crystal->crystal->ActiveSelf());
        EXPECT_EQ(crystal->Owner(), owner);
        if (c.killedInside) health->Kill(0);
        // Counted after the kill inside, so that hits up to that point do not pass for a second
        // death.
        const std::size_t hitsBefore = aggressors.size();

        // 0.3 s and 1 s make 1.3 s, past the ice block's duration of 1.
        StepSeconds(IceDuration);
        EXPECT_FALSE(IceCrystalAbilityEffect::IsFrozen(person->GameObject())) << c.name;
        EXPECT_TRUE(health->Dead()) << c.name;
        if (c.killedInside)
            EXPECT_EQ(aggressors.size(), hitsBefore) << "no second death";
        else
            EXPECT_EQ(aggressors.back(), owner) << "killed in the owner's name";
        Engine::DestroyImmediate(&person->GameObject());
        Engine::DestroyImmediate(&mine.GameObject());
        // The world is shared by both cases, so a full mine duration passes to let leftover pooled
        // effects finish before the next enemy stands in the same place.
        StepSeconds(MineDuration);
    }
}

// The spikes on an owner with hit points, an enemy collider beside it.
class FrozenSpikesTest : public FrostAbilitiesTest {
protected:
    // The owner is moved to x = 10, away from where the spikes are instantiated, so that matching
    // positions later prove the spikes went to their owner. The blast's radius of 4 puts the
    // trigger distance at 3.
    FrozenSpikesTest()
        : prefab("FrozenSpikes", [](Engine::GameObject& root) {
              root.AddComponent<AbilityFrozenSpikes>()->Duration = 1.0f;
              auto* blast = root.AddComponent<Combat::ProgressiveExplosion>();
              blast->Radius = 4.0f;
              blast->Damage = 1.0f;
          }) {
        health = owner->AddComponent<Health>();
        health->SetMaxHealth(100.0f);
        health->Dead();  // initialised now, so that the cases' health is not reset when it starts
        owner->Transform().SetPosition({10.0f, 0.0f, 0.0f});
    }

    // The box reaches 0.25 to each side of its centre. At distances of 2.5 and 3.5 its near faces
    // are at 2.25 and 3.25, still on either side of the limit of 3, so it does not matter whether
    // centre or surface is measured.
    Engine::GameObject& Enemy(const glm::vec3& at, int layer) {
        auto* enemy = Engine::GameObject::Create("Enemy");
        enemy->SetLayer(layer);
        enemy->Transform().SetPosition(at);
        enemy->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.5f));
        return *enemy;
    }

    Engine::Template prefab;
    Health* health;
};

// The shares 0.1 and 0.11 pin the threshold at a tenth, that value included. A share of 0 is below
// it as well but means dead, and must not fire.
TEST_F(FrozenSpikesTest, FireOnlyWhenNearlyDeadWithAnEnemyWithinThreeQuartersOfTheBlast) {
    struct Case {
        const char* name;
        float healthShare;
        float enemyDistance;
        int enemyLayer;
        bool fires;
    };
    const Case cases[] = {
        {"nearly dead, enemy close", 0.1f, 2.5f, Layers::Enemy, true},
        {"impact body close", 0.05f, 2.5f, Layers::Impact, true},
        {"healthier than the threshold", 0.11f, 2.5f, Layers::Enemy, false},
        {"enemy beyond three quarters", 0.05f, 3.5f, Layers::Enemy, false},
        {"not an enemy layer", 0.05f, 2.5f, Layers::Default, false},
        {"dead", 0.0f, 2.5f, Layers::Enemy, false},
    };
    for (const Case& c : cases) {
        auto& spikes = Bound<AbilityFrozenSpikes>(prefab);
        health->ResetHealth(c.healthShare);
        Engine::GameObject& enemy = Enemy(owner->Transform().Position() + glm::vec3(c.enemyDistance, 0.0f, 0.0f), c.enemyLayer);
        Step();
        EXPECT_EQ(spikes.HasValidConditions(), c.fires) << c.name;
        if (c.fires) {
            // The empty point shows that the spikes take their position from the owner and not
            // from the argument.
            spikes.Activate({});
            EXPECT_EQ(spikes.Transform().Position(), owner->Transform().Position()) << c.name;
            EXPECT_EQ(spikes.GetComponent<Combat::ProgressiveExplosion>()->Origin(), owner->Transform().Position());
            // Full health would rule out a start, so conditions that still hold can only come from
            // the ability running.
            health->ResetHealth(1.0f);
            EXPECT_TRUE(spikes.HasValidConditions()) << "kept while it runs";
        }
        // The owner and the world outlive the case; an enemy left behind would count as close in
        // the cases that expect none.
        Engine::DestroyImmediate(&enemy);
        Engine::DestroyImmediate(&spikes.GameObject());
        Step();
    }
}

}  // namespace
}  // namespace App::Abilities
