/*
 * Checks how ServiceLocator finds services, keeps them for the length of a scene and starts afresh
 * after the next load. The fixture registers two scenes, North and South, with the same kinds of
 * objects under different names, so a stale answer shows up as the wrong name. Requests go through
 * the locator's static functions, messages travel over its bus to the Hearer in the scene, and the
 * helper objects are counted to see how many registries are alive. The remaining tests cover
 * lookups by tag, which work without the registry, and the player model.
 */
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/EngineTest.h"

namespace {

using App::MessageCallback;
using App::ServiceLocator;

class Radio : public Engine::Behaviour {
public:
    // Tells which scene a radio came from, so a cached one can be told from a fresh one.
    std::string label;
};
class Missing : public Engine::Behaviour {};
// Has no Behaviour base, so finding it means matching components by an interface they implement.
class IPanelSource {
public:
    virtual ~IPanelSource() = default;
    virtual int Panels() const = 0;
};
class PanelHub : public Engine::Behaviour, public IPanelSource {
public:
    int Panels() const override { return 3; }
};

// The registry keeps the player subsystem's model without knowing its type; this one only records what it
// was made over.
class SceneModel {
public:
    // GetPlayerModel makes the model itself, so the type it is given must be constructible from
    // these two arguments in this order.
    SceneModel(Engine::GameObject* player, bool isRoot) : player(player), isRoot(isRoot) {}
    Engine::GameObject* PlayerObject() const { return player.Get(); }
    Engine::Transform* Transform() const { return player ? &player->Transform() : nullptr; }
    bool IsRoot() const { return isRoot; }

private:
    // A Ref turns false once its object is destroyed, so a model that outlives its player answers
    // null instead of a dangling pointer.
    Engine::Ref<Engine::GameObject> player;
    bool isRoot;
};

SceneModel& PlayerModel() { return ServiceLocator::GetPlayerModel<SceneModel>(); }

// Counts the messages it hears on one id while it lives in a scene.
class Hearer : public Engine::Behaviour {
public:
    int heard = 0;
    void Listen(const std::any&, const std::any&) { ++heard; }
    void OnCreate() override { ServiceLocator::SubscibeMessage(App::MessageID::Player::Died, this, Callback()); }
    // Must name the same id, owner and method as the subscription. It also runs while a scene is
    // being unloaded, so the locator is asked for its bus in the middle of the teardown.
    void OnDestroy() override { ServiceLocator::UnsubscribeMessage(App::MessageID::Player::Died, this, Callback()); }
    // Makes a new callback on each call, so subscribing and unsubscribing pass separate objects
    // that name the same target and method.
    MessageCallback Callback() { return MessageCallback(*this, &Hearer::Listen); }
};

class ServiceLocatorTest : public Engine::EngineTest {
protected:
    ServiceLocatorTest() {
        // The tags are declared before the scene builders below hand them out. Those builders
        // capture the name by value, because they run at LoadScene, when the loop variable is long
        // gone.
        App::Tags::DeclareAll();
        // Each scene holds a radio labelled with the scene's name, a player and a listener of the bus.
        for (const std::string name : {"North", "South"})
            Engine::SceneManager::Current().Register(name, [name](Engine::Scene&) {
                Engine::GameObject::Create("Radio " + name)->AddComponent<Radio>()->label = name;
                Engine::GameObject::Create("Player " + name)->SetTag(App::Tags::Player);
                Engine::GameObject::Create("Hearer " + name)->AddComponent<Hearer>();
            });
    }

