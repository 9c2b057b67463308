/*
 * Checks how rays, contact payloads, missiles, bullets and the launcher find what they hit, hurt
 * it and leave the scene, and when a destroyer explodes. The fixture supplies a pool, an impact
 * scheme and a shooter. Its target builder hooks each root target's damage event to one shared hit
 * list, and effects are recognised by the name of their clone. Tests place targets, fire by direct
 * call or by stepping the world, then read the hit list, the visible effects and handles that turn
 * false once a projectile is destroyed.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/SmartPooler.h"
#include "combat/guns/Damage.h"
#include "combat/guns/Destroyer.h"
#include "combat/guns/MoverBullet.h"
#include "combat/guns/MoverMissile.h"
#include "combat/guns/RayShoot.h"
#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/LineRenderer.h"
#include "platform/testing/EngineTest.h"
#include "player/IExplosion.h"

namespace App::Combat {
namespace {

constexpr std::string_view Untagged = "Untagged";

class ProjectileTest : public Engine::EngineTest {
protected:
    // Member initialisers run before this body, so the scheme and the shooter already exist here.
    // Tags are declared before any target is given one.
    ProjectileTest() {
        Tags::DeclareAll();
        Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
        pooler = Engine::GameObject::Create("Pool")->AddComponent<AI::SmartPooler>();
        scheme->concreteImpactPrefab = Effect("Concrete");
        scheme->metalImpactPrefab = Effect("Metal");
        scheme->bloodImpactPrefab = Effect("Blood");
        // Gives the initializer and the pool a frame of their own before a test relies on them.
        Step();
    }

    // The build function is empty because an effect is only ever recognised by its name; Count
    // looks for that name with "(Clone)" appended.
    static std::shared_ptr<Engine::Template> Effect(const std::string& name) {
        return std::make_shared<Engine::Template>(name, [](Engine::GameObject&) {});
    }

    // A box at the point, tagged, with hit points; the hits it takes are counted.
    Health* Target(const std::string& name, const glm::vec3& at, std::string_view tag, Engine::GameObject* parent = nullptr) {
        auto* object = Engine::GameObject::Create(name, parent ? &parent->Transform() : nullptr);
        object->SetTag(tag);
        object->Transform().SetPosition(at);
        // A unit cube reaches half a unit from its centre, so a target at z = 10 is first met at z
        // = 9.5.
        object->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(1.0f));
        // A child is only an extra collider: it gets no Health and the caller gets null. Damage to
        // it can therefore show up only under the name of its parent.
        if (parent) return nullptr;
        auto* health = object->AddComponent<Health>();
        // The name is captured by copy because the handler outlives the parameter; this is
        // captured so that all targets write to the same list.
        health->OnDamage.Add([this, name](float damage, int type, Engine::GameObject* aggressor) {
            hits.push_back({name, damage, type, aggressor});
        });
        return health;
    }

    // The ray is fired by the caller through ForceUpdate. The owner set here is what a recorded
    // hit must name as its aggressor.
    RayShoot* Bullet(bool emitImpactParticles, const std::string& name = "Bullet") {
        auto* bullet = Engine::GameObject::Create(name)->AddComponent<RayShoot>();
        bullet->SetSmartPooler(pooler);
        bullet->SetImpactScheme(scheme);
        bullet->SetEmitImpactParticles(emitImpactParticles);
        bullet->SetOwner(shooter);
        return bullet;
    }

    // Whether a pooled instance of the effect is out in the scene.
    static int Count(const std::string& effect) {
        // An instance may still exist while switched off, so finding it is not enough; it must
        // also be active. Several clones of one effect still give 1.
        auto* found = Engine::FindObject(effect + "(Clone)");
        return found && found->ActiveInHierarchy() ? 1 : 0;
    }

    struct Hit {
        std::string name;
        float damage;
        int type;
        Engine::GameObject* aggressor;
    };
    AI::SmartPooler* pooler = nullptr;
    std::shared_ptr<ProjectileImpactScheme> scheme = std::make_shared<ProjectileImpactScheme>();
    Engine::GameObject* shooter = Engine::GameObject::Create("Shooter");
    std::vector<Hit> hits;
};

TEST_F(ProjectileTest, RayHitShowsTheEffectOfWhatItHitAndHurtsIt) {
    struct Case {
        std::string_view tag;
        bool emit;
        const char* effect;
    };
    // A null effect means none of the three may appear. Enemy and Dog bleed even with particles
    // off, while Metal and Concrete show only with them on.
    const Case cases[] = {
        {Tags::Enemy, true, "Blood"},     {Tags::Enemy, false, "Blood"},
        {Tags::Dog, false, "Blood"},      {Tags::Vehicle, true, "Metal"},
        {Tags::Lamp, true, "Metal"},      {Tags::Vehicle, false, nullptr},
        {Untagged, true, "Concrete"}, {Untagged, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.emit ? " with particles" : " without"));
        // All cases share one fixture, so hits of the previous case would otherwise be counted
        // again.
        hits.clear();
        auto* target = Target("Target", glm::vec3(0, 0, 10), c.tag);
        auto* bullet = Bullet(c.emit);
        bullet->ForceUpdate();
        EXPECT_NEAR(bullet->AimPoint().z, 9.5f, 1e-3f);
        // The null test comes first because a std::string must not be built from a null pointer.
        // The resulting bool is compared with the 0 or 1 from Count.
        for (const char* effect : {"Blood", "Metal", "Concrete"}) EXPECT_EQ(Count(effect), c.effect && std::string(c.effect) == effect);
        // The Untagged target has Health and a handler too, so an empty list means that no damage
        // was dealt, not that nobody was listening.
        ASSERT_EQ(hits.size(), c.tag == Untagged ? 0u : 1u) << "only classified entities are hurt";
        if (!hits.empty()) {
            EXPECT_EQ(hits[0].damage, 20.0f);
            EXPECT_EQ(hits[0].type, DamageTypes::Shot);
            EXPECT_EQ(hits[0].aggressor, shooter);
        }
        // The target is still in the line of fire, so a second ray would add a second hit.
        bullet->ForceUpdate();
        EXPECT_LE(hits.size(), 1u) << "one ray per activation";
        // Target, bullet and placed effects all go, and a step follows, so that the next case
        // finds neither an old box in the way nor an old clone to count.
        world.Destroy(&target->GameObject());
        world.Destroy(&bullet->GameObject());
        for (const char* effect : {"Blood", "Metal", "Concrete"})
            if (auto* placed = Engine::FindObject(std::string(effect) + "(Clone)")) world.Destroy(placed);
        Step();
    }
}

TEST_F(ProjectileTest, MissEndsAtFullRangeAndTheTrailReachesIt) {
    auto* bullet = Bullet(true);
    // Whether a projectile is gone is asked of a handle: the raw pointer dangles once it is destroyed.
    const Engine::Ref<RayShoot> bulletHandle(bullet);
    // With the impact scheme set to null below, this explosion is the one effect the ray has, and
    // it must show even though nothing is hit.
    bullet->SetExplosion(Effect("Puff"));
    auto* trail = bullet->GameObject().AddComponent<Engine::LineRenderer>();
    bullet->SetTrail(trail);
    bullet->SetImpactScheme(nullptr);
    bullet->Transform().SetPosition(glm::vec3(1, 2, 3));
    bullet->ForceUpdate();
    // The start at z = 3 plus a range of 10000 gives 10003; x and y stay at 1 and 2, as the end of
    // the trail confirms.
    EXPECT_FLOAT_EQ(bullet->AimPoint().z, 10003.0f);
    EXPECT_EQ(trail->GetPosition(0), glm::vec3(1, 2, 3));
    EXPECT_EQ(trail->GetPosition(1), glm::vec3(1, 2, 10003));
    EXPECT_EQ(Count("Puff"), 1);

    StepSeconds(1.1f);
    EXPECT_FALSE(static_cast<bool>(bulletHandle)) << "an unpooled ray is destroyed after its life time";
}

TEST_F(ProjectileTest, UntriggeredPayloadActivatesOnItsFirstFrame) {
    auto* shell = Engine::GameObject::Create("Shell")->AddComponent<Damage>();
    const Engine::Ref<Damage> shellHandle(shell);
    // With this off, the payload needs no contact: one step is enough to show the flash and remove
    // the shell.
    shell->SetHitedActive(false);
    shell->SetEffect(Effect("Flash"));
    shell->SetSmartPooler(pooler);
    Step();
    EXPECT_EQ(Count("Flash"), 1);
    EXPECT_FALSE(static_cast<bool>(shellHandle));
}

TEST_F(ProjectileTest, ExplosionHurtsEachEntityOnceWithFullDamage) {
    auto* car = Target("Car", glm::vec3(0, 0, 15), Tags::Vehicle);
    // Five child colliders at x = -2 to 2 sit above the car's own box. The blast may reach six
    // colliders here, but they all belong to one entity.
    for (int i = 0; i < 5; ++i)
        Target("Seat", glm::vec3(static_cast<float>(i) - 2.0f, 1, 15), Tags::VehicleCollider, &car->GameObject());
    Target("Walker", glm::vec3(3, 0, 0), Tags::Enemy);
    Target("Friend", glm::vec3(-3, 0, 0), Tags::Player);
    // The expected names put the edge of the blast somewhere beyond the car at 15 and short of
    // this target at 40.
    Target("FarAway", glm::vec3(0, 0, 40), Tags::Enemy);

    auto* rocket = Engine::GameObject::Create("Rocket")->AddComponent<Damage>();
    const Engine::Ref<Damage> rocketHandle(rocket);
    rocket->SetOwner(shooter);
    rocket->SetExplosive(true);
    rocket->SetDamage(50);
    rocket->SetIgnoreTag({std::string(Tags::Player)});
    rocket->SetSmartPooler(pooler);
    // Damage is dealt inside this call, so the hits are read without a step; the rocket's own
    // removal is checked only after one.
    rocket->Active(nullptr);

    std::vector<std::string> names;
    for (const Hit& hit : hits) {
        names.push_back(hit.name);
        EXPECT_EQ(hit.damage, 50.0f);
        EXPECT_EQ(hit.aggressor, shooter);
    }
    // Sorting makes the order in which colliders were found irrelevant. Comparing whole lists also
    // catches duplicates: a car hurt twice would give three names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Car", "Walker"}));
    Step();
    EXPECT_FALSE(static_cast<bool>(rocketHandle));
}

TEST_F(ProjectileTest, MissileBurstsHalfASecondBeforeItsLifeEnds) {
    auto* missile = Engine::GameObject::Create("Missile");
    const Engine::Ref<Engine::GameObject> missileHandle(missile);
    missile->AddComponent<MoverMissile>()->SetLifeTime(5.0f);
    auto* payload = missile->AddComponent<Damage>();
    payload->SetEffect(Effect("Boom"));
    payload->SetSmartPooler(pooler);
    // A life of 5 s puts the burst at 4.5 s. At 4.4 s the missile is still there, and 0.15 s
    // later, at 4.55 s, it is gone and its payload's effect is out.
    StepSeconds(4.4f);
    EXPECT_TRUE(static_cast<bool>(missileHandle));
    EXPECT_EQ(Count("Boom"), 0);
    StepSeconds(0.15f);
    EXPECT_FALSE(static_cast<bool>(missileHandle));
    EXPECT_EQ(Count("Boom"), 1);
}

TEST_F(ProjectileTest, SeekingMissileTurnsTowardTheNearestTargetInItsCone) {
    auto* missile = Engine::GameObject::Create("Missile")->AddComponent<MoverMissile>();
    missile->SetSeeker(true);
    missile->SetDurationLock(2);
    // Behind is closest at 10 units but lies outside the cone. Far is almost dead ahead but 60
    // units away. Near is about 22 units away and 27 degrees off, so distance decides among
    // targets inside the cone, not angle.
    Target("Behind", glm::vec3(0, 0, -10), Tags::Enemy);
    Target("Far", glm::vec3(5, 0, 60), Tags::Enemy);
    auto* near = Target("Near", glm::vec3(10, 0, 20), Tags::Enemy);
    Step(2);
    EXPECT_EQ(missile->Target(), nullptr) << "it flies straight for its lock delay";
    Step(2);
    EXPECT_EQ(missile->Target(), &near->GameObject());
    EXPECT_TRUE(missile->Locked());
    Step(10);
    // The missile starts out facing +z, so a positive x in its forward vector means it has begun
    // to turn toward Near.
    EXPECT_GT(missile->Transform().Forward().x, 0.05f);
}

TEST_F(ProjectileTest, TriggerContactHurtsOnlyStreetVehiclesOncePerStep) {
    auto* walker = Target("Walker", glm::vec3(0, 0, 5), Tags::Enemy);
    auto* bicycle = Target("Bicycle", glm::vec3(0, 0, 8), Tags::Bicycle);
    Target("Frame", glm::vec3(0, 0, 8), Tags::BicycleCollider, &bicycle->GameObject());
    Target("Wheel", glm::vec3(0, 0, 9), Tags::BicycleCollider, &bicycle->GameObject());
    auto* bolt = Engine::GameObject::Create("Bolt")->AddComponent<Damage>();
    bolt->SetSmartPooler(pooler);
    bolt->SetImpactScheme(scheme);

    // Contacts are passed in by hand, with no step between them, which puts the two bicycle parts
    // below in the same step.
    bolt->OnTriggerEnter(*walker->GetComponent<Engine::Collider>());
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(Count("Metal"), 0);
    // The search also returns the bicycle's own box; the tag check leaves just Frame and Wheel,
    // neither of which has Health.
    for (auto* part : bicycle->GetComponentsInChildren<Engine::BoxCollider>())
        if (part->GameObject().Tag() == Tags::BicycleCollider) bolt->OnTriggerEnter(*part);
    ASSERT_EQ(hits.size(), 1u) << "two colliders of one bicycle in one step are one hit";
    EXPECT_EQ(hits[0].name, "Bicycle");
    EXPECT_EQ(Count("Metal"), 1);
}

TEST_F(ProjectileTest, LauncherRaysFollowTheLaunchPointWhateverTheSpread) {
    // A second, wide box is added to the wall so that a deflected ray would still land on it and
    // show its offset: 10 degrees off would be about 5 units at this distance.
    Target("Wall", glm::vec3(0, 0, 30), Untagged)->GameObject().AddComponent<Engine::BoxCollider>()->SetSize(
        glm::vec3(50, 50, 1));
    auto ray = std::make_shared<Engine::Template>("Pellet", [](Engine::GameObject& root) { root.AddComponent<RayShoot>(); });
    auto* launcher = Engine::GameObject::Create("Shotgun")->AddComponent<WeaponLauncher>();
    launcher->SetMissile(ray);
    launcher->SetNumBullet(6);
    launcher->SetSpread(40.0f);
    StepSeconds(0.3f);
    launcher->Shoot();
    auto pellets = Engine::FindObjectsOfType<RayShoot>();
    ASSERT_EQ(pellets.size(), 6u);
    for (auto* pellet : pellets) {
        EXPECT_NEAR(pellet->AimPoint().x, 0.0f, 1e-3f);
        EXPECT_NEAR(pellet->AimPoint().y, 0.0f, 1e-3f);
        // The wall is one unit thick around z = 30, so its near face is at 29.5.
        EXPECT_LT(pellet->AimPoint().z, 30.0f);
    }
}

TEST_F(ProjectileTest, ContactHurtsWhatItHitsUnlessIgnoredOrOfItsOwnKind) {
    struct Case {
        std::string_view tag;
        bool hurts;
    };
    // The player is on the ignore list set below. The grenade is never given a tag, which makes
    // Untagged its own kind.
    for (const Case& c : {Case{Tags::Enemy, true}, Case{Tags::Player, false}, Case{Untagged, false}}) {
        SCOPED_TRACE(std::string(c.tag));
        hits.clear();
        auto* target = Target("Target", glm::vec3(0, 0, 5), c.tag);
        auto* body = target->GameObject().AddComponent<Engine::Rigidbody>();
        auto* grenade = Engine::GameObject::Create("Grenade")->AddComponent<Damage>();
        const Engine::Ref<Damage> grenadeHandle(grenade);
        grenade->SetSmartPooler(pooler);
        grenade->SetImpactScheme(scheme);
        grenade->SetIgnoreTag({std::string(Tags::Player)});
        // Filled in by hand so that the contact handler runs without the physics; every pointer
        // refers to the same target.
        Engine::Collision contact;
        contact.collider = target->GetComponent<Engine::Collider>();
        contact.gameObject = &target->GameObject();
        contact.transform = &target->Transform();
        contact.rigidbody = body;
        grenade->OnCollisionEnter(contact);
        EXPECT_EQ(hits.size(), c.hurts ? 1u : 0u);
        EXPECT_EQ(Count("Blood"), c.hurts ? 1 : 0);
        Step();
        EXPECT_EQ(static_cast<bool>(grenadeHandle), !c.hurts) << "a refused contact leaves the projectile flying";
        world.Destroy(&target->GameObject());
        // After a hit the grenade is already destroyed and its raw pointer dangles, so the handle
        // is asked first.
        if (static_cast<bool>(grenadeHandle)) world.Destroy(&grenade->GameObject());
        if (auto* placed = Engine::FindObject("Blood(Clone)")) world.Destroy(placed);
        Step();
    }
}

TEST_F(ProjectileTest, BulletFliesAlongItsForwardSpeedingUpToItsMaximum) {
    auto* shot = Engine::GameObject::Create("Shot");
    const Engine::Ref<Engine::GameObject> shotHandle(shot);
    // Without gravity, the mover alone decides the path and the speed.
    shot->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
    auto* mover = shot->AddComponent<MoverBullet>();
    mover->SetLifetime(1);
    mover->SetSpeed(10.0f);
    mover->SetSpeedMax(12.0f);
    mover->SetSpeedMult(5.0f);
    shot->Transform().SetForward(glm::vec3(1, 0, 0));
    StepSeconds(0.2f);
    // 10 + 5 * 0.2 = 11. After 0.8 s the same sum would give 14, so the later check sees the cap
    // of 12.
    EXPECT_NEAR(mover->Speed(), 11.0f, 0.11f);
    EXPECT_GT(shot->Transform().Position().x, 1.5f);
    StepSeconds(0.6f);
    EXPECT_NEAR(mover->Speed(), 12.0f, 0.11f);
    // Brings the total to 1.1 s, past the lifetime of 1 s.
    StepSeconds(0.3f);
    EXPECT_FALSE(static_cast<bool>(shotHandle));
}

// Stands in for a real explosion on the barrel and counts the calls, so that repeated ones are
// visible.
class CountingExplosion : public Engine::Behaviour, public Player::IExplosion {
public:
    void Explode() override { ++explosions; }
    int explosions = 0;
};

TEST_F(ProjectileTest, DestroyerExplodesWhileHealthIsExactlyNothing) {
    auto* barrel = Target("Barrel", glm::vec3(0), Tags::Enemy);
    auto* blast = barrel->GameObject().AddComponent<CountingExplosion>();
    barrel->GameObject().AddComponent<Destroyer>();
    Step(3);
    EXPECT_EQ(blast->explosions, 0);
    barrel->ResetHealth(0.0f);
    Step(3);
    // Three steps at zero health give three calls: the explosion is repeated each frame, not fired
    // once.
    EXPECT_EQ(blast->explosions, 3);
}

}  // namespace
}  // namespace App::Combat
