/*
 * Exercises pooled gameplay effects from request to return, along with the material overlays, beam
 * and particle group built around them. A manager keeps one pool per template: GetEffect takes or
 * makes an instance, Activate places it, and Deactivate or its own time sends it back under the
 * pool object. Overlays add a copied material to a renderer and take it off when they end, and the
 * beam lays and releases them as its ray moves between colliders. The fixtures build on one
 * another, from pool to target car to beam, so each shares the manager and objects of the one
 * before. Time passes only through Step and StepSeconds.
 */
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/effects/AddMaterialOnHitEffect.h"
#include "foundation/effects/EffectsManager.h"
#include "foundation/effects/GameplayEffect.h"
#include "foundation/effects/LineProjectileCollisionBehaviour_Optimized.h"
#include "foundation/effects/ParticlesGroup.h"
#include "platform/core/Template.h"
#include "platform/particles/EffectSettings.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ShaderFloatFader.h"
#include "platform/particles/TextureSheetAnimator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/LineRenderer.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/Shader.h"
#include "platform/testing/EngineTest.h"

namespace {

using namespace App::Effects;
using Engine::GameObject;
using Engine::Material;
using MaterialList = std::vector<std::shared_ptr<Material>>;

Engine::ParticleSystem& AddSystem(GameObject& owner) {
    auto* system = owner.AddComponent<Engine::ParticleSystem>();
    // Without this a system could start by itself, and IsPlaying would no longer show whether the
    // code under test started it.
    system->Main().playOnAwake = false;
    return *system;
}

class EffectsTest : public Engine::EngineTest {
protected:
    EffectsTest() {
        pool = GameObject::Create("Pool");
        // The manager hangs under Pool because instances are made under the manager's parent, as
        // its siblings. Child counts of Pool therefore include the manager itself.
        manager = GameObject::Create("Effects", &pool->Transform())->AddComponent<EffectsManager>();
    }

    // An effect with a particle system on its root and one on a child.
    static std::shared_ptr<Engine::Template> PlainEffect(float deactivationTime) {
        // The builder runs once per instance made, after this function has returned, so the time
        // is captured by value. A time of 0 means the effect stays until it is told to end.
        return std::make_shared<Engine::Template>("Marker", [deactivationTime](GameObject& root) {
            root.AddComponent<GameplayEffect>()->SetDeactivationTime(deactivationTime);
            AddSystem(root);
            AddSystem(*GameObject::Create("Sparks", &root.Transform()));
        });
    }

    std::shared_ptr<Engine::Template> OverlayEffect(float deactivationTime) {
        // The builder reads overlayMaterial through the fixture when an instance is made, so the
        // template must not be used after the fixture is gone.
        return std::make_shared<Engine::Template>("Frost", [this, deactivationTime](GameObject& root) {
            auto* effect = root.AddComponent<AddMaterialOnHitEffect>();
            effect->SetDeactivationTime(deactivationTime);
            effect->SetEffectSettings(root.AddComponent<Engine::EffectSettings>());
            effect->SetMaterial(overlayMaterial);
            // The fader and the animator are here so that a test can check that both get bound to
            // the renderer's copy of the material.
            root.AddComponent<Engine::ShaderFloatFader>();
            root.AddComponent<Engine::TextureSheetAnimator>();
        });
    }

    static std::shared_ptr<Material> NewMaterial(const char* name) {
        auto material = std::make_shared<Material>(Engine::Shader::Find("Standard"));
        material->SetName(name);
        return material;
    }

    // A box that can be hit, drawn with one material.
    static GameObject& Target(const char* name, const glm::vec3& position, std::shared_ptr<Material> material) {
        GameObject* target = GameObject::Create(name);
        target->Transform().SetPosition(position);
        // One unit deep, so a ray along +Z meets the near face 0.5 before the target's position.
        target->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(2.0f, 2.0f, 1.0f));
        target->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({std::move(material)});
        return *target;
    }

    static std::vector<AddMaterialOnHitEffect*> OverlaysOn(const GameObject& target) {
        // Finds overlays by parentage: a laid one hangs under its target, and one that has ended
        // is back under the pool and no longer counted.
        return target.GetComponentsInChildren<AddMaterialOnHitEffect>();
    }

