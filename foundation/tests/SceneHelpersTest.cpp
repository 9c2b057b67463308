#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/scene/CameraSounds.h"
#include "foundation/scene/InactiveInstantiate.h"
#include "foundation/scene/Maquette.h"
#include "foundation/scene/ProcentaSlider.h"
#include "foundation/scene/SearchCustomObjects.h"
#include "foundation/scene/SelectDifficulty.h"
#include "foundation/scene/exit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/system/SystemInfo.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace App {
namespace {

using Engine::GameObject;

// Records whether OnCreate has run, which is how a test tells a copy that still sleeps from one
// that has been woken.
class CreationProbe : public Engine::Behaviour {
public:
    bool created = false;
    void OnCreate() override { created = true; }
};

class SceneHelpersTest : public Engine::EngineTest {};

TEST_F(SceneHelpersTest, TheSliderShowsAWholePercentRoundingHalvesToEven) {
    auto* slider = GameObject::Create("Slider")->AddComponent<ProcentaSlider>();
    slider->textComponent = GameObject::Create("Text")->AddComponent<Engine::Label>();
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: to even they give 12
    // and 38, where rounding halves up would give 13 and 38. 0.35f lies slightly below 0.35, so
    // cutting off the fraction instead of rounding could show 34.
    const struct {
        float value;
        const char* shown;
    } cases[] = {{0.125f, "12 %"}, {0.375f, "38 %"}, {0.35f, "35 %"}, {0.0f, "0 %"}, {1.0f, "100 %"}};
    for (const auto& c : cases) {
        slider->SetSliderValue(c.value);
        EXPECT_EQ(slider->textComponent->Text(), c.shown) << c.value;
    }
}

TEST_F(SceneHelpersTest, AStandInIsReplacedByItsTemplateInItsPlaceOrStaysWithAWarning) {
    GameObject* parent = GameObject::Create("Street");
    parent->Transform().SetPosition({10.0f, 0.0f, 0.0f});
    // The object is switched off while it is assembled, because a component added to an active
    // object wakes at once and would find replacementPrefab still unset. Switching it on comes
    // last, when the prefab and the pose are in place.
    const auto makeStandIn = [&](std::shared_ptr<Engine::Template> prefab) {
        GameObject* standIn = GameObject::Create("StandIn", &parent->Transform());
        standIn->SetActive(false);
        standIn->Transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        standIn->Transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        standIn->Transform().SetLocalScale(glm::vec3(2.0f));
        standIn->AddComponent<Util::Maquette>()->replacementPrefab = std::move(prefab);
        standIn->SetActive(true);
        return standIn;
    };

    GameObject* lonely = makeStandIn(nullptr);
    Step();
    EXPECT_TRUE(Engine::IsAlive(lonely));
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Replacement prefab is unassigned"));

    auto kiosk = std::make_shared<Engine::Template>("Kiosk", [](GameObject&) {});
    // Held through a Ref because the object is expected to go during Step; the Ref then tests
    // false, where a raw pointer would dangle.
    Engine::Ref<GameObject> standIn = makeStandIn(kiosk);
    const glm::quat rotation = standIn->Transform().LocalRotation();
    Step();
    EXPECT_FALSE(standIn);
    Engine::Transform* placed = parent->Transform().Find("Kiosk(Clone)");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(placed->LocalRotation(), rotation);
    EXPECT_EQ(placed->LocalScale(), glm::vec3(2.0f));
}

TEST_F(SceneHelpersTest, AnInactiveCopyHasNoParentAndHasNotBeenCreated) {
    auto* copier = GameObject::Create("Copier")->AddComponent<Util::InactiveInstantiate>();
    ASSERT_TRUE(copier->inactiveParent) << "made when the copier is created";
    const GameObject& holder = copier->inactiveParent->GameObject();
    EXPECT_EQ(holder.Name(), Util::InactiveInstantiate::HolderName);
    EXPECT_FALSE(holder.ActiveSelf());

    GameObject* original = GameObject::Create("Original");
    // Switched off before the probe is added, so the original's own probe has not been created
    // either when the copy is taken.
    original->SetActive(false);
    original->AddComponent<CreationProbe>();
    GameObject* copy = copier->InstantiateInactive(*original);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Transform().Parent(), nullptr);
    EXPECT_FALSE(copy->GetComponent<CreationProbe>()->created);
    copy->SetActive(true);
    EXPECT_TRUE(copy->GetComponent<CreationProbe>()->created) << "woken by its owner";
}

