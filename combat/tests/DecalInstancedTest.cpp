/*
 * Checks what a burning molotov does once Ignition() is called: it puts a burn mark on a close
 * surface, turns its burst along that surface's normal, and then lets flames and sound die down
 * over the following seconds. MakeFire() wires up a fire from bare parts and leaves pointers to
 * them in the fixture, where the tests read the results. In both tests a frame passes between
 * building the fire and igniting it.
 */
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "combat/elements/DecalInstanced.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

class DecalInstancedTest : public Engine::EngineTest {
protected:
    // The fixture's pointers are overwritten on each call, so they refer to the latest fire only,
    // and they go stale once that fire is destroyed.
    DecalInstanced* MakeFire(const glm::vec3& at) {
        auto* root = Engine::GameObject::Create("MolotovFire");
        root->Transform().SetPosition(at);
        fire = Engine::GameObject::Create("Flames", &root->Transform())->AddComponent<Engine::ParticleSystem>();
        burst = &Engine::GameObject::Create("Burst", &root->Transform())->Transform();
        audio = root->AddComponent<Engine::AudioSource>();
        auto* molotov = root->AddComponent<DecalInstanced>();
        // The mark's template builds nothing, which is enough here: the tests look only at whether
        // a mark exists and where it lies.
        molotov->SetDecalPrefab(std::make_shared<Engine::Template>("BurnMark", [](Engine::GameObject&) {}));
        molotov->SetFire(fire);
        molotov->SetExlosion(burst);
        molotov->SetAudio(audio);
        return molotov;
    }

    static void Box(const glm::vec3& center, const glm::vec3& size) {
        auto* box = Engine::GameObject::Create("Surface")->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        box->Transform().SetPosition(center);
    }

    Engine::ParticleSystem* fire = nullptr;
    Engine::Transform* burst = nullptr;
    Engine::AudioSource* audio = nullptr;
};

TEST_F(DecalInstancedTest, MarkGoesOnTheFirstSurfaceWithinAMetre) {
    struct Case {
        const char* name;
        glm::vec3 surfaceCenter;
        glm::vec3 surfaceSize;
        // Empty when no mark is expected; the normal is then not looked at.
        std::optional<glm::vec3> markAt;
        glm::vec3 normal;
    };
    // The fire is at (5, 0.5, 5). The right wall is centred at x = 6.3 and 1 thick, so its near
    // face is at 6.3 - 0.5 = 5.8, which is 0.8 away. The wall behind has its face at z = 3.7 + 0.5
    // = 4.2, also 0.8 away. In the last case the top of the box is at y = -2.5, 3 units down and
    // out of range.
    const Case cases[] = {
        {"ground below", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, glm::vec3(5.0f, 0.0f, 5.0f), {0.0f, 1.0f, 0.0f}},
        {"wall to the right", {6.3f, 0.5f, 5.0f}, {1.0f, 5.0f, 5.0f}, glm::vec3(5.8f, 0.5f, 5.0f), {-1.0f, 0.0f, 0.0f}},
        {"wall behind", {5.0f, 0.5f, 3.7f}, {5.0f, 5.0f, 1.0f}, glm::vec3(5.0f, 0.5f, 4.2f), {0.0f, 0.0f, 1.0f}},
        {"nothing near", {5.0f, -3.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box(c.surfaceCenter, c.surfaceSize);
        auto* molotov = MakeFire({5.0f, 0.5f, 5.0f});
        Step();
        molotov->Ignition();
        if (!c.markAt) {
            EXPECT_EQ(molotov->Decal(), nullptr);
        } else {
            ASSERT_NE(molotov->Decal(), nullptr);
            const glm::vec3 at = molotov->Decal()->Transform().Position();
            EXPECT_NEAR(glm::distance(at, *c.markAt), 0.0f, 0.01f);
            EXPECT_NEAR(glm::distance(burst->Forward(), c.normal), 0.0f, 0.01f);
        }
        Engine::Destroy(&molotov->GameObject());
        // The search runs until it finds no box, so each one must be gone at once. A surface left
        // over would also take the mark of the next case.
        for (auto* box = Engine::FindObjectOfType<Engine::BoxCollider>(); box;
             box = Engine::FindObjectOfType<Engine::BoxCollider>()) {
            Engine::DestroyImmediate(&box->GameObject());
        }
        Step();
    }
}

TEST_F(DecalInstancedTest, FireDiesDownToHalfAUnit) {
    auto* molotov = MakeFire({0.0f, 0.5f, 0.0f});
    audio->SetVolume(0.5f);
    Step();
    molotov->Ignition();
    EXPECT_FLOAT_EQ(fire->Main().startSize, 1.5f);
    EXPECT_FLOAT_EQ(fire->Main().gravityModifier, -0.1f);
    // One second takes 0.1 off the size, moves the gravity by 0.02 and takes 0.1 off the volume.
    StepSeconds(1.0f);
    EXPECT_NEAR(fire->Main().startSize, 1.4f, 0.005f);
    EXPECT_NEAR(fire->Main().gravityModifier, -0.08f, 0.001f);
    EXPECT_NEAR(audio->Volume(), 0.4f, 0.005f);
    // At that pace the size needs 10 s to fall from 1.5 to 0.5, the gravity 4.5 s to reach -0.01
    // and the volume 5 s to reach 0. After 13 s in all, each value must rest at its limit and not
    // run past it.
    StepSeconds(12.0f);
    EXPECT_NEAR(fire->Main().startSize, 0.5f, 0.005f);
    EXPECT_NEAR(fire->Main().gravityModifier, -0.01f, 0.001f);
    EXPECT_FLOAT_EQ(audio->Volume(), 0.0f);
}

}  // namespace
}  // namespace App::Combat
