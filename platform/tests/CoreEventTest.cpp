/*
 * Adds handlers to an event on behalf of engine objects and checks that a raise skips them once
 * their owner is destroyed. Handlers append a line to the fixture's shared `calls`, so one
 * comparison shows both who ran and in what order. Owners are passed as component, const and
 * interface pointers, then destroyed at the end of the frame, at once or in the middle of a raise.
 * The last test needs no world: its owners are plain addresses, which serve for lookup and removal
 * but have no lifetime to follow.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "platform/testing/EngineTest.h"

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

// Subscribes to an event with itself as the owner and notes every call by name. The handler reads the
// component's own members, so a call after the component's memory is gone is a use after free (seen
// by the sanitizer build).
class Listener : public Behaviour {
public:
    std::string name;
    // Must be set before the first raise, because the handlers dereference it without a check.
    // MakeListener points it at the fixture's list.
    Calls* calls = nullptr;

    void Listen(Event<int>& event) {
        event.Add(this, [this](int v) { calls->push_back(name + " " + std::to_string(v)); });
    }
    // `this` is a const pointer here.
    void ListenConst(Event<int>& event) const {
        event.Add(this, [this](int v) { calls->push_back(name + " const " + std::to_string(v)); });
    }
};

// Object -> Component -> Behaviour -> Listener -> DeepListener.
class DeepListener : public Listener {};

class IReceiver {
public:
    // A virtual member makes the interface polymorphic. Without one, no dynamic_cast could lead
    // from an IReceiver* back to the component behind it.
    virtual ~IReceiver() = default;
};

// Engine object that subscribes through an interface pointer.
class InterfaceListener : public Behaviour, public IReceiver {
public:
    std::string name;
    Calls* calls = nullptr;

    void Listen(Event<int>& event) {
        // The event is given the interface type, which says nothing of Behaviour. As IReceiver is
        // the second base, this address also normally differs from that of the component itself,
        // so the owner can't be recognised by comparing raw addresses.
        IReceiver* self = this;
        event.Add(self, [this](int v) { calls->push_back(name + " " + std::to_string(v)); });
    }
};

class EventOwnerTest : public EngineTest {
protected:
    // Puts the listener on a new object of the same name unless one is passed in. Name and list
    // are filled in after AddComponent, so both are ready before a test calls Listen.
    template <class T = Listener>
    T* MakeListener(const std::string& name, GameObject* go = nullptr) {
        if (!go) go = GameObject::Create(name);
        auto* listener = go->AddComponent<T>();
        listener->name = name;
        listener->calls = &calls;
        return listener;
    }
    // Clears the list first, so the returned copy holds the calls of this one raise and nothing
    // from earlier ones.
    Calls Raise(int value) {
        calls.clear();
        event.Raise(value);
        return calls;
    }

    Calls calls;
    // Declared after `calls` and therefore destroyed before it: the list that the handlers write
    // to outlives the event that holds them.
    Event<int> event;
};

TEST_F(EventOwnerTest, HandlerOfAComponentDestroyedAtTheEndOfTheFrameIsNotCalled) {
    auto* a = MakeListener("a");
    auto* b = MakeListener("b");
    a->Listen(event);
    b->Listen(event);
    EXPECT_EQ(Raise(1), (Calls{"a 1", "b 1"}));

    Destroy(a);
    // Like a Ref, the owner counts as alive until the end of the frame.
    EXPECT_EQ(Raise(2), (Calls{"a 2", "b 2"}));
    Step();  // destroyed, and its memory released
    EXPECT_EQ(Raise(3), (Calls{"b 3"}));
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_TRUE(event.HasHandlers());
    EXPECT_TRUE(event.Contains(b));
}

TEST_F(EventOwnerTest, HandlerOfAComponentDestroyedImmediatelyIsNotCalled) {
    auto* a = MakeListener("a");
    auto* b = MakeListener("b");
    a->Listen(event);
    b->Listen(event);

    // Unlike Destroy, this takes effect within the call. The checks below run without a Step or a
    // raise in between, so the count must already leave the dead owner out.
    DestroyImmediate(a);
    EXPECT_EQ(event.Count(), 1u) << "a destroyed owner's handler is not reported";
    EXPECT_FALSE(event.Contains(a));
    EXPECT_EQ(Raise(1), (Calls{"b 1"}));

    DestroyImmediate(b);
    EXPECT_FALSE(event.HasHandlers());
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_TRUE(Raise(2).empty());
    Step();
    EXPECT_TRUE(Raise(3).empty());
}

TEST_F(EventOwnerTest, DestroyingTheGameObjectEndsItsComponentsHandlersAndItsOwn) {
    auto* a = MakeListener("a");
    auto* b = MakeListener("b");
    GameObject* go = &a->GameObject();
    a->Listen(event);
    b->Listen(event);
    // The owner here is the GameObject, not a component, and the lambda touches just the fixture.
    // With "a" living on the same object, destroying it must end two of the three handlers.
    event.Add(go, [&](int v) { calls.push_back("go " + std::to_string(v)); });
    EXPECT_EQ(Raise(1), (Calls{"a 1", "b 1", "go 1"}));

    Destroy(go);
    Step();
    EXPECT_EQ(Raise(2), (Calls{"b 2"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventOwnerTest, OwnerDestroyedDuringARaiseByAnEarlierHandlerIsNotCalled) {
    auto* victim = MakeListener("victim");
    auto* after = MakeListener("after");
    auto* victimObject = MakeListener("on object");
    Ref<Listener> victimRef = victim;
    Ref<GameObject> victimObjectRef = &victimObject->GameObject();
    // Added first and without an owner, so it runs ahead of the others and is still there for the
    // second raise. It captures Refs because raw pointers would dangle by then.
    event.Add([&](int v) {
        calls.push_back("killer " + std::to_string(v));
        DestroyImmediate(victimRef.Get());  // null once destroyed: nothing more to do
        DestroyImmediate(victimObjectRef.Get());
    });
    victim->Listen(event);
    victimObject->Listen(event);
    after->Listen(event);

    EXPECT_EQ(Raise(1), (Calls{"killer 1", "after 1"}));
    Step();
    EXPECT_EQ(Raise(2), (Calls{"killer 2", "after 2"}));
}

TEST_F(EventOwnerTest, ConstDeeplyDerivedAndInterfaceOwnersAreGuarded) {
    auto* deep = MakeListener<DeepListener>("deep");
    const Listener* constOwner = MakeListener("const");
    auto* viaInterface = MakeListener<InterfaceListener>("interface");
    auto* live = MakeListener("live");
    deep->Listen(event);
    // A second handler under the same owner: destroying "deep" once has to silence both.
    deep->ListenConst(event);
    constOwner->ListenConst(event);
    viaInterface->Listen(event);
    live->ListenConst(event);
    EXPECT_EQ(Raise(1), (Calls{"deep 1", "deep const 1", "const const 1", "interface 1", "live const 1"}));

    DestroyImmediate(deep);
    Destroy(const_cast<Listener*>(constOwner));
    Destroy(viaInterface);
    Step();
    EXPECT_EQ(Raise(2), (Calls{"live const 2"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventOwnerTest, ExplicitRemovalStillWorksForGuardedOwners) {
    auto* a = MakeListener<InterfaceListener>("a");
    auto* b = MakeListener("b");
    a->Listen(event);
    EventHandle handle = event.Add(b, [&](int) { calls.push_back("b by handle"); });
    b->Listen(event);
    // Looks the owner up through the same interface pointer type that Listen passed to Add.
    EXPECT_TRUE(event.Contains(static_cast<IReceiver*>(a)));

    event.RemoveOwner(static_cast<IReceiver*>(a));
    // Removes one of the two handlers that b owns. The one added by Listen stays, hence "b 1"
    // below, until RemoveOwner takes it away.
    event.Remove(handle);
    EXPECT_EQ(Raise(1), (Calls{"b 1"}));
    event.RemoveOwner(b);
    EXPECT_FALSE(event.HasHandlers());

    // Removing what a destroyed owner added is harmless.
    b->Listen(event);
    DestroyImmediate(b);
    event.RemoveOwner(b);
    EXPECT_TRUE(Raise(2).empty());
}

TEST_F(EventOwnerTest, DeadHandlersAreDroppedWithoutKeepingTheOwnerAlive) {
    auto* a = MakeListener("a");
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    event.Add(a, [captured](int) {});
    // Leaves the copy inside the handler as the last strong reference, so `watch` expires exactly
    // when the event destroys that handler.
    captured.reset();
    EXPECT_FALSE(watch.expired());

    Ref<Listener> ref = a;
    Destroy(a);
    Step();
    EXPECT_FALSE(ref) << "the event does not keep its owner alive";
    event.Raise(1);
    EXPECT_TRUE(watch.expired()) << "a raise drops the handler of a destroyed owner";

    // An event that is only ever added to drops them as well.
    Event<int> addedOnly;
    auto* b = MakeListener("b");
    captured = std::make_shared<int>(0);
    watch = captured;
    addedOnly.Add(b, [captured](int) {});
    captured.reset();
    DestroyImmediate(b);
    // No raise happens on this event, so the dead handler can go only while others are being
    // added. The count alone would not prove that, as dead owners are left out of it; `watch`
    // does.
    for (int i = 0; i < 100; ++i) addedOnly.Add([](int) {});
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(addedOnly.Count(), 100u);
}

TEST_F(EventOwnerTest, MovedEventKeepsItsGuards) {
    auto* a = MakeListener("a");
    auto* b = MakeListener("b");
    a->Listen(event);
    b->Listen(event);
    // The owner is destroyed after the move, so the guard has to work from the event's new place.
    // A later copy, by contrast, starts without handlers.
    Event<int> moved = std::move(event);
    DestroyImmediate(a);
    calls.clear();
    moved.Raise(1);
    EXPECT_EQ(calls, (Calls{"b 1"}));
    Event<int> copy = moved;
    EXPECT_FALSE(copy.HasHandlers());
}

TEST(EventTest, PlainOwnersAreNotGuardedAndKeepWorking) {
    struct Plain {
        int value = 0;
    } plain;
    const int number = 0;
    int mutableNumber = 0;
    // Holds the address of mutableNumber under another type. Owners are matched by address, so
    // RemoveOwner(&mutableNumber) further down removes the "void" handler.
    void* untyped = &mutableNumber;
    Event<> event;
    Calls calls;
    event.Add(&plain, [&] { calls.push_back("plain"); });
    event.Add(&number, [&] { calls.push_back("number"); });
    event.Add(untyped, [&] { calls.push_back("void"); });
    event.Add(static_cast<const void*>(&plain), [&] { calls.push_back("const void"); });
    event.Add(nullptr, [&] { calls.push_back("null"); });
    event.Raise();
    EXPECT_EQ(calls, (Calls{"plain", "number", "void", "const void", "null"}));
    EXPECT_EQ(event.Count(), 5u);
    EXPECT_TRUE(event.Contains(&plain));
    EXPECT_TRUE(event.Contains(untyped));

    // Takes out two handlers, "plain" and "const void", since both were added with this address.
    // With "void" gone as well, five handlers become two.
    event.RemoveOwner(&plain);
    event.RemoveOwner(&mutableNumber);
    event.RemoveOwner(nullptr);  // removes nothing: null is no owner
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (Calls{"number", "null"}));
}

}  // namespace
