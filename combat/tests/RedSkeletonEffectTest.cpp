/*
 * Checks how a burning skeleton's flames, sparks, sound and surface overlay fade and end, and that
 * an acid one skips all of it. The fixture builds the whole object while it is inactive, hands the
 * parts to the effect and activates it last. Tests then step time and compare the parts with the
 * values they started from.
 */
#include <memory>

#include <gtest/gtest.h>

#include "combat/elements/MeshSurfaceEffect.h"
#include "combat/elements/RedSkeletonEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/Shader.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

class RedSkeletonEffectTest : public Engine::EngineTest {
protected:
    // Everything, the acid flag included, must be set before the root is activated, because
    // activation is when the effect picks its starting state.
    RedSkeletonEffect* MakeEffect(bool acid) {
        auto* root = Engine::GameObject::Create("BurnedSkeleton");
        root->SetActive(false);
        mesh = Engine::GameObject::Create("Bones", &root->Transform());
        renderer = mesh->AddComponent<Engine::MeshRenderer>();
        auto shader = Engine::Shader::Find("Standard");
        // Two materials, so that removal of the overlay can be seen as the count falling from 2 to
        // 1.
        renderer->SetSharedMaterials({std::make_shared<Engine::Material>(shader), std::make_shared<Engine::Material>(shader)});
        surface = root->AddComponent<MeshSurfaceEffect>();
        // Starts disabled, so finding it enabled later proves that the effect switched it on.
        surface->SetEnabled(false);
        flames = Engine::GameObject::Create("Flames", &root->Transform())->AddComponent<Engine::ParticleSystem>();
        sparks = Engine::GameObject::Create("Sparks", &root->Transform())->AddComponent<Engine::ParticleSystem>();
        audio = root->AddComponent<Engine::AudioSource>();
        // Differs from the 1.0 that a burning skeleton sets, which lets the acid test tell that
        // the volume was left alone.
        audio->SetVolume(0.3f);
        auto* effect = root->AddComponent<RedSkeletonEffect>();
        effect->SetMeshUpdater(surface);
        effect->SetEffectMesh(mesh);
        effect->SetFire(flames, sparks);
        effect->SetAudio(audio);
        effect->SetIsAcid(acid);
        root->SetActive(true);
        return effect;
    }

    Engine::GameObject* mesh = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    MeshSurfaceEffect* surface = nullptr;
    Engine::ParticleSystem* flames = nullptr;
    Engine::ParticleSystem* sparks = nullptr;
    Engine::AudioSource* audio = nullptr;
};

TEST_F(RedSkeletonEffectTest, FlamesDieDownAndTheOverlayGoesAfterTenSeconds) {
    auto* effect = MakeEffect(false);
    // No time has passed yet: these starting values are applied during activation itself.
    EXPECT_TRUE(surface->Enabled());
    EXPECT_EQ(surface->Mesh(), mesh);
    EXPECT_FLOAT_EQ(flames->Main().startSize, 2.0f);
    EXPECT_FLOAT_EQ(flames->Main().gravityModifier, -0.2f);
    EXPECT_FLOAT_EQ(sparks->Main().startSize, 0.15f);
    EXPECT_FLOAT_EQ(audio->Volume(), 1.0f);
    EXPECT_FALSE(effect->Ended());

    StepSeconds(1.0f);
    // In one second the flames lose 0.25, the sparks 0.01 and the volume 0.16, while gravity moves
    // 0.015 toward zero.
    EXPECT_NEAR(flames->Main().startSize, 1.75f, 0.01f);
    EXPECT_NEAR(sparks->Main().startSize, 0.14f, 0.001f);
    EXPECT_NEAR(audio->Volume(), 0.84f, 0.01f);
    EXPECT_NEAR(flames->Main().gravityModifier, -0.185f, 0.001f);

    // 9.8 s in total, just short of the ten. At 0.25 a second the flames would be below zero by
    // now, so the floor must be holding them.
    StepSeconds(8.8f);
    // The flames stop shrinking at half a unit; the overlay is still on.
    EXPECT_NEAR(flames->Main().startSize, 0.5f, 0.01f);
    EXPECT_EQ(renderer->SharedMaterials().size(), 2u);
    EXPECT_TRUE(surface->Enabled());

    // Crosses the limit at 10.1 s; the extra material and the surface updater go together.
    StepSeconds(0.3f);
    EXPECT_TRUE(effect->Ended());
    EXPECT_EQ(renderer->SharedMaterials().size(), 1u);
    EXPECT_FALSE(surface->Enabled());
}

TEST_F(RedSkeletonEffectTest, AcidSkeletonHasNoFlames) {
    auto* effect = MakeEffect(true);
    // An acid skeleton counts as ended at once, without waiting for the ten seconds.
    EXPECT_TRUE(effect->Ended());
    EXPECT_FALSE(surface->Enabled());
    // Runs past the ten seconds to show that the timed removal does not happen either: both
    // materials stay.
    StepSeconds(11.0f);
    EXPECT_FLOAT_EQ(flames->Main().startSize, 1.0f);
    EXPECT_FLOAT_EQ(audio->Volume(), 0.3f);
    EXPECT_EQ(renderer->SharedMaterials().size(), 2u);
}

TEST_F(RedSkeletonEffectTest, OverlayCanBeDroppedByName) {
    auto* effect = MakeEffect(false);
    // The method is looked up by its string name, so renaming it without its registration would
    // break such callers. It takes effect at once, with no step and long before the timer.
    EXPECT_TRUE(effect->Methods().Call(*effect, "destroyEffects", {}));
    EXPECT_EQ(renderer->SharedMaterials().size(), 1u);
}

}  // namespace
}  // namespace App::Combat
