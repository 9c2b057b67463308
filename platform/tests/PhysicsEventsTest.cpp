#include <algorithm>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Counts the physics callbacks an object receives, by kind and by the other object's name.
class Recorder : public Behaviour {
public:
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    Collision lastCollision;
    Collision enterCollision;
    int fixedSteps = 0;
    bool destroySelfOnEnter = false;
    bool destroyOtherOnEnter = false;

    int Count(const std::string& kind, const std::string& other) const {
        auto it = counts.find(kind + ":" + other);
        return it == counts.end() ? 0 : it->second;
    }
    void FixedUpdate() override { ++fixedSteps; }
    void OnCollisionEnter(const Collision& c) override {
        Note("collision-enter", c.gameObject->Name());
        lastCollision = c;
        enterCollision = c;
        HandleEnter(*c.gameObject);
    }
    void OnCollisionStay(const Collision& c) override {
        Note("collision-stay", c.gameObject->Name());
        lastCollision = c;
    }
    void OnCollisionExit(const Collision& c) override { Note("collision-exit", c.gameObject->Name()); }
    void OnTriggerEnter(Collider& other) override {
        Note("trigger-enter", other.GameObject().Name());
        HandleEnter(other.GameObject());
    }
    void OnTriggerStay(Collider& other) override { Note("trigger-stay", other.GameObject().Name()); }
    void OnTriggerExit(Collider& other) override { Note("trigger-exit", other.GameObject().Name()); }

private:
    void Note(const std::string& kind, const std::string& other) {
        ++counts[kind + ":" + other];
        order.push_back(kind + ":" + other);
    }
    void HandleEnter(Engine::GameObject& other) {
        if (destroyOtherOnEnter) DestroyImmediate(&other);
        else if (destroySelfOnEnter) DestroyImmediate(&GameObject());
    }
};

enum class Kind { Static, Kinematic, Dynamic, StaticTrigger, KinematicTrigger, DynamicTrigger };

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Static: return "static";
        case Kind::Kinematic: return "kinematic";
        case Kind::Dynamic: return "dynamic";
        case Kind::StaticTrigger: return "static trigger";
        case Kind::KinematicTrigger: return "kinematic trigger";
        case Kind::DynamicTrigger: return "dynamic trigger";
    }
    return "";
}

class PhysicsEventsTest : public EngineTest {
protected:
    GameObject* Make(const std::string& name, Kind kind, const glm::vec3& position, const glm::vec3& size,
                     bool gravity = true) {
        GameObject* go = GameObject::Create(name);
        go->Transform().SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(kind == Kind::StaticTrigger || kind == Kind::KinematicTrigger || kind == Kind::DynamicTrigger);
        if (kind != Kind::Static && kind != Kind::StaticTrigger) {
            auto* body = go->AddComponent<Rigidbody>();
            body->SetIsKinematic(kind == Kind::Kinematic || kind == Kind::KinematicTrigger);
            body->SetUseGravity(gravity);
        }
        go->AddComponent<Recorder>();
        return go;
    }
    GameObject* Floor() {
        GameObject* floor = GameObject::Create("Floor");
        floor->Transform().SetPosition({0, -1, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        return floor;
    }
    static Recorder& Rec(GameObject* go) { return *go->GetComponent<Recorder>(); }
};

struct ContactCase {
    Kind lower;
    Kind upper;
    bool reports;
};

// Which pairs of bodies touch with contact callbacks: one side must be dynamic.
TEST_F(PhysicsEventsTest, ContactPairsReportByBodyKind) {
    const ContactCase cases[] = {
        {Kind::Static, Kind::Dynamic, true},      {Kind::Kinematic, Kind::Dynamic, true},
        {Kind::Dynamic, Kind::Dynamic, true},     {Kind::Static, Kind::Kinematic, false},
        {Kind::Kinematic, Kind::Kinematic, false}, {Kind::Static, Kind::Static, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.lower)) + " under " + KindName(c.upper));
        World local;
        GameObject* floor = Floor();
        floor->SetLayer(8);
        GameObject* lower = Make("Lower", c.lower, {0, 0, 0}, {1, 1, 1});
        GameObject* upper = Make("Upper", c.upper, {0, 1.0f, 0}, {1, 1, 1});
        for (int i = 0; i < 30; ++i) local.Step(1.0f / 60.0f);
        int steps = Rec(upper).fixedSteps;
        if (c.reports) {
            EXPECT_EQ(Rec(lower).Count("collision-enter", "Upper"), 1);
            EXPECT_EQ(Rec(upper).Count("collision-enter", "Lower"), 1);
            EXPECT_EQ(Rec(upper).Count("collision-stay", "Lower"), steps - 1);
            EXPECT_EQ(Rec(lower).Count("collision-stay", "Upper"), steps - 1);
        } else {
            EXPECT_TRUE(Rec(lower).order.empty() || Rec(lower).Count("collision-enter", "Upper") == 0);
            EXPECT_EQ(Rec(upper).Count("collision-enter", "Lower"), 0);
        }
        // Taking the upper one away ends the contact on both sides, once.
        upper->Transform().SetPosition({50, 50, 50});
        if (auto* body = upper->GetComponent<Rigidbody>()) body->SetUseGravity(false);
        for (int i = 0; i < 6; ++i) local.Step(1.0f / 60.0f);
        EXPECT_EQ(Rec(lower).Count("collision-exit", "Upper"), c.reports ? 1 : 0);
        EXPECT_EQ(Rec(upper).Count("collision-exit", "Lower"), c.reports ? 1 : 0);
    }
}

