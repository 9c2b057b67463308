/*
 * Drives the pool through Pop and Poolable::Push: an instance is built or taken from a stack,
 * placed at a pose, parked under a holder and handed out again. The fixture gives each test a
 * fresh pooler and one shared template that carries a reset counter. Comparing the popped pointers
 * tells reuse from a new build, and IsNew on the poolable confirms it. Later tests cover the timed
 * return, live objects as sources, copies of instances and of the pooler itself, and failures,
 * which show as null results and log lines.
 */
#include <memory>
#include <stdexcept>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ai/Poolable.h"
#include "ai/Resetor.h"
#include "ai/SmartPooler.h"
#include "foundation/helpers/IResetable.h"
#include "platform/core/Template.h"
#include "platform/testing/EngineTest.h"

namespace {

using namespace App::AI;
using Engine::GameObject;

// Counts the resets that reach it through IResetable, so a test can tell whether a pop reset the
// instance and how often. The count is public because one test also sets it by hand, as a mark to
// find again on a copy.
class ResetCounter : public Engine::Behaviour, public App::IResetable {
public:
    void ResetStates() override { ++resets; }
    int resets = 0;
};

// A quarter turn about the vertical axis, so that a pose left at the identity, written {1, 0, 0,
// 0} with w first, would be noticed.
const glm::quat Turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));

class SmartPoolerTest : public Engine::EngineTest {
protected:
    SmartPoolerTest() { pooler = GameObject::Create("Pools")->AddComponent<SmartPooler>(); }

    // Parked is judged by the parent alone; the instance's own active flag plays no part in it.
    bool Parked(const GameObject* instance) const {
        return instance->Transform().Parent() == pooler->InactiveParent();
    }

    SmartPooler* pooler;
    // Stacks are keyed by the template object itself, so a test must pass this very member each
    // time to meet its own instances again.
    Engine::Template impact{"Impact", [](GameObject& root) { root.AddComponent<ResetCounter>(); }};
};

// The holder exists as soon as the component is added, before any pop or frame. Being inactive, it
// hides whatever is put under it without touching the child's own flag.
TEST_F(SmartPoolerTest, CreationMakesAHiddenHolderUnderThePooler) {
    Engine::Transform* holder = pooler->InactiveParent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GameObject().Name(), "InactiveParent");
    EXPECT_EQ(holder->Parent(), &pooler->Transform());
    EXPECT_FALSE(holder->GameObject().ActiveSelf());
}

// Nothing is idle at the first two pops, so each builds; the third finds the parked first instance
// and must take it instead of building.
TEST_F(SmartPoolerTest, APushedInstanceIsReusedAtTheNewPoseAndAnEmptyStackBuildsANewOne) {
    Poolable* firstPoolable = nullptr;
    GameObject* first = pooler->Pop(impact, firstPoolable, {1.0f, 2.0f, 3.0f}, Turned);
    Poolable* secondPoolable = nullptr;
    GameObject* second = pooler->Pop(impact, secondPoolable, {4.0f, 5.0f, 6.0f}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "Impact(Clone)");
    EXPECT_EQ(firstPoolable, first->GetComponent<Poolable>());
    EXPECT_TRUE(firstPoolable->IsNew());
    EXPECT_TRUE(secondPoolable->IsNew());
    EXPECT_EQ(first->Transform().Parent(), nullptr);
    EXPECT_EQ(first->Transform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));

    firstPoolable->Push();
    EXPECT_TRUE(Parked(first));
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_TRUE(first->ActiveSelf()) << "parking hides by the holder only";
    ASSERT_EQ(pooler->PooledObjects(impact)->size(), 1u);

    Poolable* again = nullptr;
    EXPECT_EQ(pooler->Pop(impact, again, {7.0f, 8.0f, 9.0f}, Turned), first);
    EXPECT_EQ(again, firstPoolable);
    EXPECT_FALSE(again->IsNew());
    EXPECT_EQ(first->Transform().Parent(), nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Transform().Position(), glm::vec3(7.0f, 8.0f, 9.0f));
    // A quaternion and its negative are the same rotation, so the match is an absolute dot product
    // of 1; comparing the components could fail on the sign alone.
    const glm::quat rotation = first->Transform().Rotation();
    EXPECT_NEAR(glm::abs(glm::dot(rotation, Turned)), 1.0f, 1e-5f);
    // Once a template has been popped its stack stays known, so an emptied one is an empty list
    // here and not null.
    EXPECT_TRUE(pooler->PooledObjects(impact)->empty());
    // Reuse must not register the instance a second time.
    EXPECT_EQ(first->GetComponents<Poolable>().size(), 1u);
}

