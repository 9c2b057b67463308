/*
 * Checks three scene scripts that push or kill nearby bodies: a delayed blast, a blast on every
 * enable, and a kick to the script's own body. The fixture makes bodies that move only when
 * something pushes them, so velocity alone tells who was reached. Blast scripts are created
 * inactive, configured, then activated by the test; forces show only after the physics has
 * stepped.
 */
#include <string>

#include <gtest/gtest.h>

#include "combat/explosionForce2.h"
#include "combat/exploze.h"
#include "combat/odkopVehicle.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Tags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

class SceneExplosionScriptsTest : public Engine::EngineTest {
protected:
    // Runs before Body assigns any tag.
    SceneExplosionScriptsTest() {
        Tags::DeclareAll();
    }

    // A weightless box body with a collider.
    Engine::Rigidbody* Body(const std::string& name, const glm::vec3& at, std::string_view tag = Tags::Untagged) {
        auto* object = Engine::GameObject::Create(name);
        object->SetTag(tag);
        object->Transform().SetPosition(at);
        object->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.5f));
        auto* body = object->AddComponent<Engine::Rigidbody>();
        // With gravity off, a body at rest keeps a velocity of exactly zero until a script pushes
        // it, which permits the exact comparisons below.
        body->SetUseGravity(false);
        body->SetMass(10.0f);
        return body;
    }

    // The scripts read their settings when they start, so they are set up on an inactive object.
    template <class T>
    T* Script(const glm::vec3& at) {
        // The caller must activate the object once its fields are set. The name matters as well: a
        // log message checked below contains it.
        Engine::GameObject* object = Engine::GameObject::Create("Blast");
        object->SetActive(false);
        object->Transform().SetPosition(at);
        return object->AddComponent<T>();
    }

    static std::shared_ptr<Engine::AudioClip> Clip(const char* name) {
        return Engine::AudioClip::Create(name, 1000, 1, 1000);
    }
};

TEST_F(SceneExplosionScriptsTest, ExplosionForceThrowsEachBodyInRangeOnceASecondInAndGoesAwayLater) {
    // Single and Twin mirror each other around the blast, so equal pushes must give opposite x
    // velocities. Twin's second collider would double its speed if colliders were pushed instead
    // of bodies.
    auto* single = Body("Single", {2.0f, 0.0f, 0.0f});
    auto* twin = Body("Twin", {-2.0f, 0.0f, 0.0f});
    auto* second = Engine::GameObject::Create("Second collider", &twin->Transform());
    second->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.5f));
    auto* far = Body("Far", {0.0f, 0.0f, 7.0f});
    auto* blast = Script<explosionForce2>({0.0f, 0.0f, 0.0f});
    // A handle, because the blast destroys its own object before the test ends.
    Engine::Ref<Engine::GameObject> blastObject = &blast->GameObject();
    blastObject->SetActive(true);

    // 0.95 s is before the push, and the next 0.1 s crosses the one-second mark.
    StepSeconds(0.95f);
    EXPECT_EQ(single->Velocity(), glm::vec3(0.0f)) << "it waits a second";
    StepSeconds(0.1f);
    EXPECT_GT(single->Velocity().x, 0.5f);
    // Body and blast are at the same height, so a purely outward push would leave y at zero.
    EXPECT_GT(single->Velocity().y, 0.0f) << "lifted from below";
    EXPECT_NEAR(twin->Velocity().x, -single->Velocity().x, 1e-3f) << "two colliders, one push";
    EXPECT_EQ(far->Velocity(), glm::vec3(0.0f));

    // The push at 1 s plus 5 s puts the removal at 6 s: the object is still there at 5.85 s and
    // gone at 6.15 s.
    StepSeconds(4.8f);
    EXPECT_TRUE(blastObject);
    StepSeconds(0.3f);
    EXPECT_FALSE(blastObject) << "removed 5 s after the push";
}

TEST_F(SceneExplosionScriptsTest, ExplosionForceWithTimeoffStays) {
    auto* blast = Script<explosionForce2>({0.0f, 0.0f, 0.0f});
    // Set while the object is inactive. The 10 s below go well past the 6 s at which the blast
    // would otherwise be removed.
    blast->Timeoff = true;
    Engine::Ref<Engine::GameObject> blastObject = &blast->GameObject();
    blastObject->SetActive(true);
    StepSeconds(10.0f);
    EXPECT_TRUE(blastObject);
}

