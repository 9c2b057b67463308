/*
 * Places an aggressor on a circle around a victim and checks which reaction the resolver picks for
 * the hit's height, power and direction. ReactionFrom turns a yaw into a position, resolves one
 * hit and returns the reaction's id as text, so the tests are plain tables of angle against name.
 * The log matters as well: exact matches must leave it empty, while a fallback must write a
 * warning.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "combat/fight/FightMovementDefinitions.h"
#include "combat/fight/HitResolver.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

class HitResolverTest : public Engine::EngineTest {
protected:
    HitResolverTest() {
        auto* service = Engine::GameObject::Create("HitResolver");
        // The object stays inactive until the definitions are assigned, so the resolver is never
        // active without them.
        service->SetActive(false);
        resolver = service->AddComponent<HitResolver>();
        resolver->definitions = FightMovementDefinitions::Load();
        service->SetActive(true);
        victim = &Engine::GameObject::Create("Victim")->Transform();
        agressor = &Engine::GameObject::Create("Agressor")->Transform();
    }

    // The reaction for an aggressor standing at that yaw (degrees, positive to the victim's right).
    std::string ReactionFrom(float yaw, FightHitHeight height, FightHitPower power, float offset = 0.0f) {
        // Yaw 0 lies on +z and 90 on +x: at 90 the sine is 1 and the cosine 0, which puts the
        // aggressor at (2, 0, 0).
        const double radians = yaw * 3.14159265358979323846 / 180.0;
        agressor->SetPosition({static_cast<float>(std::sin(radians)) * 2.0f, 0.0f,
                               static_cast<float>(std::cos(radians)) * 2.0f});
        FightHitDefinition hit{10.0f, height, power, offset};
        auto* reaction = resolver->ResolveHit(hit, *agressor, *victim);
        // A missing reaction becomes the text "none", so it shows up as a failed comparison
        // instead of a null dereference.
        return reaction ? reaction->tid : "none";
    }

    HitResolver* resolver;
    Engine::Transform* victim;
    Engine::Transform* agressor;
};

TEST_F(HitResolverTest, SideComesFromTheYawTowardTheAggressor) {
    struct Case {
        float yaw;
        FightHitHeight height;
        FightHitPower power;
        const char* reaction;
    };
    using H = FightHitHeight;
    using P = FightHitPower;
    // The rows sit on the sector borders. Front runs up to but not including 45 degrees either
    // way: 44 and 316 are front, 45 is right, 315 is left. A high stagger knows only front and
    // back, so 89 and 271 are front and 90 is already back, while a mid stagger at 90 still has a
    // right side.
    const Case cases[] = {
        {0.0f, H::High, P::Weak, "HitHighFrontWeak"},       {44.0f, H::Mid, P::Weak, "HitMidFrontWeak"},
        {45.0f, H::Mid, P::Weak, "HitMidRightWeak"},        {180.0f, H::Mid, P::Medium, "HitMidBackMedium"},
        {315.0f, H::High, P::Weak, "HitHighLeftWeak"},      {316.0f, H::High, P::Weak, "HitHighFrontWeak"},
        {90.0f, H::High, P::Stagger, "HitHighBackStagger"}, {89.0f, H::High, P::Stagger, "HitHighFrontStagger"},
        {271.0f, H::High, P::Stagger, "HitHighFrontStagger"}, {90.0f, H::Mid, P::Stagger, "HitMidRightStagger"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReactionFrom(c.yaw, c.height, c.power), c.reaction) << "yaw " << c.yaw;
    EXPECT_EQ(ReactionFrom(0.0f, H::Mid, P::Weak, 90.0f), "HitMidRightWeak") << "the hit's own offset turns it";
    for (const auto& entry : logs.Entries()) ADD_FAILURE() << entry.message;
}

TEST_F(HitResolverTest, HighMediumHitFallsBackToTheNearestReactionWithAWarning) {
    EXPECT_EQ(ReactionFrom(0.0f, FightHitHeight::High, FightHitPower::Medium), "HitHighFrontWeak");
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "No hit reaction for a High Medium hit; using 'HitHighFrontWeak'."));
    EXPECT_NE(resolver->ResolveCustomMovementDefinition("GrabThrowVictim"), nullptr);
}

}  // namespace
}  // namespace App::Combat