TEST_F(SmartPoolerTest, StacksAreKeyedByTemplateIdentityNotName) {
    // The same name with another recipe: a pool keyed by name would hand out the parked instance
    // here.
    Engine::Template twin{"Impact", [](GameObject&) {}};
    Poolable* poolable = nullptr;
    GameObject* instance = pooler->Pop(impact, poolable, {}, {1, 0, 0, 0});
    poolable->Push();

    GameObject* other = pooler->Pop(twin, poolable, {}, {1, 0, 0, 0});
    EXPECT_NE(other, instance);
    EXPECT_TRUE(poolable->IsNew());
    EXPECT_TRUE(Parked(instance));
    EXPECT_EQ(pooler->PooledObjects(impact)->size(), 1u);
}

TEST_F(SmartPoolerTest, ATemplatesOwnPoolableIsRegisteredInsteadOfAddingOne) {
    // The recipe brings its own Poolable, so the pooler has to find and use that one. A second one
    // would make it unclear which of the two returns the instance.
    Engine::Template timed{"Blood", [](GameObject& root) { root.AddComponent<Poolable>(); }};
    GameObject* instance = pooler->Pop(timed, {}, {1, 0, 0, 0});
    ASSERT_EQ(instance->GetComponents<Poolable>().size(), 1u);
    instance->GetComponent<Poolable>()->Push();
    EXPECT_TRUE(Parked(instance));
    EXPECT_EQ(pooler->Pop(timed, {}, {1, 0, 0, 0}), instance);
}

TEST_F(SmartPoolerTest, TheResetorRunsOnEveryPop) {
    Engine::Template resettable{"Grenade", [](GameObject& root) {
                                    // The counter sits on a child and the Resetor on the root, so
                                    // the count also shows that the reset reaches down the
                                    // hierarchy.
                                    GameObject::Create("Fuse", &root.Transform())->AddComponent<ResetCounter>();
                                    root.AddComponent<Resetor>();
                                }};
    Poolable* poolable = nullptr;
    GameObject* instance = pooler->Pop(resettable, poolable, {}, {1, 0, 0, 0});
    auto* fuse = instance->GetComponentInChildren<ResetCounter>();
    // The very first pop of a new build resets as well, so the count goes 1, then 2 after the
    // reuse.
    EXPECT_EQ(fuse->resets, 1);
    poolable->Push();
    pooler->Pop(resettable, {}, {1, 0, 0, 0});
    EXPECT_EQ(fuse->resets, 2);

    // No Resetor, no reset.
    GameObject* plain = pooler->Pop(impact, {}, {1, 0, 0, 0});
    EXPECT_EQ(plain->GetComponent<ResetCounter>()->resets, 0);
}

TEST_F(SmartPoolerTest, InstancesDestroyedWhileIdleAreReplaced) {
    Poolable* poolable = nullptr;
    GameObject* instance = pooler->Pop(impact, poolable, {}, {1, 0, 0, 0});
    poolable->Push();
    // The stack still holds an entry for the instance when it dies. The next pop has to pass over
    // that entry, drop it and build anew.
    world.DestroyImmediate(instance);

    GameObject* replacement = pooler->Pop(impact, poolable, {}, {1, 0, 0, 0});
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->IsAlive());
    EXPECT_TRUE(poolable->IsNew());
    EXPECT_TRUE(pooler->PooledObjects(impact)->empty()) << "the destroyed one is dropped";
}