struct TriggerCase {
    Kind trigger;
    Kind other;
};

// Triggers report against anything on colliding layers: bodies, static and sleeping colliders, other triggers.
TEST_F(PhysicsEventsTest, TriggerEnterStayExitForEveryKindOfPartner) {
    const TriggerCase cases[] = {
        {Kind::StaticTrigger, Kind::Static},        {Kind::StaticTrigger, Kind::Dynamic},
        {Kind::StaticTrigger, Kind::Kinematic},     {Kind::StaticTrigger, Kind::StaticTrigger},
        {Kind::DynamicTrigger, Kind::Static},       {Kind::KinematicTrigger, Kind::Static},
        {Kind::KinematicTrigger, Kind::DynamicTrigger},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.trigger)) + " with " + KindName(c.other));
        World local;
        GameObject* zone = Make("Zone", c.trigger, {0, 0, 0}, {2, 2, 2}, false);
        GameObject* other = Make("Other", c.other, {0.5f, 0, 0}, {1, 1, 1}, false);
        for (int i = 0; i < 12; ++i) local.Step(1.0f / 60.0f);
        int steps = Rec(zone).fixedSteps;
        ASSERT_GT(steps, 2);
        EXPECT_EQ(Rec(zone).Count("trigger-enter", "Other"), 1);
        EXPECT_EQ(Rec(other).Count("trigger-enter", "Zone"), 1);
        EXPECT_EQ(Rec(zone).Count("trigger-stay", "Other"), steps - 1);
        EXPECT_EQ(Rec(other).Count("trigger-stay", "Zone"), steps - 1);
        EXPECT_EQ(Rec(zone).Count("collision-enter", "Other"), 0);

        other->Transform().SetPosition({10, 0, 0});
        for (int i = 0; i < 3; ++i) local.Step(1.0f / 60.0f);
        EXPECT_EQ(Rec(zone).Count("trigger-exit", "Other"), 1);
        EXPECT_EQ(Rec(other).Count("trigger-exit", "Zone"), 1);
    }
}

