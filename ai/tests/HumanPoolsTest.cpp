/*
 * These tests run the human pools on live scene objects and check what parking, popping, pushing
 * and destroying do to the hierarchy, the counts and the reset log. `HumanPoolsTest` builds humans
 * whose probes write into one shared `resets` list, so its entries show who was reset and in what
 * order. Humans are normally built before their pooler, because the pooler gathers the children it
 * finds when it starts up. `EnemyPoolerTest` reuses those helpers to put three such pools behind
 * one `EnemyPooler`, then checks routing by type on the way out, by owner on the way back, and the
 * effect of a reservation.
 */
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/EnemyType.h"
#include "ai/HumanPooler.h"
#include "ai/Resetor.h"
#include "foundation/helpers/IResetable.h"
#include "platform/core/Template.h"
#include "platform/testing/EngineTest.h"

namespace {

using namespace App::AI;
using Engine::GameObject;

// A resettable part that writes its name into a shared log on each reset.
class ResetProbe : public Engine::Behaviour, public App::IResetable {
public:
    // The log is borrowed, so the vector has to outlive the probe's last reset. The name is fixed
    // here and does not follow a later renaming of the object.
    ResetProbe(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void ResetStates() override { log->push_back(name); }

private:
    std::vector<std::string>* log;
    std::string name;
};

class HumanPoolsTest : public Engine::EngineTest {
protected:
    // A pool object with `count` humans built below it before the pooler component, as a scene builds it.
    HumanPooler* MakePooler(const std::string& name, int count) {
        GameObject* root = GameObject::Create(name);
        // Names are the pool name plus an index from zero: "Civil" with a count of 3 gives Civil0,
        // Civil1 and Civil2, which is how tests find a particular human.
        for (int i = 0; i < count; ++i) MakeHuman(name + std::to_string(i), &root->Transform());
        return root->AddComponent<HumanPooler>();
    }

    // Without a parent the human stands at the scene root, which makes it a stranger to the pools.
    // The probe gets the object's own name, so a log entry can be compared with
    // `GameObject().Name()`.
    Resetor* MakeHuman(const std::string& name, Engine::Transform* parent = nullptr) {
        GameObject* human = GameObject::Create(name, parent);
        human->AddComponent<ResetProbe>(&resets, name);
        return human->AddComponent<Resetor>();
    }

    // Searches the humans the pooler owns, not just the parked ones. Null means that no owned
    // human has that name, and tests also use it to prove absence.
    static Resetor* ItemNamed(const HumanPooler& pooler, const std::string& name) {
        for (Resetor* item : pooler.AllItems())
            if (item->GameObject().Name() == name) return item;
        return nullptr;
    }

    // Shared by the probes of one test. Tests clear it before a step whose resets they want to see
    // alone.
    std::vector<std::string> resets;
};

TEST_F(HumanPoolsTest, CreationParksEveryActiveChildUnderAHiddenHolder) {
    GameObject* root = GameObject::Create("Civil");
    MakeHuman("Walker", &root->Transform());
    // Switched off before the pooler exists, so it is already inactive when the children are
    // gathered.
    MakeHuman("Sleeper", &root->Transform())->GameObject().SetActive(false);
    // The inner call runs first, so Rider hangs below Bike, two levels under the root. It must
    // still be found.
    MakeHuman("Rider", &MakeHuman("Bike", &root->Transform())->Transform());
    auto* pooler = root->AddComponent<HumanPooler>();

    Engine::Transform* holder = pooler->ParentForUnused();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GameObject().Name(), "PooledItems");
    EXPECT_EQ(holder->Parent(), &root->Transform());
    EXPECT_FALSE(holder->GameObject().ActiveSelf());

