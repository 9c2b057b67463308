#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/guns/WeaponController.h"
#include "foundation/input/InputUtils.h"
#include "gui/MechPanel.h"
#include "gui/controls/WeaponSwitchControl.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Sprite.h"
#include "platform/rendering/Texture2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/touch/TouchButton.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/MechDriver.h"
#include "special_vehicles/mech/MechTechnology.h"
#include "special_vehicles/tests/fixtures/FixtureMech.h"

namespace App::SpecialVehicles {
namespace {

// An add-on that only tells what it is and counts what it is asked.
class ProbeTechnology : public MechTechnology {
public:
    bool canFly = true;
    bool flying = false;
    int activations = 0;
    int ups = 0;
    int downs = 0;

    bool CanFly() const override { return canFly; }
    bool IsFlying() const override { return flying; }
    void OnActivate() override { ++activations; }
    void OnMoveUp() override { ++ups; }
    void OnMoveDown() override { ++downs; }
};

std::shared_ptr<Engine::Sprite> MakeSprite() {
    return Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(1, 1), {0.0f, 0.0f, 1.0f, 1.0f});
}

// The player at a mech's handle, the mech's screen (not shown yet) with three weapon switches, and the
// technology and fly buttons on the touch screen.
class MechPanelTest : public Testing::PlayerTestScene {
protected:
    static constexpr int WeaponSwitches = 3;

    MechPanelTest() {
        player = SpawnPlayer();
        driver = player->GetComponent<MechDriver>();
        Engine::GameObject* screen = Engine::GameObject::Create("MechPanel");
        screen->SetActive(false);
        for (int i = 0; i < WeaponSwitches; ++i)
            Engine::GameObject::Create("WeaponSwitch" + std::to_string(i), &screen->Transform())
                ->AddComponent<GUI::Controls::WeaponSwitchControl>();
        panel = screen->AddComponent<GUI::MechPanel>();
        panel->ImageFly = MakeSprite();
        panel->ImageTransform = MakeSprite();
        float x = 100.0f;
        for (const InputButton* button : {&InputUtils::MechFly, &InputUtils::MechFlyUp, &InputUtils::MechFlyDown})
            MakeButton(button->ButtonName(), x += 100.0f);
        panel->buttonTechnology = Engine::FindObject(std::string(InputUtils::MechFly.ButtonName()))->GetComponent<Engine::TouchButton>();
        panel->buttonFlyUp = Engine::FindObject(std::string(InputUtils::MechFlyUp.ButtonName()));
        panel->buttonFlyDown = Engine::FindObject(std::string(InputUtils::MechFlyDown.ButtonName()));
        // The panel finds the player's driver when it is first shown.
        screen->SetActive(true);
        screen->SetActive(false);
    }

    static void MakeButton(std::string_view name, float x) {
        Engine::GameObject* go = Engine::GameObject::Create(std::string(name));
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta({90.0f, 90.0f});
        rect->SetAnchoredPosition({x, 400.0f});
        go->AddComponent<Engine::TouchButton>();
    }

    // A mech with the given add-on (none: null), boarded, and its screen shown.
    template <class Fitting>
    void BoardMech(Fitting fitting) {
        mech = Testing::MakeFixtureMech({0.0f, 0.0f, 8.0f}, fitting);
        StepSeconds(0.3f);
        player->Transform().SetPosition(mech.hub->handleTrigger->Position());
        StepSeconds(0.3f);
        driver->Run(false, false, false);
        Step();
        ASSERT_TRUE(mech.manager->IsActive());
        panel->GameObject().SetActive(true);
        Step();
    }
    void BoardMechWith(ProbeTechnology*& technology, bool canFly) {
        BoardMech([&technology, canFly](Engine::GameObject& root) {
            technology = root.AddComponent<ProbeTechnology>();
            technology->canFly = canFly;
        });
    }
    bool Shown(const Engine::Ref<Engine::GameObject>& button) const { return button->ActiveSelf(); }

