/*
 * Checks how the sensor picks the object a player can interact with, and how an object answers to
 * being initialised and used. The fixture holds one tagged player and one sensor, and Make places
 * counting objects around that player. A test hands objects to the sensor by registering them or
 * by tagging them before Initialize, then lets time pass through Update and reads the choice back.
 * Initialize has to come before the scans, because an uninitialised sensor chooses nothing.
 */
#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/interaction/InteractiveObject.h"
#include "foundation/interaction/InteractiveObjectSensor.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/testing/EngineTest.h"

namespace App::Interaction {
namespace {

// Counts the two protected hooks, so the tests can tell how often the public Initialize and
// Interact reached them.
class CountingObject : public InteractiveObject {
public:
    int initialized = 0;
    int interacted = 0;

protected:
    void OnInitialized() override { ++initialized; }
    void OnInteract() override { ++interacted; }
};

class InteractiveObjectTest : public Engine::EngineTest {
protected:
    InteractiveObjectTest() {
        Tags::DeclareAll();
        player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
    }

    // Makes an object but does not register it, so each test decides how the sensor learns of it.
    // The component belongs to its game object, and the returned pointer dies with it.
    CountingObject* Make(glm::vec3 at, float reach = InteractiveObject::DefaultInteractionDistance,
                         bool tagged = false) {
        auto* go = Engine::GameObject::Create("Interactive");
        go->Transform().SetPosition(at);
        if (tagged) go->SetTag(Tags::Interaction);
        auto* object = go->AddComponent<CountingObject>();
        object->interactionDistance = reach;
        return object;
    }

    // The player's transform is looked up at each call, so moving the player between scans needs
    // no new Initialize.
    InteractiveObjectSensor::PlayerTransformSource PlayerTransform() {
        return [this] { return &player->Transform(); };
    }

    // Initialises the sensor and runs its first scan.
    void Scan() { sensor.Update(InteractiveObjectSensor::SCAN_INTERVAL); }

    Engine::GameObject* player = nullptr;
    InteractiveObjectSensor sensor;
};

TEST_F(InteractiveObjectTest, ReachIsTheObjectsDistanceOrThreeMetres) {
    // A reach of zero or less means the default of three metres, so -1 still reaches 2.9. The
    // limit itself counts as in reach: 5.0 at reach 5 is chosen, 5.01 is not.
    const struct {
        float reach;
        float distance;
        bool inReach;
    } cases[] = {
        {0.0f, 3.0f, true}, {0.0f, 3.01f, false}, {-1.0f, 2.9f, true},
        {5.0f, 5.0f, true}, {5.0f, 5.01f, false}, {1.0f, 1.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "reach " << c.reach << " at " << c.distance);
        InteractiveObjectSensor fresh;
        fresh.Initialize(PlayerTransform());
        CountingObject* object = Make({c.distance, 0.0f, 0.0f}, c.reach);
        fresh.Register(object);
        fresh.Update(0.0f);
        EXPECT_EQ(fresh.InteractiveObject() == object, c.inReach);
        Engine::DestroyImmediate(&object->GameObject());
    }
}

TEST_F(InteractiveObjectTest, NearestWinsAndATieGoesToTheLaterEntry) {
    sensor.Initialize(PlayerTransform());
    CountingObject* far = Make({0.0f, 0.0f, 2.5f});
    CountingObject* first = Make({1.0f, 0.0f, 0.0f});
    CountingObject* second = Make({0.0f, 1.0f, 0.0f});
    // The closest of the four at 0.5 m, but its own reach of 0.2 m rules it out before distances
    // are compared. That leaves first and second tied at 1 m, ahead of far at 2.5 m.
    CountingObject* outside = Make({0.0f, 0.0f, 0.5f}, 0.2f);
    for (CountingObject* object : {far, first, second, outside}) sensor.Register(object);
    // Scan advances a whole interval, so each call brings a fresh choice instead of the one kept
    // from before.
    Scan();
    EXPECT_EQ(sensor.InteractiveObject(), second);

    sensor.Unregister(second);
    Scan();
    EXPECT_EQ(sensor.InteractiveObject(), first);

    Engine::DestroyImmediate(&first->GameObject());
    Scan();
    EXPECT_EQ(sensor.InteractiveObject(), far) << "a destroyed entry is skipped";

    player->Transform().SetPosition({0.0f, 0.0f, 40.0f});
    Scan();
    EXPECT_EQ(sensor.InteractiveObject(), nullptr) << "nothing in reach";
}

TEST_F(InteractiveObjectTest, ScansOnlyEveryThirdOfASecondAndNotBeforeInitialize) {
    CountingObject* object = Make({10.0f, 0.0f, 0.0f});
    sensor.Register(object);
    player->Transform().SetPosition({10.0f, 0.0f, 0.0f});
    sensor.Update(1.0f);
    EXPECT_EQ(sensor.InteractiveObject(), nullptr) << "not initialised";

    sensor.Initialize(PlayerTransform());
    sensor.Update(0.0f);
    ASSERT_EQ(sensor.InteractiveObject(), object) << "the first update scans";
    player->Transform().SetPosition({0.0f, 0.0f, 0.0f});
    // At 0.2 s the interval is not over, so the object stays chosen although the player is now 10
    // m away. The next 0.2 s makes 0.4 s, which is past the interval.
    sensor.Update(0.2f);
    EXPECT_EQ(sensor.InteractiveObject(), object) << "the last choice is kept between scans";
    sensor.Update(0.2f);
    EXPECT_EQ(sensor.InteractiveObject(), nullptr) << "0.33 s later the next scan sees it out of reach";
}

TEST_F(InteractiveObjectTest, InitializeTakesTheObjectsTaggedInteraction) {
    // This object is not registered, so its tag is the one way the sensor can find it, and it has
    // to exist before Initialize runs.
    CountingObject* tagged = Make({1.0f, 0.0f, 0.0f}, 3.0f, true);
    Make({0.5f, 0.0f, 0.0f});  // nearer, but neither tagged nor registered
    sensor.Initialize(PlayerTransform());
    sensor.Update(0.0f);
    EXPECT_EQ(sensor.InteractiveObject(), tagged);
}

TEST_F(InteractiveObjectTest, InitializeRunsOnceAndInteractRaisesTheEvent) {
    CountingObject* object = Make({0.0f, 0.0f, 0.0f});
    object->Initialize();
    object->Initialize();
    EXPECT_EQ(object->initialized, 1);

    object->Interact();
    EXPECT_EQ(object->interacted, 1) << "no subscribers";
    int raised = 0;
    // Subscribing after the first Interact leaves the event count one behind the hook: two calls,
    // one event.
    object->Interaction.Add([&] { ++raised; });
    object->Interact();
    EXPECT_EQ(object->interacted, 2);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace App::Interaction
