/*
 * Kills or burns a civilian and checks which skeleton and which fire take over from the body, and
 * when. The prefabs are templates whose builders note each object they make in two lists, and the
 * tests read the outcome from those lists. MakeHuman sets up the body, a test kills or lights it
 * and runs one frame, and ExpectSkeleton then moves the time across the one-second mark. The last
 * test leaves the fire out and compares pose and speed between two rigs.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/Resetor.h"
#include "ai/SmartPooler.h"
#include "combat/elements/HumanFireManager.h"
#include "combat/elements/Skeleton.h"
#include "combat/elements/SkeletonEmitter.h"
#include "combat/elements/SkeletonMappingScriptableObject.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Avatar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

class SkeletonEmitterTest : public Engine::EngineTest {
protected:
    // An object made by a template, with the template's name to tell the kinds apart. The pointer
    // does not own the object.
    struct Built {
        std::string templateName;
        Engine::GameObject* root;
    };

    SkeletonEmitterTest() {
        Tags::DeclareAll();
        Engine::GameObject::Create("Effects")->AddComponent<AI::SmartPooler>();
        enemies = Engine::GameObject::Create("Humans")->AddComponent<AI::EnemyPooler>();
        mapping = std::make_shared<SkeletonMappingScriptableObject>();
        mapping->skeletonPrefab = SkeletonTemplate("Skeleton");
        mapping->burnedSkeletonPrefab = SkeletonTemplate("Burned");
        mapping->greenSkeletonPrefab = SkeletonTemplate("Green");
        mapping->electrifiedSkeletonPrefab = SkeletonTemplate("Electrified");
        mapping->skeletonFirePrefab = FireTemplate("Fire");
        mapping->greenSkeletonFirePrefab = FireTemplate("GreenFire");
    }

    std::shared_ptr<Engine::Template> SkeletonTemplate(const std::string& name) {
        // The builder captures the fixture to reach its list, so the template must not be
        // instantiated after the fixture is gone. The name is captured by value because the
        // parameter ends with this call.
        return std::make_shared<Engine::Template>(name, [this, name](Engine::GameObject& root) {
            auto* fireParent = Engine::GameObject::Create("FireParent", &root.Transform());
            // Raised one metre above the root, so hanging at the fire parent and hanging at the
            // skeleton's root are different places.
            fireParent->Transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
            root.AddComponent<Skeleton>()->SetFireParent(&fireParent->Transform());
            skeletons.push_back({name, &root});
        });
    }

    std::shared_ptr<Engine::Template> FireTemplate(const std::string& name) {
        return std::make_shared<Engine::Template>(name, [this, name](Engine::GameObject& root) {
            fires.push_back({name, &root});
        });
    }

    // Made in a civil pool that owns it and taken out of it, as the city's pedestrians are.
    void MakeHuman() {
        Engine::GameObject* pool = Engine::GameObject::Create("CivilPool");
        human = Engine::GameObject::Create("Civil", &pool->Transform());
        // Kept inactive until the emitter has its mapping, so no component starts half set up.
        human->SetActive(false);
        human->Transform().SetPosition({3.0f, 0.0f, -2.0f});
        health = human->AddComponent<Health>();
        fireManager = human->AddComponent<HumanFireManager>();
        human->AddComponent<AI::Resetor>();
        emitter = human->AddComponent<SkeletonEmitter>();
        emitter->SetMapping(mapping);
        human->SetActive(true);
        // The pooler is added once the civilian is already a child of the pool. Each call makes a
        // new pool with one civilian in it and hands it over before Pop takes him out.
        enemies->SetCivilPooler(pool->AddComponent<AI::HumanPooler>());
        enemies->Pop(AI::EnemyType::Civil);
        Step();
    }

    // The skeleton left 1 s after the fire was lit on the body, checked against the expected kinds.
    void ExpectSkeleton(const std::string& skeletonName, const std::string& fireName) {
        // Callers have already run one frame since the fire started. 0.9 s stays short of the
        // one-second delay, so there is a fire but no skeleton yet; the 0.2 s further down brings
        // it to about 1.1 s.
        StepSeconds(0.9f);
        EXPECT_TRUE(skeletons.empty());
        EXPECT_TRUE(human->ActiveInHierarchy());
        // An ASSERT here leaves this helper only, not the calling test. It guards the indexing of
        // the list on the next line.
        ASSERT_EQ(fires.size(), 1u);
        EXPECT_EQ(fires[0].templateName, fireName);
        StepSeconds(0.2f);
        ASSERT_EQ(skeletons.size(), 1u);
        const Built& skeleton = skeletons[0];
        EXPECT_EQ(skeleton.templateName, skeletonName);
        EXPECT_EQ(skeleton.root->Transform().Position(), glm::vec3(3.0f, 0.0f, -2.0f));
        Engine::Transform* fireParent = skeleton.root->GetComponent<Skeleton>()->FireParent();
        // The fire is not lit anew: the one recorded while the body burned now hangs under the
        // skeleton's fire parent with no offset.
        EXPECT_EQ(fires[0].root->Transform().Parent(), fireParent);
        EXPECT_EQ(fires[0].root->Transform().LocalPosition(), glm::vec3(0.0f));
        EXPECT_FALSE(human->ActiveInHierarchy());
    }

    std::shared_ptr<SkeletonMappingScriptableObject> mapping;
    // Filled by the template builders in the order of creation. A test that makes several bodies
    // has to clear both lists in between, as ExpectSkeleton expects exactly one entry in each.
    std::vector<Built> skeletons;
    std::vector<Built> fires;
    AI::EnemyPooler* enemies = nullptr;
    Engine::GameObject* human = nullptr;
    Health* health = nullptr;
    HumanFireManager* fireManager = nullptr;
    SkeletonEmitter* emitter = nullptr;
};

TEST_F(SkeletonEmitterTest, DeathLeavesTheSkeletonOfItsKind) {
    struct Case {
        const char* name;
        int deathType;
        int burning;  // -1 not burning, 0 fire, 1 acid
        const char* skeleton;
        const char* fire;
    };
    // In the first four rows the death type picks both skeleton and fire. In the last two a punch,
    // which by itself leaves the body alone, gives the plain skeleton because the body burns, and
    // the kind of burning picks the fire.
    const Case cases[] = {
        {"laser", DamageTypes::Laser, -1, "Skeleton", "Fire"},
        {"burn", DamageTypes::Burn, -1, "Burned", "Fire"},
        {"acid", DamageTypes::Acid, -1, "Green", "GreenFire"},
        {"electricity", DamageTypes::Electricity, -1, "Electrified", "Fire"},
        {"punch while burning", DamageTypes::Punch, 0, "Skeleton", "Fire"},
        {"punch while burning by acid", DamageTypes::Punch, 1, "Skeleton", "GreenFire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skeletons.clear();
        fires.clear();
        MakeHuman();
        // Lit before the kill, so that the body is already burning when it dies. The rows with -1
        // start no fire here and get theirs from the death type.
        if (c.burning >= 0) fireManager->StartFire(nullptr, c.burning == 1);
        health->Kill(c.deathType);
        Step();
        ExpectSkeleton(c.skeleton, c.fire);
    }
}

TEST_F(SkeletonEmitterTest, AcidBurnKillsIntoTheGreenSkeleton) {
    MakeHuman();
    fireManager->StartFire(nullptr, true);
    // Leaves exactly one point of health: of 100 points, 99 would go. The shot must not be the
    // killing blow, because the burning acid has to take the last point and set the death type.
    health->ApplyDamage(health->GetCurrentHealthNumeric() - 1.0f, DamageTypes::Shot, nullptr);
    Step();
    ASSERT_TRUE(health->Dead());
    EXPECT_EQ(health->DeathDamageType(), DamageTypes::Acid);
    ExpectSkeleton("Green", "GreenFire");
}

TEST_F(SkeletonEmitterTest, BodyLitAfterDeathBecomesSkeletonASecondLater) {
    MakeHuman();
    health->Kill(DamageTypes::Shot);
    // Twice the delay passes without a skeleton, which shows that the second is counted from the
    // fire and not from the death.
    StepSeconds(2.0f);
    EXPECT_TRUE(fires.empty());
    EXPECT_TRUE(human->ActiveInHierarchy());
    fireManager->StartFire(nullptr, false);
    Step();
    ExpectSkeleton("Skeleton", "Fire");
}

TEST_F(SkeletonEmitterTest, OtherDeathOrLifeLeavesTheBody) {
    MakeHuman();
    StepSeconds(0.5f);
    // The emitter is off while the human lives and goes on within the Kill call, before another
    // frame runs.
    EXPECT_FALSE(emitter->Enabled());
    health->Kill(DamageTypes::Punch);
    EXPECT_TRUE(emitter->Enabled());
    // Three times the delay, so a skeleton that was merely late would show up.
    StepSeconds(3.0f);
    EXPECT_TRUE(skeletons.empty());
    EXPECT_TRUE(fires.empty());
    EXPECT_TRUE(human->ActiveInHierarchy());
}

// Hips with a rigid body and a head under them, bound by an animator on the root.
Engine::Rigidbody* AddRig(Engine::GameObject& root) {
    // Built on the first call and shared by all rigs. The bone paths start at the root, so they
    // must match the names and nesting of the objects created below, and the offsets repeat their
    // local positions.
    static const auto avatar = [] {
        auto rig = std::make_shared<Engine::Avatar>();
        rig->SetBone(Engine::HumanBodyBones::Hips, {"Hips", {0.0f, 1.0f, 0.0f}});
        rig->SetBone(Engine::HumanBodyBones::Head, {"Hips/Head", {0.0f, 0.6f, 0.0f}});
        return rig;
    }();
    auto* hips = Engine::GameObject::Create("Hips", &root.Transform());
    hips->Transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    Engine::GameObject::Create("Head", &hips->Transform())->Transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    auto* body = hips->AddComponent<Engine::Rigidbody>();
    // Without gravity the hips move only by the speed a test gives them.
    body->SetUseGravity(false);
    root.AddComponent<Engine::Animator>()->SetAvatar(avatar);
    return body;
}

TEST_F(SkeletonEmitterTest, SkeletonTakesThePoseAndSpeedOfTheBody) {
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Each item pairs a bone with a rotation. The one for the hips is applied after the body's own
    // rotation, as the lying * turn check at the end shows.
    mapping->items = {{Engine::HumanBodyBones::Hips, turn}, {Engine::HumanBodyBones::Head, {}}};
    // Replaces the burned prefab before the mapping is used, so the Burn death below brings up
    // this rig.
    mapping->burnedSkeletonPrefab = std::make_shared<Engine::Template>("Rigged", [this](Engine::GameObject& root) {
        AddRig(root);
        skeletons.push_back({"Rigged", &root});
    });
    human = Engine::GameObject::Create("Civil");
    human->SetActive(false);
    human->Transform().SetPosition({3.0f, 0.0f, -2.0f});
    Engine::Rigidbody* hips = AddRig(*human);
    health = human->AddComponent<Health>();
    human->AddComponent<AI::Resetor>();
    human->AddComponent<SkeletonEmitter>()->SetMapping(mapping);
    human->SetActive(true);
    Step();

    // Moves the hips away from the rest pose, from (3, 1, -2) to (3.5, 0.4, -2), and tips them
    // over. A skeleton left in its default pose would fail the comparison.
    hips->Transform().SetPosition({3.5f, 0.4f, -2.0f});
    const glm::quat lying = glm::angleAxis(glm::radians(80.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    hips->Transform().SetRotation(lying);
    hips->SetVelocity({0.0f, 0.0f, 0.3f});
    health->Kill(DamageTypes::Burn);
    StepSeconds(1.1f);

    ASSERT_EQ(skeletons.size(), 1u);
    auto* rig = skeletons[0].root->GetComponent<Engine::Animator>();
    Engine::Transform* skeletonHips = rig->GetBoneTransform(Engine::HumanBodyBones::Hips);
    // The body was parked as the skeleton took its place; the skeleton has drifted a few frames since.
    auto* bodyRig = human->GetComponent<Engine::Animator>();
    // The skeleton keeps moving at 0.3 m/s for about 0.1 s after the swap, which is 0.03 m and
    // inside the tolerance of 0.05.
    for (auto bone : {Engine::HumanBodyBones::Hips, Engine::HumanBodyBones::Head}) {
        EXPECT_NEAR(glm::distance(rig->GetBoneTransform(bone)->Position(), bodyRig->GetBoneTransform(bone)->Position()),
                    0.0f, 0.05f);
    }
    // The body drifted for about a second before it was parked: -2 + 0.3 * 1 = -1.7, which is
    // beyond -1.8.
    EXPECT_GT(bodyRig->GetBoneTransform(Engine::HumanBodyBones::Hips)->Position().z, -1.8f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(skeletonHips->Rotation(), lying * turn)), 1.0f, 1e-3f);
    EXPECT_NEAR(skeletonHips->GameObject().GetComponent<Engine::Rigidbody>()->Velocity().z, 0.3f, 0.01f);
}

}  // namespace
}  // namespace App::Combat
