/*
 * Checks the message bus: who is called, in which order, and what happens when subscriptions
 * change while a send is running. Named listeners append to one shared string, so a whole send can
 * be compared as a word such as "ABC". The bench owns the bus, the log and the listeners, and a
 * listener's one-shot action can subscribe, unsubscribe, send or throw from inside its callback.
 * Other tests cover plain functions, pooled entries, the values passed along, engine objects
 * destroyed while subscribed, and the spelling of the ids.
 */
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/services/MessageID.h"
#include "foundation/services/Messages.h"
#include "platform/testing/EngineTest.h"

namespace {

using App::MessageCallback;
using App::Messages;

// A subscriber that writes its name into a shared log when called, and runs a one-shot action on its
// first call (the action may change the subscriptions while the send is under way).
struct Listener {
    std::string name;
    std::string* log;
    std::function<void()> once;

    void OnMessage(const std::any&, const std::any&) {
        *log += name;
        // The action is taken out before it runs, so a listener called again in the same send does
        // not repeat it, and one that throws is already used up. The name is logged first and
        // shows up even then.
        if (auto action = std::exchange(once, nullptr)) action();
    }
    void OnOtherMessage(const std::any&, const std::any&) { *log += "!"; }
    // Builds a new callback each time. Unsubscribing with it still works, because callbacks
    // compare by object and handler and not by identity.
    MessageCallback Callback() { return MessageCallback(*this, &Listener::OnMessage); }
};

// A bus with named listeners and the log they write.
struct BusBench {
    Listener& Add(const std::string& name, const std::string& id = "x") {
        // The bus and the callbacks hold the listener's address. Separate allocation keeps it
        // fixed when the vector grows, which happens in the middle of a send when an action adds
        // D.
        listeners.push_back(std::make_unique<Listener>(Listener{name, &log, nullptr}));
        Listener& l = *listeners.back();
        bus.Subscribe(id, &l, l.Callback());
        return l;
    }
    void Remove(Listener& l, const std::string& id = "x") { bus.Unsubscribe(id, &l, l.Callback()); }
    std::string SendAndLog(const std::string& id = "x") {
        log.clear();
        bus.Send(id);
        return log;
    }