    // Needs an earlier GetEffect call, since front() requires at least one entry. The expectation
    // also catches a second pool where a test means to use one.
    const EffectsManager::EffectCache& OnlyCache() const {
        EXPECT_EQ(1u, manager->Caches().size());
        return manager->Caches().front();
    }

    GameObject* pool = nullptr;
    EffectsManager* manager = nullptr;
    std::shared_ptr<Material> overlayMaterial = NewMaterial("Frost");
};

TEST_F(EffectsTest, PoolMakesAnInstancePerOutstandingRequestAndReusesTheLastReturnedFirst) {
    auto prefab = PlainEffect(0.0f);
    auto* first = manager->GetEffect<GameplayEffect>(prefab);
    auto* second = manager->GetEffect<GameplayEffect>(prefab);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(&pool->Transform(), first->Transform().Parent()) << "made under the manager's parent";
    EXPECT_EQ(2u, OnlyCache().Used.size());

    // The free list now holds first, then second. It is used from the end, so second comes out
    // before first below.
    first->Deactivate();
    second->Deactivate();
    first->Deactivate();  // a repeated end must not put the instance in the pool twice
    EXPECT_TRUE(OnlyCache().Used.empty());
    EXPECT_EQ(2u, OnlyCache().Cache.size());

    EXPECT_EQ(second, manager->GetEffect<GameplayEffect>(prefab));
    EXPECT_EQ(first, manager->GetEffect<GameplayEffect>(prefab));
    EXPECT_NE(first, manager->GetEffect<GameplayEffect>(prefab)) << "a third request while two are out makes one";
    EXPECT_EQ(3, pool->Transform().ChildCount() - 1) << "three instances next to the manager, none destroyed";

    // The newest used entry is the third instance. It is returned first and destroyed afterwards,
    // which leaves a dead entry in the free list for the next request to step over.
    auto* spare = manager->Caches()[0].Used.back().Get();
    spare->Deactivate();
    Engine::DestroyImmediate(&spare->GameObject());
    auto* replacement = manager->GetEffect<GameplayEffect>(prefab);
    ASSERT_TRUE(replacement) << "a destroyed free instance is replaced, not handed out";

    // Built by the same recipe and under the same name "Marker", yet it gets its own pool, because
    // pools are told apart by the template object and not by its name.
    auto other = PlainEffect(0.0f);
    manager->GetEffect<GameplayEffect>(other);
    ASSERT_EQ(2u, manager->Caches().size());
    EXPECT_EQ(prefab, manager->Caches()[0].Prefab);
    EXPECT_EQ(other, manager->Caches()[1].Prefab) << "one pool per template, in the order of first request";
}

TEST_F(EffectsTest, TemplateOfAnotherKindGivesNothingButStaysUsed) {
    // The template carries a plain GameplayEffect, so the instance is made and booked as used
    // before the requested type turns out not to match. The caller gets null and has nothing to
    // return it with.
    EXPECT_EQ(nullptr, manager->GetEffect<AddMaterialOnHitEffect>(PlainEffect(0.0f)));
    EXPECT_EQ(1u, OnlyCache().Used.size());
    EXPECT_EQ(1u, logs.Count(Engine::LogLevel::Error));

    // A null template gives null, just as a template without an effect on its root does.
    EXPECT_EQ(nullptr, manager->GetEffect<GameplayEffect>(nullptr));
    auto bare = std::make_shared<Engine::Template>("Bare", [](GameObject&) {});
    EXPECT_EQ(nullptr, manager->GetEffect<GameplayEffect>(bare));
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Effect template 'Bare' has no GameplayEffect on its root."));
}