TEST_F(SceneHelpersTest, CameraSoundsPlayOnTheSoundsChildEvenWhenItIsOff) {
    const auto clip = Engine::AudioClip::Create("Beep", 1000, 1, 1000);
    GameObject* camera = GameObject::Create("Camera");
    camera->SetActive(false);
    GameObject* child = GameObject::Create(Util::CameraSounds::SourceName, &camera->Transform());
    auto* source = child->AddComponent<Engine::AudioSource>();
    // The child is off before the camera wakes, so the lookup has to find inactive children too.
    child->SetActive(false);
    auto* sounds = camera->AddComponent<Util::CameraSounds>();
    camera->SetActive(true);
    EXPECT_EQ(sounds->AudioSource(), source);
    child->SetActive(true);
    sounds->PlayOneShot(clip);
    EXPECT_EQ(source->OneShots().size(), 1u);

    // A camera without the sounds child has no source. The last call has no expectation after it:
    // getting through it without a crash is the check.
    auto* silent = GameObject::Create("OtherCamera")->AddComponent<Util::CameraSounds>();
    EXPECT_EQ(silent->AudioSource(), nullptr);
    silent->PlayOneShot(clip);
}

TEST_F(SceneHelpersTest, EachDifficultyTurnsItsToggleOnAndTheOthersOff) {
    auto* select = GameObject::Create("Difficulty")->AddComponent<SelectDifficulty>();
    GameObject* toggles[3];
    for (GameObject*& toggle : toggles) {
        toggle = GameObject::Create("Toggle");
        // All three start on, so the first choice must switch two of them off and not merely
        // switch its own on.
        toggle->AddComponent<Engine::Toggle>()->SetIsOn(true);
    }
    // The order matches the toggles array, so the index of the choice is also the index of the one
    // toggle that may be on: chosen = 1 runs SelectMed and expects only toggles[1].
    const std::function<void()> selects[] = {
        [&] { select->SelectEasy(toggles[0], toggles[1], toggles[2]); },
        [&] { select->SelectMed(toggles[0], toggles[1], toggles[2]); },
        [&] { select->SelectHard(toggles[0], toggles[1], toggles[2]); }};
    for (int chosen = 0; chosen < 3; ++chosen) {
        selects[chosen]();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(toggles[i]->GetComponent<Engine::Toggle>()->IsOn(), i == chosen) << chosen;
    }
}

TEST_F(SceneHelpersTest, TheObjectsSearchedByNameAreListedInOrderWithGapsForTheMissing) {
    GameObject* shop = GameObject::Create("Shop");
    GameObject::Create("Closed")->SetActive(false);
    GameObject* bank = GameObject::Create("Bank");
    auto* search = GameObject::Create("Search")->AddComponent<SearchCustomObjects>();
    // Filled in after the component was added to an active object, so the names have to be read
    // during Step and not on creation. Their order differs from the order in which the objects
    // were made, which shows that the results follow this list.
    search->Find = {"Bank", "Closed", "Nowhere", "Shop"};
    Step();
    ASSERT_EQ(search->FindObjects.size(), 4u);
    EXPECT_EQ(search->FindObjects[0].Get(), bank);
    EXPECT_EQ(search->FindObjects[1].Get(), nullptr) << "inactive objects are not found";
    EXPECT_EQ(search->FindObjects[2].Get(), nullptr);
    EXPECT_EQ(search->FindObjects[3].Get(), shop);
}

TEST_F(SceneHelpersTest, ExitAsksTheApplicationToQuit) {
    GameObject::Create("Quit")->AddComponent<exit>()->Exit();
    EXPECT_TRUE(Engine::SystemInfo::QuitRequested());
    // The quit request is static state that outlives the test's world, so it is cleared here for
    // the tests that follow.
    Engine::SystemInfo::ResetToDefaults();
}

}  // namespace
}  // namespace App