// Triggers of every shape meet colliders of every shape where they touch or overlap, and not 3 cm apart; two boxes
// are met as exact boxes, corner to corner.
TEST_F(PhysicsEventsTest, TriggersOfEveryShapeMeetEveryShapeWhereTheyTouch) {
    struct Shape {
        const char* name;
        std::function<Collider*(GameObject&)> add;
        glm::vec3 half;  // reach from the centre along x and down along y
    };
    const Shape shapes[] = {
        {"box", [](GameObject& g) { return g.AddComponent<BoxCollider>(); }, {0.5f, 0.5f, 0}},
        {"turned box",
         [](GameObject& g) {
             g.Transform().SetEulerAngles({0, 45, 0});
             return g.AddComponent<BoxCollider>();
         },
         {0.70711f, 0.5f, 0}},
        {"sphere", [](GameObject& g) { return g.AddComponent<SphereCollider>(); }, {0.5f, 0.5f, 0}},
        {"capsule",
         [](GameObject& g) {
             auto* capsule = g.AddComponent<CapsuleCollider>();
             capsule->SetRadius(0.3f);
             capsule->SetHeight(1.6f);
             return capsule;
         },
         {0.3f, 0.8f, 0}},
    };
    auto ground = std::make_shared<CollisionMesh>();
    ground->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    ground->indices = {0, 3, 2, 0, 2, 1};
    for (const Shape& trigger : shapes) {
        for (float gap : {-0.03f, 0.03f}) {
            for (const Shape& other : shapes) {
                SCOPED_TRACE(std::string(trigger.name) + " trigger, " + other.name + ", gap " + std::to_string(gap));
                World local;
                GameObject* zone = GameObject::Create("Zone");
                trigger.add(*zone)->SetIsTrigger(true);
                auto* seen = zone->AddComponent<Recorder>();
                GameObject* target = GameObject::Create("Other");
                target->Transform().SetPosition({trigger.half.x + other.half.x + gap, 0, 0});
                other.add(*target);
                for (int i = 0; i < 3; ++i) local.Step(1.0f / 60.0f);
                EXPECT_EQ(seen->Count("trigger-enter", "Other"), gap < 0.0f ? 1 : 0);
            }
            SCOPED_TRACE(std::string(trigger.name) + " trigger over a mesh, gap " + std::to_string(gap));
            World local;
            GameObject* zone = GameObject::Create("Zone");
            zone->Transform().SetPosition({0.3f, trigger.half.y + gap, 0.2f});
            trigger.add(*zone)->SetIsTrigger(true);
            auto* seen = zone->AddComponent<Recorder>();
            GameObject::Create("Ground")->AddComponent<MeshCollider>()->SetMesh(ground);
            for (int i = 0; i < 3; ++i) local.Step(1.0f / 60.0f);
            EXPECT_EQ(seen->Count("trigger-enter", "Ground"), gap < 0.0f ? 1 : 0);
        }
    }
}

// A trigger passes over the colliders of the body it rides on; as a body comes and goes above it, what it rides
// on, and so what it reports, follows at once.
TEST_F(PhysicsEventsTest, TriggerFollowsTheBodyItRidesOnAsBodiesComeAndGo) {
    GameObject* cart = GameObject::Create("Cart");
    cart->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
    GameObject* sensor = GameObject::Create("Sensor", &cart->Transform());
    auto* zone = sensor->AddComponent<SphereCollider>();
    zone->SetRadius(1.5f);
    zone->SetIsTrigger(true);
    sensor->AddComponent<Recorder>();
    Step(3);
    EXPECT_EQ(Rec(sensor).Count("trigger-enter", "Cart"), 1);
    EXPECT_EQ(zone->AttachedRigidbody(), nullptr);

    auto* body = cart->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    EXPECT_EQ(zone->AttachedRigidbody(), body);
    Step(3);
    EXPECT_EQ(Rec(sensor).Count("trigger-exit", "Cart"), 1);

    DestroyImmediate(body);
    EXPECT_EQ(zone->AttachedRigidbody(), nullptr);
    Step(3);
    EXPECT_EQ(Rec(sensor).Count("trigger-enter", "Cart"), 2);
}