    Messages bus;
    // Listeners point at this string, so a bench must stay where it was created.
    std::string log;
    std::vector<std::unique_ptr<Listener>> listeners;
};

// The fixture is itself a bench, which lets tests call Add and SendAndLog directly.
class MessagesTest : public ::testing::Test, public BusBench {};

struct DuringSendCase {
    const char* name;
    // Given listeners A, B and C subscribed to "x" in that order, sets up one-shot actions.
    std::function<void(BusBench&, Listener& a, Listener& b, Listener& c)> arrange;
    // The log of the send in which the actions fire, followed by that of a send after they are
    // used up, which shows the list they left behind.
    std::string firstSend;
    std::string secondSend;
};

TEST_F(MessagesTest, SubscriptionChangesDuringASendFollowTheLiveList) {
    const DuringSendCase cases[] = {
        {"A removes itself", [](auto& t, auto& a, auto&, auto&) { a.once = [&] { t.Remove(a); }; }, "ABC", "BC"},
        {"B removes C before its turn", [](auto& t, auto&, auto& b, auto& c) { b.once = [&] { t.Remove(c); }; },
         "AB", "AB"},
        {"B removes A after its turn", [](auto& t, auto& a, auto& b, auto&) { b.once = [&] { t.Remove(a); }; },
         "ABC", "BC"},
        {"A adds D, called after the others",
         [](auto& t, auto& a, auto&, auto&) { a.once = [&] { t.Add("D"); }; }, "ABCD", "ABCD"},
        {"A leaves and comes back", [](auto& t, auto& a, auto&, auto&) {
             // Leaving and returning turns the list A, B, C into B, C, A. The running send follows
             // the live list and reaches A a second time, giving "ABCA"; the next one starts with
             // B.
             a.once = [&] {
                 t.Remove(a);
                 t.bus.Subscribe("x", &a, a.Callback());
             };
         }, "ABCA", "BCA"},
        {"A removes everyone: the send ends", [](auto& t, auto& a, auto& b, auto& c) {
             // The list is emptied from the back while its first entry is being called, and the
             // send has to stop without touching B or C.
             a.once = [&] {
                 t.Remove(c);
                 t.Remove(b);
                 t.Remove(a);
             };
         }, "A", ""},
        {"B empties the id and the pooled entry serves another", [](auto& t, auto& a, auto& b, auto& c) {
             // Emptying "x" returns its entry to the pool, and "y" then takes it for D. The send
             // of "x" must notice that the entry now serves another id, or it would go on to call
             // D.
             b.once = [&] {
                 t.Remove(a);
                 t.Remove(b);
                 t.Remove(c);
                 t.Add("D", "y");
             };
         }, "AB", ""},
        {"A sends another id in between", [](auto& t, auto& a, auto&, auto&) {
             // E listens to "y" alone, so the nested send logs it between A and B. The outer send
             // must then continue at its own place.
             t.Add("E", "y");
             a.once = [&] { t.bus.Send("y"); };
         }, "AEBC", "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BusBench t;
        Listener& a = t.Add("A");
        Listener& b = t.Add("B");
        Listener& cc = t.Add("C");
        // The actions set here run during the first send below and refer to the bench and its
        // listeners, which live until the end of this row.
        c.arrange(t, a, b, cc);
        EXPECT_EQ(t.SendAndLog(), c.firstSend);
        EXPECT_EQ(t.SendAndLog(), c.secondSend);
    }
}

TEST_F(MessagesTest, OneSubscriptionPerOwnerAndTheFirstCallbackStays) {
    Listener& a = Add("A");
    // The owner already has a subscription to "x", so this one is ignored: the count stays 1 and
    // the log shows "A", not "!".
    bus.Subscribe("x", &a, MessageCallback(a, &Listener::OnOtherMessage));
    EXPECT_EQ(bus.SubscriberCount("x"), 1);
    EXPECT_EQ(SendAndLog(), "A");

    bus.Subscribe("y", &a, MessageCallback(a, &Listener::OnOtherMessage));
    EXPECT_EQ(SendAndLog("y"), "!") << "the same owner may subscribe to another id";
}

TEST_F(MessagesTest, UnsubscribeNeedsTheSameOwnerAndTheSameHandler) {
    Listener& a = Add("A");
    Listener& b = Add("B");
    // Each of these calls gets one part wrong: the handler, the object inside the callback
    // (twice), or the id. None may remove anything, and an unknown id is no error.
    bus.Unsubscribe("x", &a, MessageCallback(a, &Listener::OnOtherMessage));
    bus.Unsubscribe("x", &a, b.Callback());
    bus.Unsubscribe("x", &b, a.Callback());
    bus.Unsubscribe("unknown", &a, a.Callback());
    EXPECT_EQ(SendAndLog(), "AB") << "nothing matched";

    bus.Unsubscribe("x", &a, MessageCallback(a, &Listener::OnMessage));
    EXPECT_EQ(SendAndLog(), "B") << "a callback made again for the same handler and object matches";
}

// Plain functions have no object to carry a log, so they share this one, and the test clears it
// before use.
std::string freeLog;
void FreeHandler(const std::any&, const std::any&) { freeLog += "F"; }
void OtherFreeHandler(const std::any&, const std::any&) { freeLog += "G"; }

TEST_F(MessagesTest, PlainFunctionsSubscribeAndCompareByFunction) {
    freeLog.clear();
    // Only the address matters here: any object can stand as owner, even an int the handler knows
    // nothing about.
    int owner = 0;
    bus.Subscribe("x", &owner, &FreeHandler);
    bus.Unsubscribe("x", &owner, &OtherFreeHandler);
    bus.Send("x");
    bus.Unsubscribe("x", &owner, &FreeHandler);
    bus.Send("x");
    EXPECT_EQ(freeLog, "F");
    EXPECT_TRUE(bus.ActiveIDs().empty());
}

TEST_F(MessagesTest, EmptiedEntriesAndRecordsArePooledAndReused) {
    Listener& a = Add("A");
    Listener& b = Add("B");
    Add("C", "y");
    // One subscriber record goes to the pool, but the entry for "x" stays active because B still
    // uses it.
    Remove(a);
    EXPECT_EQ(bus.PooledSubscribers(), 1);
    EXPECT_EQ(bus.PooledMessages(), 0);
    Remove(b);
    EXPECT_EQ(bus.ActiveIDs(), std::vector<std::string>{"y"}) << "the emptied entry left the active list";
    EXPECT_EQ(bus.PooledMessages(), 1);
    EXPECT_EQ(bus.PooledSubscribers(), 2);
    EXPECT_EQ(SendAndLog(), "");

    // Takes the pooled entry and one of the two pooled records, so the pools go from 1 and 2 to 0
    // and 1.
    bus.Subscribe("z", &b, b.Callback());
    EXPECT_EQ(bus.PooledMessages(), 0) << "the pooled entry serves the new id";
    EXPECT_EQ(bus.PooledSubscribers(), 1);
    EXPECT_EQ(bus.ActiveIDs(), (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(SendAndLog("z"), "B");
    EXPECT_EQ(SendAndLog("x"), "") << "the reused entry answers only to its new id";
}

TEST_F(MessagesTest, SenderAndDataReachEveryCallbackUnchanged) {
    struct Receiver {
        std::vector<std::pair<const int*, float>> got;
        void On(const std::any& sender, const std::any& data) {
            // any_cast throws unless the stored type matches exactly, so the sender has to arrive
            // as a const int* and the data as a float. The -1 marks a send without data.
            got.emplace_back(std::any_cast<const int*>(sender), data.has_value() ? std::any_cast<float>(data) : -1.0f);
        }
    } first, second;
    bus.Subscribe(App::MessageID::Airplane::BorderLeave, &first, MessageCallback(first, &Receiver::On));
    bus.Subscribe(App::MessageID::Airplane::BorderLeave, &second, MessageCallback(second, &Receiver::On));
    const int checker = 0;
    bus.Send(App::MessageID::Airplane::BorderLeave, &checker, 15.0f);
    bus.Send(App::MessageID::Airplane::BorderLeave, &checker);
    const std::vector<std::pair<const int*, float>> expected{{&checker, 15.0f}, {&checker, -1.0f}};
    EXPECT_EQ(first.got, expected);
    EXPECT_EQ(second.got, expected);
}

TEST_F(MessagesTest, AFailingCallbackEndsTheSendAndReachesTheSender) {
    Listener& a = Add("A");
    Add("B");
    // The exception leaves Send before B's turn, so the log holds just "A". The action is used up
    // by then, and the second send reaches both.
    a.once = [] { throw std::runtime_error("broken subscriber"); };
    log.clear();
    EXPECT_THROW(bus.Send("x"), std::runtime_error);
    EXPECT_EQ(log, "A");
    EXPECT_EQ(SendAndLog(), "AB") << "the bus is still usable";
}

// Stands for a component that gets destroyed without unsubscribing. Its callback reads the name of
// its game object, so it must not be called after that object is gone.
class Forgetful : public Engine::Behaviour {
public:
    std::string* log = nullptr;
    void OnMessage(const std::any&, const std::any&) { *log += GameObject().Name(); }
};

using MessagesWithObjectsTest = Engine::EngineTest;

TEST_F(MessagesWithObjectsTest, ADestroyedSubscriberIsDroppedNotCalled) {
    Messages bus;
    std::string log;
    auto* gone = Engine::GameObject::Create("G")->AddComponent<Forgetful>();
    auto* stays = Engine::GameObject::Create("S")->AddComponent<Forgetful>();
    gone->log = stays->log = &log;
    bus.Subscribe("x", gone, MessageCallback(*gone, &Forgetful::OnMessage));
    bus.Subscribe("x", stays, MessageCallback(*stays, &Forgetful::OnMessage));
    world.DestroyImmediate(&gone->GameObject());

    // The dead subscriber is found during the send: it is logged and removed, and the one behind
    // it is still called.
    bus.Send("x");
    EXPECT_EQ(log, "S");
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "A subscriber of message 'x' was destroyed without unsubscribing."));
    EXPECT_EQ(bus.SubscriberCount("x"), 1);

    world.DestroyImmediate(&stays->GameObject());
    bus.Send("x");
    EXPECT_TRUE(bus.ActiveIDs().empty()) << "the last one dropped takes the entry with it";
}

TEST_F(MessagesTest, IdsAreTheRootJoinedToTheSuffixAsWritten) {
    using App::MessageID;
    // No dot is added between the parts, which is why "playerweapon.changed" has none after
    // "player". The full strings are spelled out so that a change to either part is noticed.
    const std::pair<const std::string&, const char*> ids[] = {
        {MessageID::Player::Died, "player.died"},
        {MessageID::Player::Respawned, "player.respawned"},
        {MessageID::Player::WeaponChanged, "playerweapon.changed"},
        {MessageID::Player::VehicleEnter, "playervehicle.enter"},
        {MessageID::Player::VehicleLeave, "playervehicle.leave"},
        {MessageID::Player::RespawnDialogClosed, "playerrespawn.dialog.closed"},
        {MessageID::Airplane::Enter, "airplane.enter"},
        {MessageID::Airplane::Leave, "airplane.leave"},
        {MessageID::Airplane::BorderLeave, "airplane.border.leave"},
        {MessageID::Airplane::BorderEnter, "airplane.border.enter"},
        {MessageID::Dog::Died, "dog.died"},
        {MessageID::Dog::Revived, "dog.revived"},
        {MessageID::Dog::LevelUp, "dog.levelup"},
        {MessageID::Health::Changed, "health.changed"},
        {MessageID::Health::Dead, "health.dead"},
        {MessageID::Shop::ItemBought, "shop.item.bought"},
        {MessageID::Vehicle::Enter, "vehicle.enter"},
        {MessageID::Vehicle::Leave, "vehicle.leave"},
    };
    for (const auto& [id, expected] : ids) EXPECT_EQ(id, expected);
    // Both ids concern entering a vehicle, but they must differ, or subscribers of one would also
    // receive the other.
    EXPECT_NE(MessageID::Vehicle::Enter, MessageID::Player::VehicleEnter);
}

}  // namespace
