/*
 * Tests the lookup that tells, from tags, which game entity a collider, a contact or an object
 * stands for. A kind holds a root tag, optional child tags and whether a collider on the root
 * itself counts; a mask is an ordered list of kinds tried from the front. Collider queries can
 * climb from a part with a child tag to the root above it, while contact and object queries
 * compare the root tag alone. A used set shared between queries lets an entity be returned once
 * until the set is cleared. The last tests pin down the tables, tag spellings and enum names that
 * the rest relies on.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/GameTitle.h"
#include "foundation/classification/GunType.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "platform/core/Tags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"

namespace {

class WhoIsTest : public Engine::EngineTest {
protected:
    WhoIsTest() {
        // The tags are declared before the initializer is added and before a test tags or queries
        // anything, because a query for a kind with an undeclared tag throws.
        App::Tags::DeclareAll();
        Engine::GameObject::Create("Classification")->AddComponent<App::WhoIsInitializer>();
    }

    // An object with a collider of its own, tagged, under an optional parent.
    Engine::BoxCollider* Part(const std::string& name, std::string_view tag, Engine::GameObject* parent = nullptr) {
        auto* object = Engine::GameObject::Create(name, parent ? &parent->Transform() : nullptr);
        object->SetTag(tag);
        return object->AddComponent<Engine::BoxCollider>();
    }
    Engine::GameObject* Object(Engine::Collider* collider) { return &collider->GameObject(); }

    // Fetched on each call and not kept in the fixture, because WhoIs::Initialize replaces the
    // kinds, after which an address taken earlier no longer names the current one. Results and
    // masks refer to kinds by address.
    const App::WhoIsEntities& E() { return App::WhoIs::Entities(); }
    const App::WhoIsMasks& M() { return App::WhoIs::Masks(); }
};

// One query of a collider against a kind or a mask and what it must find.
struct ColliderCase {
    const char* name;
    Engine::Collider* collider;
    const App::WhoIsItemDefinition* kind;  // one of kind and mask is set
    const App::WhoIsMask* mask;
    Engine::GameObject* root;  // null: empty result
    const App::WhoIsItemDefinition* found;
};

TEST_F(WhoIsTest, CollidersResolveByRootTagOrByChildTagUnderTheRoot) {
    using namespace App;
    auto* enemy = Part("Enemy", Tags::Enemy);
    auto* spine = Part("Spine", Tags::RagdollPart, Object(enemy));
    // The hand hangs from the spine and not from the enemy, so finding the enemy means passing
    // over a parent that has the child tag itself.
    auto* hand = Part("Hand", Tags::RagdollPart, Object(spine));
    auto* car = Part("Car", Tags::Vehicle);
    // The body has no tag of its own. The climb from the wheel must not stop at a parent that
    // matches nothing.
    auto* body = Engine::GameObject::Create("Body", &car->Transform());
    auto* wheel = Part("Wheel", Tags::VehicleCollider, body);
    auto* orphanDoor = Part("Orphan door", Tags::VehicleCollider);
    auto* bike = Part("Bike", Tags::Bicycle);
    auto* frame = Part("Frame", Tags::BicycleCollider, Object(bike));
    auto* player = Part("Player", Tags::Player);
    auto* lamp = Part("Lamp", Tags::Lamp);
    auto* looseBone = Part("Loose bone", Tags::RagdollPart);

    // One collider can stand for different entities depending on the query. The spine carries a
    // child tag of the ragdollable enemy, so that kind leads up to the enemy. The bullet mask
    // lists the plain enemy, which has no child tags, and later the ragdoll part, so there the
    // same spine resolves to itself.
    const ColliderCase cases[] = {
        {"bone under an enemy as a ragdollable human", spine, nullptr, &M().AllRagdollableHumans(), Object(enemy),
         &E().RagdollableEnemy()},
        {"bone under an enemy is no plain human", spine, nullptr, &M().AllHumans(), nullptr, nullptr},
        {"bone two levels down", hand, &E().RagdollableEnemy(), nullptr, Object(enemy), &E().RagdollableEnemy()},
        {"bone as a ragdoll part is itself", spine, &E().RagdollPart(), nullptr, Object(spine), &E().RagdollPart()},
        {"bullets take the bone as a ragdoll part", spine, nullptr, &M().BulletImpactResolving(), Object(spine),
         &E().RagdollPart()},
        {"enemy root collider as a ragdollable human", enemy, nullptr, &M().AllRagdollableHumans(), Object(enemy),
         &E().RagdollableEnemy()},
        {"collider on a bicycle root does not stand for it", bike, &E().Bicycle(), nullptr, nullptr, nullptr},
        {"bicycle frame among all vehicles", frame, nullptr, &M().AllVehicles(), Object(bike), &E().Bicycle()},
        {"wheel under an untagged part of the car", wheel, &E().Vehicle(), nullptr, Object(car), &E().Vehicle()},
        {"vehicle collider without a vehicle above", orphanDoor, &E().Vehicle(), nullptr, nullptr, nullptr},
        {"player root matches the first kind of the bullet mask", player, nullptr, &M().BulletImpactResolving(),
         Object(player), &E().Player()},
        {"lamp is no human", lamp, nullptr, &M().AllHumans(), nullptr, nullptr},
        {"lamp for bullets", lamp, nullptr, &M().BulletImpactResolving(), Object(lamp), &E().Lamp()},
        {"garage takes a car first", car, nullptr, &M().GarageInterior(), Object(car), &E().Vehicle()},
        {"garage takes the player second", player, nullptr, &M().GarageInterior(), Object(player), &E().Player()},
        {"a loose bone has no human above", looseBone, nullptr, &M().AllRagdollableHumans(), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets either the kind or the mask, and that choice picks the overload. Compare
        // is run separately on the same input to show that it agrees with Resolve.
        const WhoIsResult result = c.kind ? WhoIs::Resolve(*c.collider, *c.kind) : WhoIs::Resolve(*c.collider, *c.mask);
        const bool compared = c.kind ? WhoIs::Compare(*c.collider, *c.kind) : WhoIs::Compare(*c.collider, *c.mask);
        EXPECT_EQ(compared, c.root != nullptr);
        EXPECT_EQ(result.IsEmpty(), c.root == nullptr);
        EXPECT_EQ(result.GameObject(), c.root);
        EXPECT_EQ(result.Transform(), c.root ? &c.root->Transform() : nullptr);
        // Definitions are compared by address, so the result must point at the very kind held by
        // Entities and not at an equal copy.
        EXPECT_EQ(result.Definition(), c.found);
        // No used set is passed in these queries, so nothing can have been skipped, not even in
        // the rows that find nothing.
        EXPECT_FALSE(result.Skipped());
    }
}

TEST_F(WhoIsTest, KindsWithSeveralChildTagsAndWithoutAny) {
    using namespace App;
    auto* car = Part("Car", Tags::Vehicle);
    auto* door = Part("Door", Tags::VehicleCollider, Object(car));
    // The door carries the second of the two child tags, so matching any one of them is enough and
    // the order in the list does not decide.
    const WhoIsItemDefinition anyPart(std::string(Tags::Vehicle), std::vector<std::string>{"Lamp", "VehicleCollider"}, false);
    EXPECT_EQ(WhoIs::Resolve(*door, anyPart).GameObject(), Object(car));
    EXPECT_TRUE(WhoIs::Resolve(*car, anyPart).IsEmpty()) << "its root collider does not count";

    // The false passed here has no effect. Without child tags, the root collider is the only thing
    // that could match the kind, so ignoring it would leave a kind that no collider can match.
    const WhoIsItemDefinition plain(std::string(Tags::Lamp), "", false);
    EXPECT_FALSE(plain.HasChild());
    EXPECT_TRUE(plain.HasColliderOnRoot()) << "a kind without child tags always counts its root collider";

    // Creating a kind with an undeclared tag goes through. The error comes with the first query
    // that uses it.
    const WhoIsItemDefinition undeclared("Not a declared tag", "", true);
    EXPECT_THROW(WhoIs::Resolve(*car, undeclared), Engine::UndefinedTagError);
}

TEST_F(WhoIsTest, UsedSetCountsAnEntityOnce) {
    using namespace App;
    auto* car = Part("Car", Tags::Vehicle);
    auto* door = Part("Door", Tags::VehicleCollider, Object(car));
    auto* hood = Part("Hood", Tags::VehicleCollider, Object(car));

    WhoIsUsedTransforms used;
    // Returning the car also records it in the set. The hood is a different collider but leads to
    // the same car, so the next query comes back empty.
    EXPECT_EQ(WhoIs::Resolve(*door, E().Vehicle(), &used).GameObject(), Object(car));
    const WhoIsResult single = WhoIs::Resolve(*hood, E().Vehicle(), &used);
    EXPECT_TRUE(single.IsEmpty());
    // Skipped together with the definition lets a caller tell "matched, but already counted" from
    // "no match at all", although both results are empty.
    EXPECT_TRUE(single.Skipped());
    EXPECT_EQ(single.Definition(), &E().Vehicle());
    // Compare honours the set too. The car's own root collider would match the vehicle kind if the
    // car had not been counted.
    EXPECT_FALSE(WhoIs::Compare(*car, E().Vehicle(), &used));

    // Unlike the query for a single kind above, a mask query leaves no trace of the skip, so its
    // caller cannot tell a used entity from a collider that matches nothing.
    const WhoIsResult masked = WhoIs::Resolve(*hood, M().AllVehicles(), &used);
    EXPECT_TRUE(masked.IsEmpty());
    EXPECT_FALSE(masked.Skipped()) << "a mask query that only met used entities is fully empty";
    EXPECT_EQ(masked.Definition(), nullptr);

    used.Clear();
    EXPECT_EQ(WhoIs::Resolve(*hood, M().AllVehicles(), &used).GameObject(), Object(car));
}

TEST_F(WhoIsTest, AnOverlapCountsEachEntityOnceWithTheUsedSet) {
    using namespace App;
    // A car of three colliders and a ragdolled enemy of two bones, all inside one blast.
    auto* car = Part("Car", Tags::Vehicle);
    Part("Door", Tags::VehicleCollider, Object(car))->Transform().SetLocalPosition({1, 0, 0});
    Part("Hood", Tags::VehicleCollider, Object(car))->Transform().SetLocalPosition({0, 0, 1});
    car->GameObject().AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    // The enemy object gets no collider of its own and is reached only through its bones.
    auto* enemy = Engine::GameObject::Create("Enemy");
    enemy->SetTag(Tags::Enemy);
    enemy->Transform().SetPosition({-2, 0, 0});
    Part("Spine", Tags::RagdollPart, enemy);
    Part("Head", Tags::RagdollPart, enemy)->Transform().SetLocalPosition({0, 1, 0});
    Step();

    // The farthest part is the head at (-2, 1, 0), about 2.2 from the centre, so a radius of 5
    // takes in everything.
    const std::vector<Engine::Collider*> hits = Engine::Physics::OverlapSphere({0, 0, 0}, 5.0f);
    // Three colliders of the car and two bones. The exact count matters, since two entities out of
    // fewer hits would not prove that repeats are dropped.
    ASSERT_EQ(hits.size(), 5u);
    WhoIsUsedTransforms used;
    std::vector<std::string> entities;
    for (Engine::Collider* hit : hits) {
        const WhoIsResult result = WhoIs::Resolve(*hit, M().FiretruckWater(), &used);
        // The second and third collider of the car and the second bone give empty results, because
        // their root is already in the set. Five hits thus leave two names.
        if (!result.IsEmpty()) entities.push_back(result.GameObject()->Name());
    }
    // The order in which an overlap reports its hits is not what is tested, so the names are
    // sorted before the comparison.
    std::sort(entities.begin(), entities.end());
    EXPECT_EQ(entities, (std::vector<std::string>{"Car", "Enemy"}));
}

TEST_F(WhoIsTest, MaskQueryMovesPastASkippedKindToTheNextThatMatches) {
    using namespace App;
    auto* enemy = Part("Enemy", Tags::Enemy);
    auto* bone = Part("Bone", Tags::RagdollPart, Object(enemy));
    WhoIsUsedTransforms used;
    // Stands for an enemy counted by an earlier query.
    used.Add(&enemy->Transform());
    // The bone fits both kinds. The first leads up to the enemy, which is used, so the query goes
    // on to the second, which takes the bone itself.
    const WhoIsMask humanThenBone{&E().RagdollableEnemy(), &E().RagdollPart()};
    const WhoIsResult result = WhoIs::Resolve(*bone, humanThenBone, &used);
    EXPECT_EQ(result.GameObject(), Object(bone));
    EXPECT_EQ(result.Definition(), &E().RagdollPart());
    // One entry was added by hand and one by the query. The skipped enemy is not added a second
    // time.
    EXPECT_EQ(used.Count(), 2);
}

TEST_F(WhoIsTest, ContactsAndObjectsMatchTheRootTagOnly) {
    using namespace App;
    auto* car = Part("Car", Tags::Vehicle);
    auto* door = Part("Door", Tags::VehicleCollider, Object(car));
    auto* board = Part("Board", Tags::Gyroboard);
    Engine::Collision hitDoor;
    hitDoor.collider = door;
    hitDoor.gameObject = Object(door);
    hitDoor.transform = &door->Transform();
    // The door has a car above it, but its own tag is a child tag, and a contact does not climb
    // from there as a collider query would.
    EXPECT_TRUE(WhoIs::ResolveCollision(hitDoor, E().Vehicle()).IsEmpty());
    EXPECT_FALSE(WhoIs::CompareCollision(hitDoor, M().AllVehicles()));

    Engine::Collision hitCar;
    // Only the transform is filled in, which is enough for a contact without a rigid body.
    hitCar.transform = &car->Transform();
    EXPECT_EQ(WhoIs::ResolveCollision(hitCar, M().AllVehicles()).GameObject(), Object(car));
    EXPECT_TRUE(WhoIs::CompareCollision(hitCar, E().Vehicle()));

    // A contact with nothing filled in gives an empty result instead of failing.
    Engine::Collision nothing;
    EXPECT_TRUE(WhoIs::ResolveCollision(nothing, M().AllVehicles()).IsEmpty());

    // A door of a car with a rigid body: the contact stands for the body, whose object is the car.
    auto* carBody = Object(car)->AddComponent<Engine::Rigidbody>();
    // The contact's transform is still the door's, which found nothing above. The match now shows
    // that the rigid body takes precedence over the transform.
    hitDoor.rigidbody = carBody;
    EXPECT_EQ(WhoIs::ResolveCollision(hitDoor, E().Vehicle()).GameObject(), Object(car));

    // Objects are matched by their root tag even for a kind whose root collider does not count.
    EXPECT_EQ(WhoIs::ResolveGameObject(*Object(board), E().Gyroboard()).Definition(), &E().Gyroboard());
    EXPECT_TRUE(WhoIs::CompareGameObject(*Object(board), M().AllStreetVehicles()));
    // The same door resolves to the car in a collider query. Taken as an object it has only its
    // own tag to offer, which is no root tag of a vehicle kind.
    EXPECT_FALSE(WhoIs::CompareGameObject(*Object(door), M().AllVehicles()));
}

TEST_F(WhoIsTest, ObjectMaskQueryEndsAtTheFirstRootTagMatchEvenWhenSkipped) {
    using namespace App;
    auto* player = Part("Player", Tags::Player);
    // Both kinds have the same root tag, so the second would match the player as well if it were
    // tried.
    const WhoIsMask playerKinds{&E().Player(), &E().RagdollablePlayer()};
    WhoIsUsedTransforms used;
    EXPECT_EQ(WhoIs::ResolveGameObject(*Object(player), playerKinds, &used).Definition(), &E().Player());
    // Here the mask differs from one used with a collider: a collider query moves on to the next
    // kind after a skip, while an object query stops and reports the skip with the kind that
    // matched.
    const WhoIsResult again = WhoIs::ResolveGameObject(*Object(player), playerKinds, &used);
    EXPECT_TRUE(again.IsEmpty());
    EXPECT_TRUE(again.Skipped());
    EXPECT_EQ(again.Definition(), &E().Player()) << "the second player kind is not tried";
}

TEST_F(WhoIsTest, ResultComparesByKindAndByMask) {
    using namespace App;
    auto* bike = Part("Bike", Tags::Bicycle);
    auto* frame = Part("Frame", Tags::BicycleCollider, Object(bike));
    // The mask is only the way to the result. What the result keeps is the kind that matched, the
    // bicycle, so it can be compared with masks that took no part in the query.
    const WhoIsResult result = WhoIs::Resolve(*frame, M().BulletImpactResolving());
    EXPECT_TRUE(result.Compare(E().Bicycle()));
    EXPECT_FALSE(result.Compare(E().Vehicle()));
    EXPECT_TRUE(result.Compare(M().AllStreetVehicles()));
    EXPECT_TRUE(result.Compare(M().AllVehicles()));
    EXPECT_FALSE(result.Compare(M().AllHumans()));
    // An empty result has no kind and so belongs to no mask.
    EXPECT_FALSE(WhoIsResult().Compare(M().AllVehicles()));

    // A result keeps its entity only while the entity lives.
    world.DestroyImmediate(Object(bike));
    EXPECT_TRUE(result.IsEmpty());
}

TEST_F(WhoIsTest, MasksListTheirKindsInOrder) {
    using namespace App;
    const auto& e = E();
    struct MaskCase {
        const char* name;
        // Refers to the mask under test, while the expected list next to it is a copy owned by the
        // row.
        const WhoIsMask& mask;
        WhoIsMask kinds;
    };
    // Three masks share this list. If one of them is to differ, it needs a list of its own here.
    const WhoIsMask sixForFire{&e.RagdollablePlayer(), &e.RagdollableEnemy(), &e.Vehicle(),
                               &e.Bicycle(),           &e.Gyroboard(),        &e.Skateboard()};
    const MaskCase cases[] = {
        {"AllVehicles", M().AllVehicles(), {&e.Vehicle(), &e.Bicycle(), &e.Gyroboard(), &e.Skateboard()}},
        {"AllHumans", M().AllHumans(), {&e.Player(), &e.Enemy()}},
        {"AllRagdollableHumans", M().AllRagdollableHumans(), {&e.RagdollablePlayer(), &e.RagdollableEnemy()}},
        {"AllAnimals", M().AllAnimals(), {&e.Dog()}},
        {"AllStreetVehicles", M().AllStreetVehicles(), {&e.Bicycle(), &e.Gyroboard(), &e.Skateboard()}},
        {"BulletImpactResolving",
         M().BulletImpactResolving(),
         {&e.Player(), &e.Enemy(), &e.Vehicle(), &e.Bicycle(), &e.Gyroboard(), &e.Skateboard(), &e.Dog(),
          &e.RagdollPart(), &e.Lamp(), &e.FallenVehiclePart()}},
        {"FiretruckWater", M().FiretruckWater(), sixForFire},
        {"MolotovExplosion", M().MolotovExplosion(), sixForFire},
        {"Flamethrower", M().Flamethrower(), sixForFire},
        {"GarageInterior", M().GarageInterior(), {&e.Vehicle(), &e.Player()}},
        {"AIScanner",
         M().AIScanner(),
         {&e.Vehicle(), &e.Bicycle(), &e.Gyroboard(), &e.Skateboard(), &e.Player(), &e.Dog()}},
        {"PullableByRope",
         M().PullableByRope(),
         {&e.Vehicle(), &e.Bicycle(), &e.Gyroboard(), &e.Skateboard(), &e.RagdollableEnemy()}},
        {"AICarBoxSensor",
         M().AICarBoxSensor(),
         {&e.Vehicle(), &e.Bicycle(), &e.Gyroboard(), &e.Skateboard(), &e.RagdollableEnemy(), &e.Player()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison includes the order, because a query takes the first kind that matches.
        // Swapping two kinds can change what a collider resolves to, even when the mask still
        // holds the same ones.
        EXPECT_EQ(c.mask, c.kinds);
    }
}

TEST_F(WhoIsTest, KindsAreBuiltFromTheSceneTags) {
    using namespace App;
    struct KindCase {
        const WhoIsItemDefinition& kind;
        // The tags are written out in the table instead of being taken from the Tags constants, so
        // a changed constant fails here too.
        std::string root;
        std::vector<std::string> children;
        bool colliderOnRoot;
    };
    const auto& e = E();
    // Plain and ragdollable humans share a root tag and differ only in the child tag, which is why
    // a bone can stand for a ragdollable enemy but not for a plain one. The bicycle and the two
    // boards are the kinds whose root collider does not count, so they are found through their
    // child colliders.
    const KindCase cases[] = {
        {e.Player(), "Player", {}, true},
        {e.Enemy(), "Enemy", {}, true},
        {e.RagdollablePlayer(), "Player", {"RagdollPart"}, true},
        {e.RagdollableEnemy(), "Enemy", {"RagdollPart"}, true},
        {e.RagdollPart(), "RagdollPart", {}, true},
        {e.Vehicle(), "Vehicle", {"VehicleCollider"}, true},
        {e.FallenVehiclePart(), "FallenVehiclePart", {}, true},
        {e.Gyroboard(), "Gyroboard", {"GyroboardCollider"}, false},
        {e.Bicycle(), "Bicycle", {"BicycleCollider"}, false},
        {e.Skateboard(), "Skateboard", {"SkateboardCollider"}, false},
        {e.Lamp(), "Lamp", {}, true},
        {e.Dog(), "Dog", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(c.kind.RootTag(), c.root);
        EXPECT_EQ(c.kind.ChildTags(), c.children);
        EXPECT_EQ(c.kind.HasColliderOnRoot(), c.colliderOnRoot);
    }
}

TEST_F(WhoIsTest, InitializeReplacesKindsAndMasks) {
    // Kept only to compare addresses. It must not be read through after Initialize, which replaces
    // the kind it points at.
    const App::WhoIsItemDefinition* before = &App::WhoIs::Entities().Vehicle();
    App::WhoIs::Initialize();
    EXPECT_NE(&App::WhoIs::Entities().Vehicle(), before);
    // Had the masks kept pointers to the replaced kinds, a definition found through a mask would
    // no longer equal the one from Entities.
    EXPECT_EQ(App::WhoIs::Masks().AllVehicles().front(), &App::WhoIs::Entities().Vehicle())
        << "the masks are built from the new kinds";
}

TEST_F(WhoIsTest, SharedTagsAreDeclaredAndKeepTheirSpelling) {
    // The spellings are not uniform: some start with a capital and some are all lower case. Tags
    // are matched as text, so tidying one up would break its match with objects that carry the old
    // spelling.
    for (std::string_view tag : {"UICamera", "coin", "gui", "GyroboardCollider", "PassengerHandleTrigger",
                                 "HeliGroundCollider", "ImpactSquashArea", "CollectableItem", "Dog"})
        EXPECT_TRUE(Engine::TagTable::IsDefined(tag)) << tag;
    EXPECT_EQ(App::Tags::Coin, "coin");
    EXPECT_EQ(App::Tags::GUI, "gui");
}

TEST_F(WhoIsTest, GunAndTitleNamesAreTheSavedKeys) {
    using App::GunType;
    const std::pair<GunType, const char*> guns[] = {
        {GunType::Unknown, "Unknown"},   {GunType::Pistol, "Pistol"},   {GunType::Cq16, "Cq16"},
        {GunType::Rpg, "Rpg"},           {GunType::Revolver, "Revolver"}, {GunType::Carbine, "Carbine"},
        {GunType::Qk47, "Qk47"},         {GunType::Minigun, "Minigun"},   {GunType::Shotgun, "Shotgun"},
        {GunType::Grenade, "Grenade"},   {GunType::Molotov, "Molotov"},   {GunType::Flamethrower, "Flamethrower"},
        {GunType::AcidCannon, "AcidCannon"}, {GunType::Beam, "Beam"},   {GunType::StickyRocket, "StickyRocket"},
    };
    // The row number is the expected value, so the table must stay in enum order without gaps. A
    // gun inserted in the middle shifts the ones after it and fails here.
    int expectedValue = 0;
    for (const auto& [gun, name] : guns) {
        EXPECT_EQ(static_cast<int>(gun), expectedValue++) << name;
        EXPECT_EQ(App::ToString(gun), name);
    }
    // The table ends at 14, so 15 is the first value past it. An unknown value gives an empty name
    // and no error.
    EXPECT_EQ(App::ToString(static_cast<GunType>(15)), "");
    EXPECT_EQ(App::ToString(App::GameTitle::Vasquine), "Vasquine");
    EXPECT_EQ(static_cast<int>(App::GameTitle::Vasquine), 6);
    EXPECT_EQ(App::ToString(App::GameTitle::Pellamor), "Pellamor");
    // Values below the range are covered as well, so a name lookup must not use the number as an
    // index unchecked.
    EXPECT_EQ(App::ToString(static_cast<App::GameTitle>(-1)), "");
}

}  // namespace