// A car's sensor box grows and shrinks with its speed through its parent's scale, step after step: it meets
// what its new size reaches, once, stays with it while it keeps changing, and parts when it shrinks away.
TEST_F(PhysicsEventsTest, TriggerScaledEveryStepMeetsWhatItsSizeReaches) {
    GameObject* post = Make("Post", Kind::Static, {0, 0, 3}, {1, 1, 1});
    GameObject* cart = Make("Cart", Kind::Kinematic, {0, 0, 0}, {1, 1, 1});
    GameObject* holder = GameObject::Create("Holder", &cart->Transform());
    holder->Transform().SetLocalPosition({0, 0, 0.6f});
    GameObject* sensor = GameObject::Create("Sensor", &holder->Transform());
    auto* box = sensor->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter({0, 0, 0.5f});
    sensor->AddComponent<Recorder>();
    const auto scaleTo = [&](float from, float to) {
        const float step = to > from ? 0.1f : -0.1f;
        for (float z = from; step > 0 ? z <= to : z >= to; z += step) {
            holder->Transform().SetLocalScale({1.0f, 1.0f, z});
            Step();
        }
    };
    Step(3);
    scaleTo(1.0f, 1.5f);
    EXPECT_EQ(Rec(sensor).Count("trigger-enter", "Post"), 0);
    scaleTo(1.5f, 3.0f);  // reaches the post's near face (z 2.5) past a scale of 1.9
    EXPECT_EQ(Rec(sensor).Count("trigger-enter", "Post"), 1);
    EXPECT_EQ(Rec(post).Count("trigger-enter", "Sensor"), 1);
    EXPECT_GT(Rec(sensor).Count("trigger-stay", "Post"), 5);
    EXPECT_EQ(Rec(sensor).Count("trigger-exit", "Post"), 0);
    scaleTo(3.0f, 1.0f);
    EXPECT_EQ(Rec(sensor).Count("trigger-exit", "Post"), 1);
    EXPECT_EQ(Rec(sensor).Count("trigger-enter", "Post"), 1);
    // Queries see the shrunk box too: a ray from between the box and the post meets the box's end.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 2.2f}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.point.z, 1.6f, 0.05f);
}

// The spawn search moves a body-less trigger box onto a lane and reads what it found two steps later.
TEST_F(PhysicsEventsTest, TeleportedBodylessTriggerFindsWhatIsAtItsNewPlace) {
    Floor();
    GameObject* parked = Make("Parked", Kind::Static, {30, 0.5f, 0}, {2, 1, 4});
    GameObject* probe = Make("Probe", Kind::StaticTrigger, {0, 0.5f, 0}, {2, 1, 4});
    Step(3);
    EXPECT_EQ(Rec(probe).Count("trigger-enter", "Parked"), 0);
    probe->Transform().SetPosition({30, 0.5f, 1});
    Step(3);
    EXPECT_EQ(Rec(probe).Count("trigger-enter", "Parked"), 1);
    EXPECT_EQ(Rec(parked).Count("trigger-enter", "Probe"), 1);
}

// A trigger and a static collider meet whichever was made first and however long both have rested, and part
// and meet again as either is moved away and back.
TEST_F(PhysicsEventsTest, RestingTriggerAndStaticColliderMeetWhicheverCameFirst) {
    for (const bool triggerFirst : {true, false}) {
        SCOPED_TRACE(triggerFirst ? "trigger made first" : "collider made first");
        World local;
        const auto step = [&](int steps) {
            for (int i = 0; i < steps; ++i) local.Step(1.0f / 60.0f);
        };
        GameObject* zone = nullptr;
        GameObject* post = nullptr;
        if (triggerFirst) zone = Make("Zone", Kind::StaticTrigger, {0, 0, 0}, {2, 2, 2});
        step(20);
        post = Make("Post", Kind::Static, {0.5f, 0, 0}, {1, 1, 1});
        step(20);
        if (!triggerFirst) zone = Make("Zone", Kind::StaticTrigger, {0, 0, 0}, {2, 2, 2});
        step(40);
        EXPECT_EQ(Rec(zone).Count("trigger-enter", "Post"), 1);
        EXPECT_EQ(Rec(post).Count("trigger-enter", "Zone"), 1);
        EXPECT_GT(Rec(zone).Count("trigger-stay", "Post"), 10);

        for (GameObject* moved : {post, zone}) {
            const glm::vec3 home = moved->Transform().Position();
            moved->Transform().SetPosition(home + glm::vec3(0, 0, 30));
            step(40);
            moved->Transform().SetPosition(home);
            step(3);
        }
        EXPECT_EQ(Rec(zone).Count("trigger-exit", "Post"), 2);
        EXPECT_EQ(Rec(post).Count("trigger-exit", "Zone"), 2);
        EXPECT_EQ(Rec(zone).Count("trigger-enter", "Post"), 3);
    }
}