TEST_F(SmartPoolerTest, AnInstanceDeactivatedWhileIdleComesBackActive) {
    Poolable* poolable = nullptr;
    GameObject* instance = pooler->Pop(impact, poolable, {}, {1, 0, 0, 0});
    poolable->Push();
    // With its own flag off, leaving the holder is not enough to show the instance again; the pop
    // must also switch it on.
    instance->SetActive(false);
    ASSERT_EQ(pooler->Pop(impact, {}, {1, 0, 0, 0}), instance);
    EXPECT_TRUE(instance->ActiveInHierarchy());
}

// If the second push were stored, two later pops would give the same object to two users. So the
// first pop returns the instance and the next one must build another.
TEST_F(SmartPoolerTest, ASecondPushOfAParkedInstanceIsRefused) {
    Poolable* poolable = nullptr;
    GameObject* instance = pooler->Pop(impact, poolable, {}, {1, 0, 0, 0});
    poolable->Push();
    poolable->Push();
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Poolable 'Impact(Clone)' is already in its pool."));
    EXPECT_EQ(pooler->Pop(impact, {}, {1, 0, 0, 0}), instance);
    EXPECT_NE(pooler->Pop(impact, {}, {1, 0, 0, 0}), instance);
}

// The steps stop 0.1 s on either side of the 2 s limit: 1.9 s is too early, 2.1 s is past it.
TEST_F(SmartPoolerTest, AutoPushReturnsTheInstanceAfterItsTimeFromEachReuse) {
    Poolable* poolable = nullptr;
    GameObject* instance = pooler->Pop(impact, poolable, {}, {1, 0, 0, 0});
    poolable->UpdatePushTime(2.0f);
    StepSeconds(1.9f);
    EXPECT_FALSE(Parked(instance));
    StepSeconds(0.2f);
    EXPECT_TRUE(Parked(instance));
    EXPECT_EQ(pooler->PooledObjects(impact)->size(), 1u);

    // Idle for longer than the push time: the time spent parked must not count against the next
    // use.
    StepSeconds(5.0f);
    ASSERT_EQ(pooler->Pop(impact, {}, {1, 0, 0, 0}), instance);
    EXPECT_FLOAT_EQ(poolable->AutoPushTime(), 2.0f);
    StepSeconds(1.9f);
    EXPECT_FALSE(Parked(instance)) << "the timer restarts on reuse";
    StepSeconds(0.2f);
    EXPECT_TRUE(Parked(instance));
}

// A time of -1 is what a new instance starts with and also what cancels a running timer: the 1 s
// timer is called off after 0.5 s, and 10 s later both instances are still out.
TEST_F(SmartPoolerTest, WithoutAPositiveTimeAnInstanceNeverReturnsByItself) {
    Poolable* poolable = nullptr;
    GameObject* untimed = pooler->Pop(impact, poolable, {}, {1, 0, 0, 0});
    EXPECT_FLOAT_EQ(poolable->AutoPushTime(), -1.0f);
    Poolable* cancelledPoolable = nullptr;
    GameObject* cancelled = pooler->Pop(impact, cancelledPoolable, {}, {1, 0, 0, 0});
    cancelledPoolable->UpdatePushTime(1.0f);
    StepSeconds(0.5f);
    cancelledPoolable->UpdatePushTime(-1.0f);

    StepSeconds(10.0f);
    EXPECT_FALSE(Parked(untimed));
    EXPECT_FALSE(Parked(cancelled));
}