    // Looks at aliveness as well as the name, so that a destroyed object which is still listed
    // does not count.
    int CountAlive(const std::string& name) {
        int n = 0;
        for (Engine::GameObject* go : world.Objects())
            if (go->IsAlive() && go->Name() == name) ++n;
        return n;
    }
    Hearer* HearerOf(const std::string& scene) {
        return Engine::FindObject("Hearer " + scene)->GetComponent<Hearer>();
    }
};

TEST_F(ServiceLocatorTest, GetSearchesOncePerSceneAndRemembersMisses) {
    auto* radio = Engine::GameObject::Create("Radio")->AddComponent<Radio>();
    EXPECT_EQ(ServiceLocator::Get<Radio>(), radio);
    // Passing false asks quietly: a miss gives null and logs nothing, but it is remembered all the
    // same, as the next lookups show.
    EXPECT_EQ(ServiceLocator::Get<Missing>(false), nullptr);
    EXPECT_TRUE(logs.Entries().empty());

    // Made after the first lookup: not found in this scene, and each asking call logs.
    Engine::GameObject::Create("Late")->AddComponent<Missing>();
    EXPECT_EQ(ServiceLocator::Get<Missing>(), nullptr);
    EXPECT_EQ(ServiceLocator::Get<Missing>(), nullptr);
    const std::string missing = "Service '" + App::TypeNames::Of<Missing>() + "' was not found.";
    // Two asking calls, two errors: the remembered miss saves the search but not the message. The
    // quiet call before them adds none.
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, missing));

    // A destroyed service counts as nothing and stays so, even when another one appears.
    world.DestroyImmediate(&radio->GameObject());
    Engine::GameObject::Create("Second radio")->AddComponent<Radio>();
    logs.Clear();
    EXPECT_EQ(ServiceLocator::Get<Radio>(false), nullptr);
    EXPECT_TRUE(logs.Entries().empty());
    EXPECT_EQ(ServiceLocator::Get<Radio>(), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Service '" + App::TypeNames::Of<Radio>() + "' was not found."));
}

TEST_F(ServiceLocatorTest, GetSkipsInactiveObjectsAndFindsInterfaces) {
    // Made before the active radio, so a search that took inactive objects into account would come
    // upon this one first.
    auto* off = Engine::GameObject::Create("Switched off");
    off->AddComponent<Radio>();
    off->SetActive(false);
    auto* on = Engine::GameObject::Create("On")->AddComponent<Radio>();
    auto* hub = Engine::GameObject::Create("Hub")->AddComponent<PanelHub>();
    EXPECT_EQ(ServiceLocator::Get<Radio>(), on);
    IPanelSource* source = ServiceLocator::Get<IPanelSource>();
    // The interface is the second base of PanelHub, so its address can differ from that of the
    // Behaviour part. The cast gives the address that a correct lookup must return.
    ASSERT_EQ(source, static_cast<IPanelSource*>(hub));
    EXPECT_EQ(source->Panels(), 3);
    EXPECT_EQ(ServiceLocator::Get(App::ServiceType::Of<PanelHub>()), hub) << "the untyped form";
}

TEST_F(ServiceLocatorTest, FirstRequestAfterASceneLoadRebuildsEverything) {
    auto& scenes = Engine::SceneManager::Current();
    scenes.LoadScene("North");
    EXPECT_EQ(ServiceLocator::Get<Radio>()->label, "North");
    EXPECT_EQ(ServiceLocator::Get<Missing>(false), nullptr);
    // This pointer is good only while the North state lives; after the next load the model is
    // asked for again.
    SceneModel* northModel = &PlayerModel();
    EXPECT_EQ(northModel->PlayerObject()->Name(), "Player North");
    ServiceLocator::SendMessage(App::MessageID::Player::Died);
    EXPECT_EQ(HearerOf("North")->heard, 1);

    // Something outside the scenes keeps listening on the bus of the North scene.
    struct Outsider {
        int heard = 0;
        void Listen(const std::any&, const std::any&) { ++heard; }
    } outsider;
    ServiceLocator::SubscibeMessage(App::MessageID::Player::Died, &outsider, MessageCallback(outsider, &Outsider::Listen));
    ServiceLocator::SendMessage(App::MessageID::Player::Died);
    // Proves that the outsider was really subscribed; without it, the unchanged count after the
    // South load would show nothing.
    ASSERT_EQ(outsider.heard, 1);

    scenes.LoadScene("South");
    // Added after the load but before the first request in South, so the rebuilt registry can
    // still find it. Moved below the first request for Missing, it would be remembered as a miss.
    Engine::GameObject::Create("Now there")->AddComponent<Missing>();
    EXPECT_EQ(ServiceLocator::Get<Radio>()->label, "South") << "the cached North radio is searched again";
    EXPECT_NE(ServiceLocator::Get<Missing>(false), nullptr) << "the North miss is forgotten";
    EXPECT_EQ(PlayerModel().PlayerObject()->Name(), "Player South");
    EXPECT_EQ(PlayerModel().Transform(), &Engine::FindObject("Player South")->Transform());

    ServiceLocator::SendMessage(App::MessageID::Player::Died);
    EXPECT_EQ(HearerOf("South")->heard, 1);
    // Still 1 from the North message. The outsider did not unsubscribe, so it is the change of bus
    // that cuts it off.
    EXPECT_EQ(outsider.heard, 1) << "subscriptions of the old scene no longer receive";
    // The North helper went with its scene, and the requests in South made exactly one new one.
    EXPECT_EQ(CountAlive("ServiceLocatorHelper"), 1);
}