// Two triggers are tested where both stand after the step, so a trigger riding a body parts from a resting one
// at the same step whichever of them was made first.
TEST_F(PhysicsEventsTest, TriggersPartAtTheSameStepWhicheverWasMadeFirst) {
    std::vector<int> exitSteps;
    for (const bool moverFirst : {true, false}) {
        SCOPED_TRACE(moverFirst ? "riding trigger made first" : "resting trigger made first");
        World local;
        const auto makeMover = [&] { return Make("Mover", Kind::DynamicTrigger, {0, 0, 0}, {1, 1, 1}, false); };
        const auto makePost = [&] { return Make("Post", Kind::StaticTrigger, {0.5f, 0, 0}, {1, 1, 1}); };
        GameObject* mover = moverFirst ? makeMover() : nullptr;
        GameObject* post = makePost();
        if (!mover) mover = makeMover();
        for (int i = 0; i < 3; ++i) local.Step(1.0f / 60.0f);
        ASSERT_EQ(Rec(post).Count("trigger-enter", "Mover"), 1);

        mover->GetComponent<Rigidbody>()->SetVelocity({-3.0f, 0, 0});
        int steps = 0;
        while (Rec(post).Count("trigger-exit", "Mover") == 0 && steps < 120) {
            local.Step(1.0f / 60.0f);
            ++steps;
        }
        EXPECT_EQ(Rec(mover).Count("trigger-exit", "Post"), 1);
        exitSteps.push_back(steps);
    }
    EXPECT_EQ(exitSteps[0], exitSteps[1]);
}

// Layers and the collision matrix decide which trigger pairs exist: a change parts an overlapping pair at the
// next step and undoing it brings the pair back, for a static collider and for a body.
TEST_F(PhysicsEventsTest, TriggerPairsFollowLayerAndMatrixChanges) {
    for (const Kind kind : {Kind::Static, Kind::Dynamic}) {
        SCOPED_TRACE(KindName(kind));
        World local;
        const auto step = [&](int steps) {
            for (int i = 0; i < steps; ++i) local.Step(1.0f / 60.0f);
        };
        GameObject* zone = Make("Zone", Kind::StaticTrigger, {0, 0, 0}, {2, 2, 2});
        GameObject* other = Make("Other", kind, {0.5f, 0, 0}, {1, 1, 1}, false);
        zone->SetLayer(8);
        struct Change {
            const char* what;
            std::function<void()> make;
            int enters, exits;  // on both sides, counted from the start
        };
        const Change changes[] = {
            {"nothing yet", [] {}, 1, 0},
            {"zone's layer ignores the other's", [] { Physics::IgnoreLayerCollision(8, 0); }, 1, 1},
            {"other moves to a layer the zone meets", [&] { other->SetLayer(9); }, 2, 1},
            {"that layer ignored too", [] { Physics::IgnoreLayerCollision(8, 9); }, 2, 2},
            {"and met again", [] { Physics::IgnoreLayerCollision(8, 9, false); }, 3, 2},
        };
        for (const Change& change : changes) {
            SCOPED_TRACE(change.what);
            change.make();
            step(3);
            EXPECT_EQ(Rec(zone).Count("trigger-enter", "Other"), change.enters);
            EXPECT_EQ(Rec(other).Count("trigger-enter", "Zone"), change.enters);
            EXPECT_EQ(Rec(zone).Count("trigger-exit", "Other"), change.exits);
            EXPECT_EQ(Rec(other).Count("trigger-exit", "Zone"), change.exits);
        }
    }
}