    // Active humans at any depth are taken, an inactive one is left where it is.
    EXPECT_EQ(pooler->Count(), 3);
    // Walker, Bike and Rider make the three. Sleeper is missing from the owned list as well as
    // from the parked count.
    EXPECT_EQ(pooler->AllItems().size(), 3u);
    EXPECT_EQ(ItemNamed(*pooler, "Sleeper"), nullptr);
    for (Resetor* item : pooler->AllItems()) {
        // Rider too ends up directly under the holder, no longer under Bike, so the two can be
        // handed out separately.
        EXPECT_EQ(item->Transform().Parent(), holder);
        // Hidden by the holder, not deactivated.
        EXPECT_TRUE(item->GameObject().ActiveSelf());
        EXPECT_FALSE(item->GameObject().ActiveInHierarchy());
    }
}

TEST_F(HumanPoolsTest, APoolBuiltFromATemplateTakesHumansAddedAfterThePooler) {
    const Engine::Template police{"Police", [this](GameObject& root) {
                                      // The pooler is added while the root has no children yet. It
                                      // can own the officer only if gathering waits until the
                                      // whole template has been built.
                                      root.AddComponent<HumanPooler>();
                                      MakeHuman("Officer", &root.Transform());
                                  }};
    auto* pooler = Engine::Instantiate(police)->GetComponent<HumanPooler>();
    EXPECT_EQ(pooler->Count(), 1);
    EXPECT_NE(ItemNamed(*pooler, "Officer"), nullptr);
}

TEST_F(HumanPoolsTest, PopHandsOutEachHumanOnceResetAtTheSceneRootThenNull) {
    HumanPooler* pooler = MakePooler("Civil", 3);
    Resetor* first = ItemNamed(*pooler, "Civil0");
    // Set while the human is still parked, to show at the end that moving out of the holder keeps
    // the world position.
    first->Transform().SetPosition({4.0f, 0.0f, 7.0f});

    std::set<Resetor*> popped;
    for (int i = 0; i < 3; ++i) {
        Resetor* human = pooler->Pop();
        ASSERT_NE(human, nullptr);
        EXPECT_EQ(human->Transform().Parent(), nullptr);
        EXPECT_TRUE(human->GameObject().ActiveInHierarchy());
        // Ownership outlasts the pop; it is what later lets a human be traced back to its pool.
        EXPECT_TRUE(pooler->OwningItem(human));
        // A set drops duplicates, so a size of 3 after three pops proves that nobody was handed
        // out twice.
        popped.insert(human);
        EXPECT_EQ(pooler->Count(), 2 - i);
    }
    EXPECT_EQ(popped.size(), 3u);
    EXPECT_TRUE(pooler->IsEmpty());
    // The fourth pop finds nothing and must not reset anyone either: the log still has three
    // entries after four calls.
    EXPECT_EQ(pooler->Pop(), nullptr);
    EXPECT_EQ(resets.size(), 3u) << "one reset per pop";
    EXPECT_EQ(first->Transform().Position(), glm::vec3(4.0f, 0.0f, 7.0f)) << "the pose survives the pool";
}

TEST_F(HumanPoolsTest, PopPicksAtRandomAmongThePooled) {
    // A fixed pick (first, last) or a round robin would either never repeat the human just returned or
    // always repeat it; random picks do both.
    HumanPooler* pooler = MakePooler("Civil", 4);
    std::set<Resetor*> seen;
    int repeats = 0;
    // Null at the start, so the first human popped cannot count as a repeat.
    Resetor* previous = nullptr;
    // Each round pushes back what it popped, so four humans are on offer at every draw. With an
    // even pick, the chance that a given human is missed in 40 draws is 0.75^40, about 1 in
    // 100,000, and the chance of no repeat in the 39 comparisons is similar. Fewer rounds would
    // make this test fail by chance more often.
    for (int i = 0; i < 40; ++i) {
        Resetor* human = pooler->Pop();
        seen.insert(human);
        repeats += human == previous;
        previous = human;
        pooler->Push(human);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_GT(repeats, 0);
}

TEST_F(HumanPoolsTest, PushParksOnceAndTakesHumansItDoesNotOwn) {
    HumanPooler* pooler = MakePooler("Civil", 2);
    Resetor* human = pooler->Pop();
    human->Transform().SetPosition({1.0f, 2.0f, 3.0f});
    pooler->Push(human);
    // The second push of a parked human must change nothing. Counting it again would give 3 and
    // could hand the same human to two callers.
    pooler->Push(human);
    EXPECT_EQ(pooler->Count(), 2);
    EXPECT_EQ(human->Transform().Parent(), pooler->ParentForUnused());
    EXPECT_EQ(human->Transform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));

    Resetor* stranger = MakeHuman("Stranger");
    // A `HumanPooler` accepts a human it does not own: it is parked and counted but not adopted.
    // `Count()` can therefore exceed `AllItems().size()`, here 3 against 2.
    pooler->Push(stranger);
    EXPECT_EQ(pooler->Count(), 3);
    EXPECT_FALSE(pooler->OwningItem(stranger));
    EXPECT_EQ(pooler->AllItems().size(), 2u);

    pooler->Push(nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Pooler 'Civil' was given no item to take back."));
    EXPECT_EQ(pooler->Count(), 3);
}

TEST_F(HumanPoolsTest, AHumanDeactivatedBeforeItsPushComesBackActive) {
    HumanPooler* pooler = MakePooler("Civil", 1);
    Resetor* human = pooler->Pop();
    pooler->Push(human);
    // This clears the human's own active flag while it is parked. Leaving the hidden holder would
    // not set it again, so `Pop` has to activate the human itself.
    human->GameObject().SetActive(false);
    // With one human in the pool the random pick has a single possible result.
    ASSERT_EQ(pooler->Pop(), human);
    EXPECT_TRUE(human->GameObject().ActiveInHierarchy());
}

TEST_F(HumanPoolsTest, DestroyedHumansLeaveThePool) {
    HumanPooler* pooler = MakePooler("Civil", 2);
    Resetor* doomed = ItemNamed(*pooler, "Civil0");
    // `doomed` dangles after this call, so the checks below work from counts and from the
    // surviving human.
    world.DestroyImmediate(&doomed->GameObject());
    // The pooler is not told about the destruction, yet both the parked count and the owned list
    // must drop the human. Otherwise a later pop could return a dead pointer.
    EXPECT_EQ(pooler->Count(), 1);
    EXPECT_EQ(pooler->AllItems().size(), 1u);
    EXPECT_EQ(pooler->Pop(), ItemNamed(*pooler, "Civil1"));
    EXPECT_EQ(pooler->Pop(), nullptr);
}

TEST_F(HumanPoolsTest, GetSpawnedAppendsOwnedHumansAtTheSceneRootOnly) {
    HumanPooler* pooler = MakePooler("Civil", 3);
    Resetor* walker = pooler->Pop();
    Resetor* driver = pooler->Pop();
    // Out of the pool but seated below another object, so the driver must not be reported as
    // spawned.
    driver->Transform().SetParent(&GameObject::Create("Car")->Transform());
    MakeHuman("Stranger");

    // The leading null shows that results are appended: a call that cleared the list first would
    // lose it.
    std::vector<Resetor*> spawned{nullptr};
    pooler->GetSpawned(spawned);
    EXPECT_EQ(spawned, (std::vector<Resetor*>{nullptr, walker}));
}

TEST_F(HumanPoolsTest, ResetorGathersItsPartsOnceIncludingInactiveOnesInComponentOrder) {
    GameObject* root = GameObject::Create("Human");
    root->AddComponent<ResetProbe>(&resets, "brain");
    GameObject* hidden = GameObject::Create("Hidden", &root->Transform());
    hidden->AddComponent<ResetProbe>(&resets, "walker");
    hidden->SetActive(false);
    // Added after the hidden child, yet it is expected before the child's part: the root's own
    // components come first, then those further down.
    auto* doomed = root->AddComponent<ResetProbe>(&resets, "health");
    auto* resetor = root->AddComponent<Resetor>();
    // Nothing is gathered when the component is made. The first `ResetStates` does that, so parts
    // added up to then are included.
    EXPECT_TRUE(resetor->Resetables().empty());

    resetor->ResetStates();
    EXPECT_EQ(resets, (std::vector<std::string>{"brain", "health", "walker"}));

    resets.clear();
    // Comes after the gathering, so it is left out of later resets. The destroyed "health" part
    // must be skipped, which leaves "brain" and "walker".
    root->AddComponent<ResetProbe>(&resets, "late");
    world.DestroyImmediate(doomed);
    resetor->ResetStates();
    EXPECT_EQ(resets, (std::vector<std::string>{"brain", "walker"}));
}

class EnemyPoolerTest : public HumanPoolsTest {
protected:
    // The base fixture is complete by now, so its helpers and log can be used. The pools hold 2 +
    // 1 + 1 = 4 humans, a total that later checks rely on.
    EnemyPoolerTest() {
        civil = MakePooler("Civil", 2);
        police = MakePooler("Police", 1);
        rescuer = MakePooler("Rescuer", 1);
        enemies = GameObject::Create("Enemies")->AddComponent<EnemyPooler>();
        enemies->SetCivilPooler(civil);
        enemies->SetPolicePooler(police);
        enemies->SetRescuerPooler(rescuer);
    }

    HumanPooler* civil;
    HumanPooler* police;
    HumanPooler* rescuer;
    EnemyPooler* enemies;
};

TEST_F(EnemyPoolerTest, PopTakesFromThePoolOfTheTypeAndResetsTwice) {
    const struct {
        EnemyType type;
        HumanPooler* pooler;
    } cases[] = {{EnemyType::Civil, civil}, {EnemyType::Police, police}, {EnemyType::Rescuer, rescuer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        HumanPooler* pooler = c.pooler;
        EXPECT_EQ(enemies->GetPooler(c.type), pooler);
        // Cleared for each type so that the log holds the resets of this one pop.
        resets.clear();
        Resetor* human = enemies->Pop(c.type);
        ASSERT_NE(human, nullptr);
        EXPECT_TRUE(pooler->OwningItem(human));
        // A pop from a `HumanPooler` alone resets once, as the test above counts. Through the
        // `EnemyPooler` the same human must appear twice.
        EXPECT_EQ(resets, (std::vector<std::string>(2, human->GameObject().Name())));
    }
    EXPECT_EQ(enemies->Pop(EnemyType::Police), nullptr) << "an empty pool gives nobody";
}

TEST_F(EnemyPoolerTest, AnUnknownTypeIsLoggedAndGivesNobody) {
    // A value other than the three types with a pool here. It must give null and an error naming
    // the number, without falling back to some other pool.
    const auto unknown = static_cast<EnemyType>(7);
    EXPECT_EQ(enemies->GetPooler(unknown), nullptr);
    EXPECT_EQ(enemies->Pop(unknown), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Not Supported EnemyType 7"));
    // The sum is still 2 + 1 + 1, so the failed pop took nobody.
    EXPECT_EQ(civil->Count() + police->Count() + rescuer->Count(), 4);

    // A type whose pool is not set counts as empty, even when reserved humans are included.
    enemies->SetRescuerPooler(nullptr);
    EXPECT_EQ(enemies->Pop(EnemyType::Rescuer), nullptr);
    EXPECT_FALSE(enemies->HasRescuers(true));
}

TEST_F(EnemyPoolerTest, PushReturnsEachHumanToTheOwnerAndRefusesStrangers) {
    Resetor* officer = enemies->Pop(EnemyType::Police);
    Resetor* medic = enemies->Pop(EnemyType::Rescuer);
    Resetor* walker = enemies->Pop(EnemyType::Civil);
    Resetor* stranger = MakeHuman("Stranger");

    // `Push` is given no type, so the human's owner has to decide where it goes. The order differs
    // from that of the pops to show that it does not matter.
    enemies->Push(officer);
    enemies->Push(medic);
    enemies->Push(walker);
    // Unlike a single `HumanPooler`, which parks strangers, the `EnemyPooler` turns them away.
    enemies->Push(stranger);
    EXPECT_EQ(officer->Transform().Parent(), police->ParentForUnused());
    EXPECT_EQ(medic->Transform().Parent(), rescuer->ParentForUnused());
    EXPECT_EQ(walker->Transform().Parent(), civil->ParentForUnused());
    EXPECT_EQ(stranger->Transform().Parent(), nullptr) << "a human of no pool stays where it is";
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "EnemyPooler 'Enemies' refuses 'Stranger': no pool of it owns that human."));
    EXPECT_EQ(civil->Count(), 2);
    EXPECT_EQ(police->Count(), 1);
    EXPECT_EQ(rescuer->Count(), 1);
}

TEST_F(EnemyPoolerTest, TheLastHumanOfAReservedTypeIsHeldBack) {
    // civil holds 2 at the start; pops bring it to the count of each case.
    const struct {
        // The rows must not increase in this number, because the loop below takes civilians out
        // and puts none back.
        int pooled;
        bool reserved;
        EnemyType reservedType;
        bool includeReserved;
        bool available;
    } cases[] = {
        {2, true, EnemyType::Civil, false, true},   {1, false, EnemyType::Civil, false, true},
        {1, true, EnemyType::Police, false, true},  {1, true, EnemyType::Civil, true, true},
        {1, true, EnemyType::Civil, false, false},  {0, false, EnemyType::Civil, true, false},
    };
    std::vector<Resetor*> out;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pooled << " pooled, reserved " << c.reserved << " for "
                                        << static_cast<int>(c.reservedType) << ", including " << c.includeReserved);
        while (civil->Count() > c.pooled) out.push_back(civil->Pop());
        // Clears what the previous row reserved, so that a row without a reservation really starts
        // without one.
        enemies->ClearReservation();
        if (c.reserved) enemies->ReserveItem(c.reservedType);
        // Two pooled are enough despite a reservation. With one left, a civilian reservation
        // blocks it unless reserved humans are included. With none, the answer is no in any case.
        EXPECT_EQ(enemies->HasCiviles(c.includeReserved), c.available);
        EXPECT_EQ(enemies->HasAvailableItem(c.includeReserved, EnemyType::Civil, civil), c.available);
    }
}

TEST_F(EnemyPoolerTest, AReservationOnlyHoldsBackItsOwnType) {
    // Leaves one civilian, the count at which a reservation starts to matter.
    civil->Pop();
    enemies->ReserveItem(EnemyType::Civil);
    EXPECT_TRUE(enemies->Reserved());
    EXPECT_EQ(enemies->ReservedType(), EnemyType::Civil);
    EXPECT_FALSE(enemies->HasCiviles(false));
    EXPECT_TRUE(enemies->HasCiviles(true));
    // Police and rescuers also have one human each, yet stay available because the reservation
    // names civilians.
    EXPECT_TRUE(enemies->HasPolices(false));
    EXPECT_TRUE(enemies->HasRescuers(false));

    enemies->ClearReservation();
    EXPECT_FALSE(enemies->Reserved());
    EXPECT_TRUE(enemies->HasCiviles(false));
}

}  // namespace