TEST_F(SmartPoolerTest, ALiveObjectSourceIsCopiedAndKeyedByItself) {
    GameObject* original = GameObject::Create("Shell");
    // The mark of 5 proves that the copy takes the source's state and is not a fresh component.
    // The source is inactive, yet the copy must come out active.
    original->AddComponent<ResetCounter>()->resets = 5;
    original->SetActive(false);

    Poolable* poolable = nullptr;
    GameObject* copy = pooler->Pop(*original, poolable, {2.0f, 0.0f, 0.0f}, {1, 0, 0, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->GetComponent<ResetCounter>()->resets, 5);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->Transform().Position(), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(poolable->IsNew());
    EXPECT_EQ(original->GetComponent<Poolable>(), nullptr) << "the source is left as it was";

    poolable->Push();
    EXPECT_EQ(pooler->Pop(*original, {}, {1, 0, 0, 0}), copy);

    world.DestroyImmediate(original);
    // The out parameter still points at the earlier copy's Poolable, so the null check below shows
    // that a refused pop clears it.
    EXPECT_EQ(pooler->Pop(*original, poolable, {}, {1, 0, 0, 0}), nullptr);
    EXPECT_EQ(poolable, nullptr);
    EXPECT_TRUE(
        logs.Contains(Engine::LogLevel::Error, "SmartPooler 'Pools' was asked for a copy of a destroyed object."));
}

TEST_F(SmartPoolerTest, ACopiedInstanceParksInTheStackOfItsTemplate) {
    Poolable* poolable = nullptr;
    GameObject* instance = pooler->Pop(impact, poolable, {}, {1, 0, 0, 0});
    // This copy never went through Pop, yet its Poolable carries the link to the pool over from
    // the instance. The original is still out, so the last pop can find just the copy.
    GameObject* copy = Engine::Instantiate(*instance);
    copy->GetComponent<Poolable>()->Push();
    EXPECT_TRUE(Parked(copy));
    EXPECT_EQ(pooler->Pop(impact, {}, {1, 0, 0, 0}), copy);
}

TEST_F(SmartPoolerTest, FailuresAreLoggedAndGiveNothing) {
    // The exception from the recipe must stop inside the pooler: the caller sees null and the log
    // names the template.
    Engine::Template broken{"Broken", [](GameObject&) { throw std::runtime_error("recipe failed"); }};
    Poolable* poolable = nullptr;
    EXPECT_EQ(pooler->Pop(broken, poolable, {}, {1, 0, 0, 0}), nullptr);
    EXPECT_EQ(poolable, nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "SmartPooler 'Pools' could not build an instance of 'Broken'."));

    GameObject* loose = GameObject::Create("Loose");
    // Added by hand, this Poolable was never tied to a pool, so the push must leave the object
    // where it is.
    loose->AddComponent<Poolable>()->Push();
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Poolable 'Loose' has no pool to go back to."));
    EXPECT_EQ(loose->Transform().Parent(), nullptr);

    // A pooler that never ran its creation step has nowhere to park instances.
    GameObject* dormant = GameObject::Create("Dormant");
    // Deactivated before the component is added, because on an active object the pooler would make
    // its holder at once.
    dormant->SetActive(false);
    auto* unready = dormant->AddComponent<SmartPooler>();
    EXPECT_EQ(unready->Pop(impact, {}, {1, 0, 0, 0}), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "SmartPooler 'Dormant' has no holder for idle instances of 'Impact'."));
}

TEST_F(SmartPoolerTest, ACopiedPoolerStartsWithNoStacks) {
    Poolable* poolable = nullptr;
    GameObject* instance = pooler->Pop(impact, poolable, {}, {1, 0, 0, 0});
    poolable->Push();

    auto* copy = Engine::Instantiate(pooler->GameObject())->GetComponent<SmartPooler>();
    ASSERT_NE(copy->InactiveParent(), nullptr);
    // Null means that no stack exists for this template, unlike the empty list left behind by a
    // pop.
    EXPECT_EQ(copy->PooledObjects(impact), nullptr);
    EXPECT_NE(copy->Pop(impact, poolable, {}, {1, 0, 0, 0}), instance);
    EXPECT_TRUE(poolable->IsNew());
    EXPECT_TRUE(Parked(instance)) << "the original keeps its idle instance";
}

}  // namespace