TEST_F(ServiceLocatorTest, AskingWhileTheOldSceneIsTornDownDoesNotPinTheState) {
    // In East the registry is built before the hearer exists, so its helper object goes first when East
    // is unloaded and the hearer's destroy step asks the registry again while the scene is half gone.
    auto& scenes = Engine::SceneManager::Current();
    scenes.Register("East", [](Engine::Scene&) {
        // Called only for its effect of building the registry, and with it the helper object,
        // ahead of the hearer.
        ServiceLocator::Messages();
        Engine::GameObject::Create("Radio East")->AddComponent<Radio>()->label = "East";
        Engine::GameObject::Create("Hearer East")->AddComponent<Hearer>();
    });
    scenes.LoadScene("East");
    EXPECT_EQ(ServiceLocator::Get<Radio>()->label, "East");

    // Two loads in a row: the first follows the awkward teardown of East directly, the second
    // shows that the registry goes on following the scenes afterwards.
    for (const std::string next : {"South", "North"}) {
        SCOPED_TRACE(next);
        scenes.LoadScene(next);
        EXPECT_EQ(ServiceLocator::Get<Radio>()->label, next);
        ServiceLocator::SendMessage(App::MessageID::Player::Died);
        EXPECT_EQ(HearerOf(next)->heard, 1);
        Step();
        EXPECT_EQ(CountAlive("ServiceLocatorHelper"), 1);
        // The count alone would also pass for a helper left over from the teardown, so its scene
        // is compared too.
        EXPECT_EQ(Engine::FindObject("ServiceLocatorHelper")->Scene(), &scenes.ActiveScene());
    }
}

TEST_F(ServiceLocatorTest, TagLookupsSearchDirectlyAndNeverRebuild) {
    auto* camera = Engine::GameObject::Create("Camera");
    camera->SetTag(App::Tags::MainCamera);
    auto* carA = Engine::GameObject::Create("Car A");
    auto* carB = Engine::GameObject::Create("Car B");
    carA->SetTag(App::Tags::Vehicle);
    carB->SetTag(App::Tags::Vehicle);

    EXPECT_EQ(ServiceLocator::GetGameObject(App::Tags::MainCamera), camera);
    // Both cars are expected in the order in which they were created.
    EXPECT_EQ(ServiceLocator::GetGameObjects(App::Tags::Vehicle), (std::vector<Engine::GameObject*>{carA, carB}));
    // A declared tag that nobody wears and a tag that does not exist both give an empty list,
    // without an error.
    EXPECT_TRUE(ServiceLocator::GetGameObjects(App::Tags::Dump).empty());
    EXPECT_TRUE(ServiceLocator::GetGameObjects("No such tag").empty());
    EXPECT_TRUE(logs.Entries().empty());

    EXPECT_EQ(ServiceLocator::GetGameObject(App::Tags::MusicPlayer, false), nullptr);
    EXPECT_EQ(ServiceLocator::GetGameObject("No such tag", false), nullptr);
    EXPECT_TRUE(logs.Entries().empty());
    EXPECT_EQ(ServiceLocator::GetGameObject(App::Tags::CrossHair), nullptr);
    EXPECT_EQ(ServiceLocator::GetGameObject("No such tag"), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Game object with tag 'CrossHair' was not found."));
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Game object with tag 'No such tag' was not found."));

    camera->SetActive(false);
    // The same tag was found a moment ago, so a null here shows that the result was not cached and
    // that inactive objects are passed over.
    EXPECT_EQ(ServiceLocator::GetGameObject(App::Tags::MainCamera, false), nullptr);
    EXPECT_EQ(CountAlive("ServiceLocatorHelper"), 0) << "tag lookups do not build the registry";
}

TEST_F(ServiceLocatorTest, PlayerModelIsMadeOverNothingWhenThereIsNoPlayer) {
    SceneModel& model = PlayerModel();
    EXPECT_EQ(model.PlayerObject(), nullptr);
    EXPECT_EQ(model.Transform(), nullptr);
    EXPECT_TRUE(model.IsRoot());
    // Compares addresses: the second request returns the first model and does not build another.
    EXPECT_EQ(&PlayerModel(), &model) << "one model per scene state";
}

}  // namespace