TEST_F(SceneExplosionScriptsTest, ExplozeKillsPeopleAndVehiclesSoundsTheWreckageAndThrowsBodiesOnEachEnable) {
    // Built just like Rebel below, without Health or a tag, and equally close, yet it lives and is
    // not even pushed. The name is what separates the two.
    auto* survivor = Body("Kelpit", {1.0f, 0.0f, 0.0f});
    auto* casual = Body("Casual 3", {-1.0f, 0.0f, 0.0f});
    auto* casualHealth = casual->GameObject().AddComponent<Health>();
    Engine::Ref<Engine::GameObject> rebel = &Body("Rebel", {0.0f, 0.0f, 1.0f})->GameObject();
    auto* car = Body("Police car", {0.0f, 0.0f, -1.5f}, Tags::Vehicle);
    auto* carHealth = car->GameObject().AddComponent<Health>();
    // This body's audio source gets no clip of its own; the sound comes from the blast's list. The
    // wreck below brings its own clip.
    auto* crying = Body("Body", {1.5f, 0.0f, 1.5f}, Tags::Ragdolly);
    auto* cry = crying->GameObject().AddComponent<Engine::AudioSource>();
    auto* wreck = Body("Wreck", {-1.5f, 0.0f, 1.5f}, Tags::Zniceny);
    auto* crash = wreck->GameObject().AddComponent<Engine::AudioSource>();
    crash->SetClip(Clip("Crash"));
    auto* crate = Body("Crate", {2.0f, 0.0f, -2.0f});
    auto* far = Body("Far crate", {6.0f, 0.0f, 0.0f});
    // Counted across both victims, so a total of 2 means that neither died twice.
    int deaths = 0;
    casualHealth->OnDie.Add([&] { ++deaths; });
    carHealth->OnDie.Add([&] { ++deaths; });
    // Taken before the blast, since the killed objects are destroyed and their raw pointers must
    // not be used afterwards.
    Engine::Ref<Engine::GameObject> casualObject = &casual->GameObject();
    Engine::Ref<Engine::GameObject> carObject = &car->GameObject();

    auto* blast = Script<exploze>({0.0f, 0.0f, 0.0f});
    blast->ragdoly = {Clip("Cry")};
    blast->GameObject().SetActive(true);
    // Deaths and sounds happen during activation, so they are checked before any step.
    EXPECT_TRUE(casualHealth->Dead());
    EXPECT_EQ(casualHealth->DeathDamageType(), DamageTypes::None);
    EXPECT_TRUE(carHealth->Dead());
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(cry->IsPlaying());
    EXPECT_TRUE(crash->IsPlaying());
    Step(2);  // forces act in the next fixed step
    EXPECT_FALSE(casualObject);
    EXPECT_FALSE(rebel) << "killed without hit points";
    EXPECT_FALSE(carObject);
    EXPECT_EQ(survivor->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(far->Velocity(), glm::vec3(0.0f));
    // Kept for the second blast, which must add to this speed.
    const float crateSpeed = glm::length(crate->Velocity());
    EXPECT_GT(crateSpeed, 0.0f);
    EXPECT_GT(glm::length(crying->Velocity()), 0.0f);
    EXPECT_GT(glm::length(wreck->Velocity()), 0.0f);

    // Switching off and on again triggers the script a second time on the same object.
    blast->GameObject().SetActive(false);
    blast->GameObject().SetActive(true);
    Step(2);
    EXPECT_GT(glm::length(crate->Velocity()), crateSpeed) << "each enable is a blast";
}

TEST_F(SceneExplosionScriptsTest, ExplozeSaysWhatATaggedBodyLacks) {
    Body("Mute body", {1.0f, 0.0f, 0.0f}, Tags::Ragdolly);
    Body("Mute wreck", {-1.0f, 0.0f, 0.0f}, Tags::Zniceny);
    // The list of cries is left empty, which causes the first message; the wreck's lack of an
    // audio source causes the second.
    Script<exploze>({0.0f, 0.0f, 0.0f})->GameObject().SetActive(true);
    EXPECT_TRUE(logs.Contains("exploze: Blast has no cries for Mute body"));
    EXPECT_TRUE(logs.Contains("exploze: Mute wreck is tagged zniceny but has no audio source"));
}

TEST_F(SceneExplosionScriptsTest, OdkopVehicleKicksItsOwnBodyUpOnItsFirstFrame) {
    auto* car = Body("Car", {0.0f, 0.0f, 0.0f});
    car->GameObject().AddComponent<odkopVehicle>();
    // Adding the script does nothing by itself; the kick waits for its first frame.
    EXPECT_EQ(car->Velocity(), glm::vec3(0.0f));
    Step(2);  // the force acts in the next fixed step
    const glm::vec3 v = car->Velocity();
    EXPECT_GT(v.y, 0.5f);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    Step(10);
    // Nothing slows the weightless body, so the speed must stay as it was; a second kick within
    // the ten steps would raise it.
    EXPECT_FLOAT_EQ(car->Velocity().y, v.y) << "once";
}

}  // namespace
}  // namespace App::Combat
