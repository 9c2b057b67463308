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
#include "foundation/DamageTypes.h"
#include "foundation/Health.h"
#include "foundation/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

class SkeletonEmitterTest : public Engine::EngineTest {
protected:
    struct Built {
        std::string templateName;
        Engine::GameObject* root;
    };

    SkeletonEmitterTest() {
        Tags::DeclareAll();
        Engine::GameObject::Create("Effects")->AddComponent<AI::SmartPooler>();
        auto* pools = Engine::GameObject::Create("Humans");
        pools->AddComponent<AI::EnemyPooler>()->SetCivilPooler(pools->AddComponent<AI::HumanPooler>());
        mapping = std::make_shared<SkeletonMappingScriptableObject>();
        mapping->skeletonPrefab = SkeletonTemplate("Skeleton");
        mapping->burnedSkeletonPrefab = SkeletonTemplate("Burned");
        mapping->greenSkeletonPrefab = SkeletonTemplate("Green");
        mapping->electrifiedSkeletonPrefab = SkeletonTemplate("Electrified");
        mapping->skeletonFirePrefab = FireTemplate("Fire");
        mapping->greenSkeletonFirePrefab = FireTemplate("GreenFire");
    }

    std::shared_ptr<Engine::Template> SkeletonTemplate(const std::string& name) {
        return std::make_shared<Engine::Template>(name, [this, name](Engine::GameObject& root) {
            auto* fireParent = Engine::GameObject::Create("FireParent", &root.Transform());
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

    void MakeHuman() {
        human = Engine::GameObject::Create("Civil");
        human->SetActive(false);
        human->Transform().SetPosition({3.0f, 0.0f, -2.0f});
        health = human->AddComponent<Health>();
        fireManager = human->AddComponent<HumanFireManager>();
        human->AddComponent<AI::Resetor>();
        emitter = human->AddComponent<SkeletonEmitter>();
        emitter->SetMapping(mapping);
        human->SetActive(true);
        Step();
    }

    // The skeleton left 1 s after the fire was lit on the body, checked against the expected kinds.
    void ExpectSkeleton(const std::string& skeletonName, const std::string& fireName) {
        StepSeconds(0.9f);
        EXPECT_TRUE(skeletons.empty());
        EXPECT_TRUE(human->ActiveInHierarchy());
        ASSERT_EQ(fires.size(), 1u);
        EXPECT_EQ(fires[0].templateName, fireName);
        StepSeconds(0.2f);
        ASSERT_EQ(skeletons.size(), 1u);
        const Built& skeleton = skeletons[0];
        EXPECT_EQ(skeleton.templateName, skeletonName);
        EXPECT_EQ(skeleton.root->Transform().Position(), glm::vec3(3.0f, 0.0f, -2.0f));
        Engine::Transform* fireParent = skeleton.root->GetComponent<Skeleton>()->FireParent();
        EXPECT_EQ(fires[0].root->Transform().Parent(), fireParent);
        EXPECT_EQ(fires[0].root->Transform().LocalPosition(), glm::vec3(0.0f));
        EXPECT_FALSE(human->ActiveInHierarchy());
    }

    std::shared_ptr<SkeletonMappingScriptableObject> mapping;
    std::vector<Built> skeletons;
    std::vector<Built> fires;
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
        if (c.burning >= 0) fireManager->StartFire(nullptr, c.burning == 1);
        health->Kill(c.deathType);
        Step();
        ExpectSkeleton(c.skeleton, c.fire);
    }
}

TEST_F(SkeletonEmitterTest, AcidBurnKillsIntoTheGreenSkeleton) {
    MakeHuman();
    fireManager->StartFire(nullptr, true);
    health->ApplyDamage(health->GetCurrentHealthNumeric() - 1.0f, DamageTypes::Shot, nullptr);
    Step();
    ASSERT_TRUE(health->Dead());
    EXPECT_EQ(health->DeathDamageType(), DamageTypes::Acid);
    ExpectSkeleton("Green", "GreenFire");
}

TEST_F(SkeletonEmitterTest, BodyLitAfterDeathBecomesSkeletonASecondLater) {
    MakeHuman();
    health->Kill(DamageTypes::Shot);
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
    EXPECT_FALSE(emitter->Enabled());
    health->Kill(DamageTypes::Punch);
    EXPECT_TRUE(emitter->Enabled());
    StepSeconds(3.0f);
    EXPECT_TRUE(skeletons.empty());
    EXPECT_TRUE(fires.empty());
    EXPECT_TRUE(human->ActiveInHierarchy());
}

}  // namespace
}  // namespace App::Combat