// A sleeping body is seen by a trigger moved onto it, and stays asleep; a contact pair asleep on both sides
// keeps touching without stay callbacks and without an exit.
TEST_F(PhysicsEventsTest, SleepingBodiesMeetTriggersAndPauseTheirStays) {
    Floor();
    GameObject* crate = Make("Crate", Kind::Dynamic, {0, 0, 0}, {1, 1, 1});
    Step(30);
    auto* body = crate->GetComponent<Rigidbody>();
    int stays = Rec(crate).Count("collision-stay", "Floor");
    ASSERT_GT(stays, 10);
    body->Sleep();
    Step(10);
    EXPECT_EQ(Rec(crate).Count("collision-stay", "Floor"), stays);
    EXPECT_EQ(Rec(crate).Count("collision-exit", "Floor"), 0);

    GameObject* probe = Make("Probe", Kind::StaticTrigger, {10, 0, 0}, {2, 2, 2});
    Step(2);
    probe->Transform().SetPosition({0.5f, 0, 0});
    Step(3);
    EXPECT_EQ(Rec(crate).Count("trigger-enter", "Probe"), 1);
    EXPECT_EQ(Rec(probe).Count("trigger-enter", "Crate"), 1);
    EXPECT_TRUE(body->IsSleeping());
    auto found = Physics::OverlapSphere({0, 0, 0}, 0.2f);
    EXPECT_NE(std::find(found.begin(), found.end(), crate->GetComponent<Collider>()), found.end());
}

// Deactivating a trigger reports exit at once to both sides; activating it again reports enter again.
TEST_F(PhysicsEventsTest, DeactivatedTriggerExitsAndReentersWhenActivated) {
    GameObject* zone = Make("Zone", Kind::StaticTrigger, {0, 0, 0}, {2, 2, 2});
    GameObject* other = Make("Other", Kind::Kinematic, {0, 0, 0}, {1, 1, 1});
    Step(3);
    ASSERT_EQ(Rec(other).Count("trigger-enter", "Zone"), 1);
    zone->SetActive(false);
    EXPECT_EQ(Rec(other).Count("trigger-exit", "Zone"), 1);
    EXPECT_EQ(Rec(zone).Count("trigger-exit", "Other"), 1);
    int staysWhileAway = Rec(other).Count("trigger-stay", "Zone");
    Step(3);
    EXPECT_EQ(Rec(other).Count("trigger-stay", "Zone"), staysWhileAway);
    zone->SetActive(true);
    Step(3);
    EXPECT_EQ(Rec(other).Count("trigger-enter", "Zone"), 2);
}

// A callback that destroys an object of the pair stops the dispatch to it, and the survivor hears the exit.
TEST_F(PhysicsEventsTest, DestroyingAnObjectInsideACallbackIsSafe) {
    struct Case {
        const char* name;
        bool zoneDestroysOther;
    };
    for (const Case& c : {Case{"zone destroys the visitor", true}, Case{"visitor destroys itself", false}}) {
        SCOPED_TRACE(c.name);
        World local;
        GameObject* zone = Make("Zone", Kind::StaticTrigger, {0, 0, 0}, {2, 2, 2});
        GameObject* visitor = Make("Visitor", Kind::Kinematic, {0, 0, 0}, {1, 1, 1});
        visitor->AddComponent<Recorder>();  // a second receiver on the object that goes away
        Ref<GameObject> visitorRef(visitor);
        if (c.zoneDestroysOther) Rec(zone).destroyOtherOnEnter = true;
        else Rec(visitor).destroySelfOnEnter = true;
        for (int i = 0; i < 6; ++i) local.Step(1.0f / 60.0f);
        EXPECT_FALSE(visitorRef);
        EXPECT_EQ(Rec(zone).Count("trigger-enter", "Visitor"), 1);
        EXPECT_EQ(Rec(zone).Count("trigger-exit", "Visitor"), 1);
        EXPECT_EQ(Rec(zone).Count("trigger-stay", "Visitor"), 0);
    }
}