TEST_F(EffectsTest, EffectEndsAfterItsTimeOrWhenItsUserSays) {
    struct Case {
        const char* name;
        float deactivationTime;
        float deactivateIn;  // negative: not called
        float stillActiveAt;
        // Negative means no end is expected from time alone, so the test ends the effect itself.
        float endedAt;
    } cases[] = {
        {"own time", 2.0f, -1.0f, 1.9f, 2.1f},
        {"no time: stays", 0.0f, -1.0f, 10.0f, -1.0f},
        {"no time, then Deactivate(3)", 0.0f, 3.0f, 2.9f, 3.1f},
        {"Deactivate(3) replaces its own time", 1.0f, 3.0f, 2.9f, 3.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new template on each pass opens a new pool at the end of the list, which is why the
        // last check of the loop reads back().
        auto* effect = manager->GetEffect<GameplayEffect>(PlainEffect(c.deactivationTime));
        ASSERT_TRUE(effect);
        effect->Activate(glm::vec3(1.0f, 2.0f, 3.0f));
        // In the last case the effect's own 1 second would end it long before the check at 2.9, so
        // that check shows that the later call replaced the earlier timer.
        if (c.deactivateIn >= 0.0f) effect->Deactivate(c.deactivateIn);
        StepSeconds(c.stillActiveAt);
        EXPECT_TRUE(effect->GameObject().ActiveSelf());
        if (c.endedAt < 0.0f) {
            effect->Deactivate();
        } else {
            // Steps only the rest of the way, for example 2.1 - 1.9 = 0.2 seconds, since the clock
            // already stands at stillActiveAt.
            StepSeconds(c.endedAt - c.stillActiveAt);
        }
        EXPECT_FALSE(effect->GameObject().ActiveSelf());
        EXPECT_EQ(1u, manager->Caches().back().Cache.size()) << "back in its pool";
    }
}

TEST_F(EffectsTest, EndOfAnEarlierUseDoesNotCutTheNextOneShort) {
    auto* effect = manager->GetEffect<GameplayEffect>(PlainEffect(0.0f));
    effect->Activate(glm::vec3(0.0f));
    effect->Deactivate(1.0f);
    // Ends the effect at once while the one-second end is still pending. If that timer survived,
    // it would end the next use after 1 second, before the check at 2.
    effect->Deactivate();
    // The template was a temporary, so its pool's Prefab is used to ask for the same one again.
    ASSERT_EQ(effect, manager->GetEffect<GameplayEffect>(manager->Caches()[0].Prefab));
    effect->Activate(glm::vec3(0.0f));
    StepSeconds(2.0f);
    EXPECT_TRUE(effect->GameObject().ActiveSelf());
}

TEST_F(EffectsTest, EffectUnderAVehicleGoesBackUnderThePoolAndPlaysOnlyWhileActive) {
    auto* effect = manager->GetEffect<GameplayEffect>(PlainEffect(1.0f));
    ASSERT_TRUE(effect);
    // Passing true takes in inactive objects, so both systems are found whether or not the
    // instance is switched on yet.
    auto systems = effect->GetComponentsInChildren<Engine::ParticleSystem>(true);
    ASSERT_EQ(2u, systems.size());
    GameObject* vehicle = GameObject::Create("Car");
    vehicle->Transform().SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));

    // The position is in world space even with a parent. With the car at x = 5 the effect sits 3
    // above it, and moving the car to x = 8 carries it to (8, 3, 0).
    effect->Activate(glm::vec3(5.0f, 3.0f, 0.0f), &vehicle->Transform());
    EXPECT_EQ(&vehicle->Transform(), effect->Transform().Parent());
    EXPECT_EQ(glm::vec3(5.0f, 3.0f, 0.0f), effect->Transform().Position());
    for (auto* system : systems) EXPECT_TRUE(system->IsPlaying());

    vehicle->Transform().SetPosition(glm::vec3(8.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(glm::vec3(8.0f, 3.0f, 0.0f), effect->Transform().Position()) << "rides with the vehicle";
    StepSeconds(1.1f);
    EXPECT_EQ(&pool->Transform(), effect->Transform().Parent());
    EXPECT_FALSE(effect->GameObject().ActiveSelf());
    for (auto* system : systems) EXPECT_FALSE(system->IsPlaying());

    // A system destroyed since the pool collected it is passed over.
    Engine::DestroyImmediate(&systems[1]->GameObject());
    ASSERT_EQ(effect, manager->GetEffect<GameplayEffect>(manager->Caches()[0].Prefab));
    effect->Activate(glm::vec3(0.0f));
    EXPECT_TRUE(systems[0]->IsPlaying());
    effect->Deactivate();
    EXPECT_EQ(0u, logs.Count(Engine::LogLevel::Exception));
}

class EffectsOverlayTest : public EffectsTest {
protected:
    // Target draws with a single material, and the body then sets two, so the tests can check that
    // an overlay goes after both and leaves their order alone.
    EffectsOverlayTest() : target(Target("Car", glm::vec3(0.0f), own)) {
        target.GetComponent<Engine::MeshRenderer>()->SetSharedMaterials({own, second});
    }

    Engine::RaycastHit HitFromBehind() const {
        Engine::RaycastHit hit;
        // Looks along +Z from z = -5 and meets the car's near face at z = -0.5.
        EXPECT_TRUE(Engine::Physics::Raycast(glm::vec3(0.0f, 0.0f, -5.0f), glm::vec3(0.0f, 0.0f, 1.0f), hit));
        return hit;
    }

    const MaterialList& Worn() const { return target.GetComponent<Engine::MeshRenderer>()->SharedMaterials(); }

    // own must stay declared above target: members are initialised in declaration order, and
    // target's initialiser reads own.
    std::shared_ptr<Material> own = NewMaterial("Paint");
    std::shared_ptr<Material> second = NewMaterial("Glass");
    GameObject& target;
};

TEST_F(EffectsOverlayTest, OverlayStaysWhileVisibleAndComesOffItsTimeAfter) {
    auto* overlay = manager->GetEffect<AddMaterialOnHitEffect>(OverlayEffect(1.0f));
    ASSERT_TRUE(overlay);
    EXPECT_EQ(-1, overlay->DefaultMaterialQueue()) << "no overlay material yet";
    // The decal, scale and queue options are set before UpdateMaterial, which is the call that
    // makes the copy and applies them.
    overlay->SetUsePointMatrixTransform(true);
    overlay->SetTransformScale(glm::vec3(2.0f));
    overlay->SetMaterialQueue(3100);
    overlay->Activate(glm::vec3(0.0f), &target.Transform());
    overlay->UpdateMaterial(HitFromBehind());

    ASSERT_EQ(3u, Worn().size());
    EXPECT_EQ(own, Worn()[0]);
    EXPECT_EQ(second, Worn()[1]);
    const std::shared_ptr<Material> laid = Worn()[2];
    EXPECT_NE(overlayMaterial, laid) << "the renderer wears its own copy of the overlay";
    EXPECT_EQ(3100, laid->RenderQueue());
    EXPECT_EQ(3100, overlay->DefaultMaterialQueue());
    EXPECT_EQ(laid, overlay->GetComponent<Engine::ShaderFloatFader>()->BoundMaterial());
    // A scale of 0.25 both ways shows one tile of a four by four sheet.
    EXPECT_EQ(glm::vec2(0.25f), laid->GetTextureScale("_MainTex")) << "texture sheet bound to the copy";
    // Hit point (0, 0, -0.5) in the car's space, turned half about X and half about Y (a half turn about Z).
    const glm::mat4 decal = laid->GetMatrix("_DecalMatr");
    // Written column by column. The half turn about Z flips X and Y, the scale of 2 gives -2, -2
    // and 2, and the last column is the hit point.
    const glm::mat4 expected(-2, 0, 0, 0, 0, -2, 0, 0, 0, 0, 2, 0, 0, 0, -0.5f, 1);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(expected[column][row], decal[column][row], 1e-5f) << "column " << column << ", row " << row;

    // The one second counts from the moment the flag is cleared, not from Activate. Five seconds
    // with the flag set change nothing; after clearing, the overlay is still on at 0.9 and gone at
    // 1.1.
    StepSeconds(5.0f);
    EXPECT_EQ(3u, Worn().size()) << "kept while its flag is set";
    overlay->EffectSettings()->SetIsVisible(false);
    StepSeconds(0.9f);
    EXPECT_EQ(3u, Worn().size());
    StepSeconds(0.2f);
    EXPECT_EQ((MaterialList{own, second}), Worn()) << "exactly the earlier materials";
    EXPECT_FALSE(overlay->GameObject().ActiveSelf());
    EXPECT_EQ(&pool->Transform(), overlay->Transform().Parent());
}

TEST_F(EffectsOverlayTest, OverlayFromATransformHasNoDecalAndNoTargetDoesNothing) {
    auto* overlay = manager->GetEffect<AddMaterialOnHitEffect>(OverlayEffect(1.0f));
    ASSERT_TRUE(overlay);
    overlay->SetUsePointMatrixTransform(true);
    overlay->Activate(glm::vec3(0.0f), &target.Transform());
    // The cast picks the Transform overload. Neither a null transform nor an empty hit may touch
    // the two materials.
    overlay->UpdateMaterial(static_cast<Engine::Transform*>(nullptr));
    overlay->UpdateMaterial(Engine::RaycastHit{});
    EXPECT_EQ(2u, Worn().size());

    // Decals are switched on, but a transform brings no hit point, so the overlay goes on without
    // a decal matrix.
    overlay->UpdateMaterial(&target.Transform());
    ASSERT_EQ(3u, Worn().size());
    EXPECT_FALSE(Worn()[2]->HasProperty("_DecalMatr")) << "point zero lays no decal matrix";
    EXPECT_EQ(Worn()[2]->Shader()->RenderQueue(), overlay->DefaultMaterialQueue()) << "queue -1 keeps the material's";
    // An immediate end does not wait for the one second. It takes the material off and clears the
    // visible flag in the same call.
    overlay->Deactivate();
    EXPECT_EQ((MaterialList{own, second}), Worn());
    EXPECT_FALSE(overlay->EffectSettings()->IsVisible());
}

class EffectsBeamTest : public EffectsOverlayTest {
protected:
    EffectsBeamTest() {
        GameObject* root = GameObject::Create("Laser");
        settings = root->AddComponent<Engine::EffectSettings>();
        // The beam sits on a child because it looks for its settings above itself, on the root.
        GameObject* ray = GameObject::Create("Ray", &root->Transform());
        line = ray->AddComponent<Engine::LineRenderer>();
        impact = GameObject::Create("Impact", &root->Transform());
        impactSystem = &AddSystem(*impact);
        beam = ray->AddComponent<LineProjectileCollisionBehaviour_Optimized>();
        beam->SetLineRenderers({line});
        beam->SetEffectOnHit(impact);
    }

    // The beam stands at the origin, so a point is also the direction to it. The point must not be
    // the origin, which cannot be normalised.
    void Aim(const glm::vec3& point) { beam->Transform().SetForward(glm::normalize(point)); }

    Engine::EffectSettings* settings = nullptr;
    Engine::LineRenderer* line = nullptr;
    GameObject* impact = nullptr;
    Engine::ParticleSystem* impactSystem = nullptr;
    LineProjectileCollisionBehaviour_Optimized* beam = nullptr;
};

TEST_F(EffectsBeamTest, SweepMovesTheOverlaysFromOneObjectToEveryRendererOfTheNext) {
    beam->SetEffectOnHiPrefab(OverlayEffect(0.5f));
    // Moved from the origin, where the beam starts. At z = 10 the near face, and so the hit, is at
    // 9.5.
    target.Transform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    // The roof has a renderer but no collider. It gets its overlay through the hit on the car it
    // hangs under.
    GameObject* roof = GameObject::Create("Roof", &target.Transform());
    roof->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({second});
    GameObject& truck = Target("Truck", glm::vec3(10.0f, 0.0f, 10.0f), own);

    Step();
    EXPECT_EQ(3u, Worn().size());
    EXPECT_EQ(2u, roof->GetComponent<Engine::Renderer>()->SharedMaterials().size()) << "every renderer of the hit";
    EXPECT_EQ(glm::vec3(0.0f, 0.0f, 9.5f), line->GetPosition(0)) << "point 0 at the hit";
    EXPECT_EQ(glm::vec3(0.0f), line->GetPosition(1));
    // The hit at 9.5 less a radius of 0.2.
    EXPECT_NEAR(9.3f, impact->Transform().Position().z, 1e-4f) << "impact backed off by the collider radius";
    EXPECT_TRUE(impactSystem->IsPlaying());

    StepSeconds(2.0f);
    EXPECT_EQ(2u, OverlaysOn(target).size()) << "resting on one collider lays nothing more";
    // Clears the flag by hand on one overlay. The beam must set it again in the next frame while
    // it rests on the same collider, or the overlay would run out after 0.5 seconds.
    OverlaysOn(target)[0]->EffectSettings()->SetIsVisible(false);
    Step();
    for (auto* overlay : OverlaysOn(target)) EXPECT_TRUE(overlay->EffectSettings()->IsVisible()) << "kept alive";

    Aim(truck.Transform().Position());
    // In this one frame the car's two overlays are released and the truck gets its own. The old
    // ones stay on for their 0.5 seconds, so both objects wear overlays for a while.
    Step();
    for (auto* overlay : OverlaysOn(target)) EXPECT_FALSE(overlay->EffectSettings()->IsVisible());
    ASSERT_EQ(1u, OverlaysOn(truck).size());
    EXPECT_EQ(2u, truck.GetComponent<Engine::Renderer>()->SharedMaterials().size());
    StepSeconds(0.6f);
    EXPECT_EQ((MaterialList{own, second}), Worn());
    EXPECT_EQ(1u, roof->GetComponent<Engine::Renderer>()->SharedMaterials().size());
    // The car's two overlays are free again, while the truck's single one is still in use and so
    // not in this list.
    EXPECT_EQ(2u, OnlyCache().Cache.size()) << "the first object's overlays are back in the pool";

    Aim(glm::vec3(0.0f, 0.0f, -1.0f));
    Step();
    EXPECT_FALSE(impactSystem->IsPlaying()) << "a miss stops the impact";
    EXPECT_EQ(glm::vec3(0.0f, 0.0f, -20.0f), line->GetPosition(0)) << "a miss draws the full length";
    // Twice the overlay's 0.5 seconds, so a miss that released it would show here.
    StepSeconds(1.0f);
    ASSERT_EQ(1u, OverlaysOn(truck).size()) << "a miss leaves the last overlays on";
    // Switching the beam off does release the overlays, and they then run out their time as after
    // a change of target.
    beam->SetEnabled(false);
    EXPECT_FALSE(OverlaysOn(truck)[0]->EffectSettings()->IsVisible());
    StepSeconds(0.6f);
    EXPECT_TRUE(OverlaysOn(truck).empty());
}

TEST_F(EffectsBeamTest, BeamWithoutOverlayTemplatePassesEachNewHitToItsSettings) {
    target.Transform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    std::vector<Engine::Collider*> passed;
    settings->CollisionEnter.Add([&](const Engine::EffectCollisionInfo& info) { passed.push_back(info.hit.collider); });
    // Ten frames on one collider give one notice, because it is passed on when the collider
    // changes and not in each frame.
    Step(10);
    ASSERT_EQ(1u, passed.size());
    EXPECT_EQ(target.GetComponent<Engine::Collider>(), passed[0]);
    EXPECT_EQ(2u, Worn().size());
}

TEST_F(EffectsBeamTest, BeamWithoutSettingsAboveItLogsAndIsNeitherCastNorDrawn) {
    // Done before the first step, so that the beam finds no settings above it when it starts to
    // work.
    beam->Transform().SetParent(nullptr);
    target.Transform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    Step(3);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Log,
                              "Ray (LineProjectileCollisionBehaviour_Optimized): no EffectSettings found above the "
                              "beam; it is neither cast nor drawn."));
    // These are the line's starting points, left as they were although a target stands in the way.
    EXPECT_EQ(glm::vec3(0.0f), line->GetPosition(0));
    EXPECT_EQ(glm::vec3(0.0f, 0.0f, 1.0f), line->GetPosition(1));
}