    Engine::GameObject* player = nullptr;
    MechDriver* driver = nullptr;
    GUI::MechPanel* panel = nullptr;
    Testing::FixtureMech mech;
};

// The fly buttons are hidden when the screen comes and show exactly while the add-on flies; the technology
// button shows the flying picture.
TEST_F(MechPanelTest, TheFlyButtonsShowOnlyInFlight) {
    ProbeTechnology* technology = nullptr;
    BoardMechWith(technology, true);
    EXPECT_EQ(panel->Driver(), driver);
    EXPECT_EQ(panel->buttonTechnology->NormalSprite(), panel->ImageFly);
    EXPECT_EQ(panel->buttonTechnology->PressedSprite(), panel->ImageFly);
    EXPECT_FALSE(Shown(panel->buttonFlyUp));
    EXPECT_FALSE(Shown(panel->buttonFlyDown));
    technology->flying = true;
    Step();
    EXPECT_TRUE(Shown(panel->buttonFlyUp));
    EXPECT_TRUE(Shown(panel->buttonFlyDown));
    technology->flying = false;
    Step();
    EXPECT_FALSE(Shown(panel->buttonFlyUp));
}

// A technology that cannot fly gets the transforming picture; a mech without one leaves the picture alone.
TEST_F(MechPanelTest, TheTechnologyButtonPictureFollowsTheAddOn) {
    ProbeTechnology* technology = nullptr;
    BoardMechWith(technology, false);
    EXPECT_EQ(panel->buttonTechnology->NormalSprite(), panel->ImageTransform);
    EXPECT_EQ(panel->buttonTechnology->PressedSprite(), panel->ImageTransform);

    driver->Stop();
    Step(2);
    panel->GameObject().SetActive(false);
    const std::shared_ptr<Engine::Sprite> own = MakeSprite();
    panel->buttonTechnology->SetSprites(own, own);
    mech.root->SetActive(false);
    BoardMech([](Engine::GameObject&) {});
    EXPECT_EQ(panel->buttonTechnology->NormalSprite(), own);
}

// The i-th weapon switch gets the mech's i-th weapon controller; the switches beyond them hide.
TEST_F(MechPanelTest, EachWeaponControllerGetsAWeaponSwitch) {
    BoardMech([](Engine::GameObject&) {});
    const auto controllers = mech.root->GetComponentsInChildren<Combat::WeaponController>();
    ASSERT_EQ(controllers.size(), 2u);
    const auto switches = panel->GetComponentsInChildren<GUI::Controls::WeaponSwitchControl>(true);
    ASSERT_EQ(switches.size(), static_cast<std::size_t>(WeaponSwitches));
    for (std::size_t i = 0; i < switches.size(); ++i) {
        EXPECT_EQ(switches[i]->Controller(), i < controllers.size() ? controllers[i] : nullptr) << i;
        EXPECT_EQ(switches[i]->GameObject().ActiveSelf(), i < controllers.size()) << i;
    }
}

// The technology button toggles the add-on once per press; both fly buttons held send both requests every
// frame; a switched-off mech reads none of them.
TEST_F(MechPanelTest, TheButtonsReachTheAddOnOnlyWhileTheMechIsOn) {
    ProbeTechnology* technology = nullptr;
    BoardMechWith(technology, true);
    Tap(InputUtils::MechFly);
    EXPECT_EQ(technology->activations, 1);
    technology->flying = true;
    Step();
    Press(InputUtils::MechFlyUp);
    Press(InputUtils::MechFlyDown);
    Step(10);
    EXPECT_GE(technology->ups, 9);
    EXPECT_EQ(technology->ups, technology->downs);

    driver->Stop();
    Step(2);
    const int ups = technology->ups;
    Step(10);
    Release(InputUtils::MechFlyUp);
    Release(InputUtils::MechFlyDown);
    Tap(InputUtils::MechFly);
    EXPECT_EQ(technology->ups, ups);
    EXPECT_EQ(technology->activations, 1);
}

}  // namespace
}  // namespace App::SpecialVehicles