// A scene that unloads takes its pairs along silently: what survives the load hears no exit from it.
TEST_F(PhysicsEventsTest, SceneUnloadDropsPairsWithoutCallbacks) {
    world.Scenes().Register("Shop", [this](Scene&) { Make("Zone", Kind::StaticTrigger, {0, 0, 0}, {4, 4, 4}); });
    world.Scenes().Register("Street", [](Scene&) {});
    world.Scenes().LoadScene("Shop");
    Step(2);
    GameObject* kept = Make("Kept", Kind::Kinematic, {0, 0, 0}, {1, 1, 1});
    DontDestroyOnLoad(kept);
    Step(3);
    ASSERT_EQ(Rec(kept).Count("trigger-enter", "Zone"), 1);
    world.Scenes().LoadScene("Street");
    Step(3);
    int stays = Rec(kept).Count("trigger-stay", "Zone");
    Step(3);
    EXPECT_EQ(Rec(kept).Count("trigger-stay", "Zone"), stays);
    EXPECT_EQ(Rec(kept).Count("trigger-exit", "Zone"), 0);
    EXPECT_EQ(logs.Count(LogLevel::Exception), 0u);
}

// Contacts carry the receiver's view: the other side, normals pointing into the receiver, impulse, velocity.
TEST_F(PhysicsEventsTest, CollisionDescribesTheOtherSideForEachReceiver) {
    GameObject* floor = Floor();
    floor->AddComponent<Recorder>();
    GameObject* ball = GameObject::Create("Ball");
    ball->Transform().SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* body = ball->AddComponent<Rigidbody>();
    ball->AddComponent<Recorder>();
    Step(40);
    ASSERT_EQ(Rec(ball).Count("collision-enter", "Floor"), 1);

    // First contact of the ball: it was falling, so the floor moves up relative to it.
    Recorder& ballRec = Rec(ball);
    Recorder& floorRec = Rec(floor);
    const Collision& onBall = ballRec.lastCollision;
    EXPECT_EQ(onBall.gameObject, floor);
    EXPECT_EQ(onBall.rigidbody, nullptr);
    ASSERT_GT(onBall.ContactCount(), 0);
    EXPECT_NEAR(onBall.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(onBall.GetContact(0).otherCollider, floor->GetComponent<Collider>());
    EXPECT_EQ(onBall.GetContact(0).thisCollider, ball->GetComponent<Collider>());
    EXPECT_NEAR(onBall.GetContact(0).point.y, -0.5f, 0.05f);
    EXPECT_GT(onBall.impulse.y, 0.0f);

    const Collision& onFloor = floorRec.lastCollision;
    EXPECT_EQ(onFloor.gameObject, ball);
    EXPECT_EQ(onFloor.rigidbody, body);
    EXPECT_NEAR(onFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_LT(onFloor.impulse.y, 0.0f);
}

TEST_F(PhysicsEventsTest, RelativeVelocityIsReadBeforeTheSolverStopsTheFall) {
    GameObject* floor = Floor();
    auto* floorRec = floor->AddComponent<Recorder>();
    GameObject* ball = GameObject::Create("Ball");
    ball->Transform().SetPosition({0, 0.55f, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, -4, 0});
    auto* rec = ball->AddComponent<Recorder>();
    Step(20);
    ASSERT_EQ(rec->Count("collision-enter", "Floor"), 1);
    // The ball sees the floor coming up at it; the floor sees the ball coming down.
    EXPECT_NEAR(rec->enterCollision.relativeVelocity.y, 4.0f, 1e-3f);
    EXPECT_NEAR(floorRec->enterCollision.relativeVelocity.y, -4.0f, 1e-3f);
    EXPECT_GT(body->Velocity().y, -1.0f);
}

// Callbacks reach every component of both objects and of the object carrying the body, enabled or not.
TEST_F(PhysicsEventsTest, CallbacksReachDisabledComponentsAndTheBodyObject) {
    Floor();
    GameObject* car = GameObject::Create("Car");
    car->Transform().SetPosition({0, 1.5f, 0});
    car->AddComponent<Rigidbody>();
    auto* onCar = car->AddComponent<Recorder>();
    onCar->SetEnabled(false);
    GameObject* bumper = GameObject::Create("Bumper", &car->Transform());
    bumper->AddComponent<BoxCollider>();
    auto* onBumper = bumper->AddComponent<Recorder>();
    Step(40);
    EXPECT_EQ(onBumper->Count("collision-enter", "Floor"), 1);
    EXPECT_EQ(onCar->Count("collision-enter", "Floor"), 1);
}

// Objects where nothing heard a contact are passed over from then on, until a component that hears joins them;
// a listener that joins hears the next calls, enabled or not.
TEST_F(PhysicsEventsTest, AListenerJoiningAnObjectWhereNothingHeardHearsTheNextCalls) {
    GameObject* floor = Floor();
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    Step(20);
    auto* onFloor = floor->AddComponent<Recorder>();
    onFloor->SetEnabled(false);
    auto* onBall = ball->AddComponent<Recorder>();
    Step(5);
    EXPECT_GT(onFloor->Count("collision-stay", "Ball"), 0);
    EXPECT_GT(onBall->Count("collision-stay", "Floor"), 0);
    ball->Transform().SetPosition({0, 5, 0});
    Step(80);
    for (Recorder* rec : {onFloor, onBall}) {
        EXPECT_EQ(rec->Count("collision-exit", rec == onFloor ? "Ball" : "Floor"), 1);
        EXPECT_EQ(rec->Count("collision-enter", rec == onFloor ? "Ball" : "Floor"), 1);
    }
}

// A body collides with its one collider's shape while that collider sits at its centre of mass, with the compound
// of its colliders otherwise: changing over as colliders come and go and the centre moves keeps its contact going
// (no second enter, no exit) and its hits naming the collider hit.
TEST_F(PhysicsEventsTest, ContactGoesOnAsABodyGainsAndLosesColliders) {
    Floor();
    GameObject* walker = GameObject::Create("Walker");
    walker->Transform().SetPosition({0, -0.45f, 0});
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    capsule->SetHeight(2.0f);
    capsule->SetRadius(0.3f);
    auto* body = walker->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Recorder& rec = *walker->AddComponent<Recorder>();
    Step(20);
    GameObject* pack = GameObject::Create("Pack", &walker->Transform());
    pack->Transform().SetLocalPosition({0, 1.2f, -0.5f});
    auto* packBox = pack->AddComponent<BoxCollider>();
    packBox->SetSize({0.4f, 0.4f, 0.4f});
    Step(10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, -0.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, packBox);
    EXPECT_EQ(hit.rigidbody, body);
    DestroyImmediate(packBox);
    Step(10);
    body->SetCenterOfMass({0, 0.5f, 0});
    Step(10);
    body->ResetCenterOfMass();
    Step(10);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(walker->Transform().Position().y, -0.5f, 0.02f);
    EXPECT_EQ(rec.Count("collision-enter", "Floor"), 1);
    EXPECT_EQ(rec.Count("collision-exit", "Floor"), 0);
    EXPECT_GT(rec.Count("collision-stay", "Floor"), 40);
}

// Hears trigger exits and nothing else: the callbacks its type leaves empty stop being called, this one does not.
class ExitListener : public Behaviour {
public:
    int exits = 0;
    void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(PhysicsEventsTest, ATypeHearsTheCallbacksItOverridesAfterTheOnesItLeavesEmpty) {
    GameObject* zone = Make("Zone", Kind::StaticTrigger, {0, 0, 0}, {2, 2, 2});
    auto* listener = zone->AddComponent<ExitListener>();
    GameObject* visitor = Make("Visitor", Kind::Kinematic, {0.5f, 0, 0}, {1, 1, 1}, false);
    for (int visit = 1; visit <= 2; ++visit) {
        visitor->Transform().SetPosition({0.5f, 0, 0});
        Step(6);
        visitor->Transform().SetPosition({10, 0, 0});
        Step(3);
        EXPECT_EQ(listener->exits, visit);
    }
    // A listener added later, on another object, hears the exits too.
    auto* late = visitor->AddComponent<ExitListener>();
    visitor->Transform().SetPosition({0.5f, 0, 0});
    Step(6);
    visitor->Transform().SetPosition({10, 0, 0});
    Step(3);
    EXPECT_EQ(late->exits, 1);
    EXPECT_EQ(Rec(zone).Count("trigger-enter", "Visitor"), 3);
    EXPECT_EQ(Rec(zone).Count("trigger-exit", "Visitor"), 3);
    EXPECT_GT(Rec(zone).Count("trigger-stay", "Visitor"), 6);
}

}  // namespace
}  // namespace Engine