// Needs no pool or manager, so it builds on the engine fixture directly.
class EffectsParticlesGroupTest : public Engine::EngineTest {};

TEST_F(EffectsParticlesGroupTest, GroupActsOnEverySystemAndTellsWhenItWasSwitchedOnUnplayed) {
    GameObject* root = GameObject::Create("Burning");
    Engine::ParticleSystem& flames = AddSystem(*root);
    Engine::ParticleSystem& smoke = AddSystem(*GameObject::Create("Smoke", &root->Transform()));
    auto* group = root->AddComponent<App::Particles::ParticlesGroup>();
    // True from being switched on without having been played since. Play clears it.
    EXPECT_TRUE(group->Awaken());

    group->Play();
    EXPECT_FALSE(group->Awaken());
    EXPECT_TRUE(flames.IsPlaying() && smoke.IsPlaying());
    // Half a second of frames, so that there are live particles for Stop to leave and Clear to
    // remove.
    Step(30);
    ASSERT_GT(smoke.ParticleCount(), 0);

    group->Stop();
    EXPECT_FALSE(flames.IsPlaying() || smoke.IsPlaying());
    EXPECT_GT(smoke.ParticleCount(), 0) << "stopping lets the live particles play out";
    group->Clear();
    EXPECT_EQ(0, flames.ParticleCount() + smoke.ParticleCount());

    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(group->Awaken()) << "set again on each enable";
    // Stop clears the flag just as Play does, even though nothing was playing after the re-enable.
    group->Stop();
    EXPECT_FALSE(group->Awaken());
}

}  // namespace
