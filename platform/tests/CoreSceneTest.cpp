/*
 * Loads scenes and copies objects, checking what survives and when the change takes effect. The
 * fixture registers three small scenes and notes their load events in a shared list, so tests can
 * compare the order of notices as well as the objects left in the world. Loads requested outside a
 * frame happen at once; those from an Update wait for the frame's end. The template tests build
 * objects from a recipe or a live original and look at values and handles afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/EngineTest.h"

using namespace Engine;

namespace {

std::vector<std::string> notices;

class Keeper : public Behaviour {
public:
    void OnLevelWasLoaded(int index) override { notices.push_back("level " + std::to_string(index)); }
};

// A kept singleton: a second copy arriving with a scene removes itself in its creation step.
class Singleton : public Behaviour {
public:
    // Static, so it would carry over from one test to the next; the fixture resets it. As a Ref it
    // reads as null once its object is destroyed, and a new instance can then take over.
    static inline Ref<Singleton> instance;
    void OnCreate() override {
        if (instance && instance.Get() != this) {
            // Takes effect at the end of the frame, so the duplicate exists until then. Returning
            // here keeps it from replacing `instance` or being marked as kept.
            Destroy(&GameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(&GameObject());
    }
};

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        notices.clear();
        Singleton::instance = nullptr;
        auto& scenes = world.Scenes();
        // The order of registration gives the build index: Loading is 0, Menu 1 and Game 2. Tests
        // load by index and check it, so moving these lines breaks them.
        scenes.Register("Loading", [](Scene&) { GameObject::Create("Music")->AddComponent<Singleton>(); });
        scenes.Register("Menu", [](Scene&) { GameObject::Create("MenuRoot"); });
        scenes.Register("Game", [](Scene&) { GameObject::Create("GameRoot"); });
        scenes.SceneLoaded.Add([](Scene& s, LoadSceneMode) {
            // Looks for the scene's root object to show that its content already exists when the
            // event is raised. Loading has no such object, so its notice lacks the suffix.
            notices.push_back("loaded " + s.Name() + (FindObject(s.Name() + "Root") ? " with root" : ""));
        });
    }
};

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    world.Scenes().LoadScene("Menu");
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "Menu");
    auto op = world.Scenes().LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    // Ample frames for the load to finish if nothing held it back. The old scene must stay in
    // place all that time.
    Step(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(FindObject("MenuRoot"), nullptr);

    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "Game");
    EXPECT_EQ(world.Scenes().ActiveScene().BuildIndex(), 2);
    EXPECT_EQ(FindObject("MenuRoot"), nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded Menu with root", "loaded Game with root"}));
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndHearTheLevelNotice) {
    world.Scenes().LoadScene(0);
    auto* music = FindObject("Music");
    ASSERT_NE(music, nullptr);
    music->AddComponent<Keeper>();
    Ref<GameObject> kept = music;

    world.Scenes().LoadScene("Menu");
    EXPECT_TRUE(kept);
    world.Scenes().LoadScene("Loading");  // brings a second "Music" that destroys itself
    Step();
    EXPECT_TRUE(kept);
    int count = 0;
    // The world's list may still contain destroyed objects, so they are filtered out before
    // counting.
    for (GameObject* go : world.Objects())
        if (go->IsAlive() && go->Name() == "Music") ++count;
    EXPECT_EQ(count, 1);
    // The level notice comes after the SceneLoaded one, which would otherwise be the last entry.
    EXPECT_EQ(notices.back(), "level 0");
}

TEST_F(SceneTest, LoadingInsideAFrameHappensAtItsEndAndEndsRoutinesAndCalls) {
    struct Loader : Behaviour {
        bool fired = false;
        Loader() { Methods().Add("Fire", &Loader::Fire); }
        void Fire() { fired = true; }
        // Asks for a load while the loader's own Update is running. Replacing the scene right here
        // would destroy the object whose method is still on the stack.
        void Update() override { SceneManager::Current().LoadScene("Game"); }
    };
    world.Scenes().LoadScene("Menu");
    auto* loader = FindObject("MenuRoot")->AddComponent<Loader>();
    // Due at 0.1 s, long after the one frame in which the loader dies, so the call is still
    // pending when its target goes away.
    loader->Invoke("Fire", 0.1f);
    Ref<Loader> ref = loader;
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "Game");
    StepSeconds(0.2f);  // nothing pending touches the dead loader

    EXPECT_EQ(world.Scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error,
                              "Scene 'Nowhere' couldn't be loaded because it has not been added to the build list."));
}

struct Holder : Behaviour {
    Ref<Engine::Transform> part;
    Ref<Holder> outside;
    int value = 0;
    // Copies `value` at the moment of creation, which shows whether it was set before or after
    // OnCreate. -1 means OnCreate has not run.
    int createdWithValue = -1;
    void OnCreate() override { createdWithValue = value; }
};

using TemplateTest = EngineTest;

TEST_F(TemplateTest, TemplateRecipesSetValuesBeforeCreation) {
    Template crate("Crate", [](GameObject& root) {
        auto* lid = GameObject::Create("Lid", &root.Transform());
        lid->Transform().SetLocalPosition({0, 1, 0});
        auto* h = root.AddComponent<Holder>();
        // The component is already added here, but its OnCreate waits until the recipe is done and
        // therefore sees 7, not the default 0.
        h->value = 7;
        h->part = &lid->Transform();
    });
    auto* crateObject = Instantiate(crate, {5, 0, 0});
    auto* holder = crateObject->GetComponent<Holder>();
    EXPECT_EQ(crateObject->Name(), "Crate(Clone)");
    EXPECT_EQ(holder->createdWithValue, 7);
    // The root's position (5, 0, 0) plus the lid's local offset (0, 1, 0).
    EXPECT_EQ(holder->part->Position(), glm::vec3(5, 1, 0));
}

TEST_F(TemplateTest, CopyingALiveObjectPointsInnerHandlesIntoTheCopy) {
    auto* outsider = GameObject::Create("Outsider")->AddComponent<Holder>();
    auto* original = GameObject::Create("Car");
    auto* wheel = GameObject::Create("Wheel", &original->Transform());
    auto* h = original->AddComponent<Holder>();
    h->value = 3;
    h->part = &wheel->Transform();
    h->outside = outsider;
    original->SetTag("Player");

    // glm takes w first, so this quaternion is the identity: the copy is moved but not turned.
    auto* copy = Instantiate(*original, {0, 0, 10}, glm::quat(1, 0, 0, 0));
    auto* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 3);
    EXPECT_EQ(copied->createdWithValue, 3);
    // The handle pointed at the original's wheel and must now point at the matching child of the
    // copy. Otherwise the copy would act on the other car's parts.
    EXPECT_EQ(copied->part.Get(), copy->Transform().Find("Wheel"));
    EXPECT_NE(copied->part.Get(), &wheel->Transform());
    EXPECT_EQ(copied->outside.Get(), outsider) << "handles outside the copied hierarchy stay";
    EXPECT_EQ(copy->Tag(), "Player");
    EXPECT_NE(copied->InstanceId(), h->InstanceId());
}

}  // namespace
