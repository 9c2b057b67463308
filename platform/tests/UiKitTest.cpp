/*
 * Exercises the UI kit's widgets, fonts and localization by building small scenes, feeding in
 * touches and stepping the test world. The fixture sets the screen size and a tagged UICamera so
 * that one world unit matches one pixel, and a test can name a touch in world coordinates and
 * convert it with Screen. A press and its release go into separate steps, as in Tap, so that the
 * widgets see both. The expected depths, sizes and slider values can be worked out by hand from
 * the positions and sizes given to Make.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/kit/KitFont.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitLocalization.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "platform/ui/kit/KitSlider.h"
#include "platform/ui/kit/KitToggle.h"
#include "platform/ui/kit/UICamera.h"

namespace Engine {
namespace {

// A game component that answers the kit's click message, as the menu buttons do.
class ClickReceiver : public Behaviour {
public:
    int clicks = 0;
    // The click arrives as a method name, so the name is entered in the constructor and can be
    // found as soon as the component exists.
    ClickReceiver() { Methods().Add("OnClick", &ClickReceiver::OnClick); }
    void OnClick() { ++clicks; }
};

class UiKitTest : public EngineTest {
protected:
    UiKitTest() {
        input.SetScreen(1000, 500, 96.0f);
        TagTable::Declare("UICamera");
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("UICamera");
        camera = go->AddComponent<UICamera>();
        // The size is half the visible height: 2 * 250 world units are spread over 500 pixels.
        camera->SetOrthographicSize(250);  // one world unit per pixel; world (0, 0) is the screen centre
    }

    // Converts a world point to pixels: world (50, 0) becomes (550, 250). This holds only while
    // the camera stands at x 0 and y 0, so a test that moves it has to give pixels itself.
    static glm::vec2 Screen(float worldX, float worldY) { return {500 + worldX, 250 + worldY}; }

    // Creates an object carrying one widget of type T. The position is a world position even when
    // a parent is given, and with the default pivot it is the widget's centre: x 100 and width 200
    // cover 0 to 200.
    template <class T>
    T* Make(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? &parent->Transform() : nullptr);
        go->Transform().SetPosition({x, y, 0});
        auto* widget = go->AddComponent<T>();
        widget->SetSize(w, h);
        return widget;
    }

    // The step after the press lets the widget take the touch before it is lifted. Finger 0 is
    // free again afterwards, so taps can follow one another.
    void Tap(glm::vec2 at) {
        input.BeginTouch(0, at);
        Step();
        input.EndTouch(0);
        Step();
    }

    // Bound during member initialization, so the constructor body can already set the screen
    // through it.
    InputSystem& input = world.Module<InputSystem>();
    UICamera* camera = nullptr;
};

// A new label goes one above the highest depth among the active widgets under the parent: 7 and 3
// give 8, and that label then makes the next one 9.
TEST_F(UiKitTest, LabelCreatedAtRunTimeTakesTheNextFreeDepth) {
    GameObject* hud = GameObject::Create("FloatingTexts");
    hud->SetLayer(LayerMask::UI);
    EXPECT_EQ(KitWidget::NextFreeDepth(*hud), 0) << "nothing under the widget yet";
    Make<KitLabel>("old", 0, 0, 10, 10, hud)->SetDepth(7);
    Make<KitLabel>("older", 0, 0, 10, 10, hud)->SetDepth(3);
    // Holds the highest depth but is inactive. If it counted, the first new label would get 21
    // instead of 8.
    auto* off = Make<KitLabel>("recycled", 0, 0, 10, 10, hud);
    off->SetDepth(20);
    off->GameObject().SetActive(false);

    KitLabel* first = KitLabel::AddChild(*hud, "0");
    KitLabel* second = KitLabel::AddChild(*hud, "1");
    EXPECT_EQ(first->Depth(), 8) << "switched-off labels do not hold a depth";
    EXPECT_EQ(second->Depth(), 9);
    EXPECT_EQ(first->Transform().Parent(), &hud->Transform());
    EXPECT_EQ(first->GameObject().Name(), "0");
    EXPECT_EQ(first->GameObject().Layer(), LayerMask::UI);
}

// In this setup a character is half the font size wide and a line is one font size high, so "+150"
// at size 20 measures 4 * 10 by 20.
TEST_F(UiKitTest, LabelThatResizesFreelyFollowsItsText) {
    auto* label = Make<KitLabel>("money", 0, 0, 200, 50);
    label->SetFontSize(20);
    label->SetText("+150");
    EXPECT_EQ(label->Width(), 200) << "the default overflow keeps the authored size";
    label->SetOverflow(KitLabelOverflow::ResizeFreely);
    EXPECT_FLOAT_EQ(label->Width(), 40);
    EXPECT_FLOAT_EQ(label->Height(), 20);
    // The widest line sets the width and the number of lines sets the height: "Héllo" gives 5 *
    // 10, two lines give 2 * 20.
    label->SetText("Héllo\nyou");
    EXPECT_FLOAT_EQ(label->Width(), 50) << "five characters, though six bytes";
    EXPECT_FLOAT_EQ(label->Height(), 40);
    // In this mode the width is kept at 50, although the new text is one character wide, and three
    // lines make the height 60.
    label->SetOverflow(KitLabelOverflow::ResizeHeight);
    label->SetText("a\nb\nc");
    EXPECT_FLOAT_EQ(label->Width(), 50);
    EXPECT_FLOAT_EQ(label->Height(), 60);
    EXPECT_THROW(label->SetFontSize(0), std::invalid_argument);
}

// The two kinds of font exclude each other: setting one clears the other, so a reader of the label
// has a single font to deal with.
TEST_F(UiKitTest, LabelDrawsWithOneFontAtATime) {
    auto* label = Make<KitLabel>("caption", 0, 0, 10, 10);
    ASSERT_TRUE(label->TrueTypeFont().has_value()) << "engine default font until told otherwise";
    auto bitmap = std::make_shared<KitFont>("HudNumbers", 24);
    label->SetBitmapFont(bitmap);
    EXPECT_EQ(label->BitmapFont(), bitmap);
    EXPECT_FALSE(label->TrueTypeFont().has_value());
    label->SetTrueTypeFont(Font("Condensed"));
    EXPECT_EQ(label->BitmapFont(), nullptr);
    EXPECT_EQ(label->TrueTypeFont()->Name(), "Condensed");

    KitFont dynamic("Menu", Font("Condensed"), FontStyle::Bold, 30);
    EXPECT_TRUE(dynamic.IsDynamic());
    EXPECT_EQ(dynamic.DynamicFont().Name(), "Condensed");
    // A font made from a name and size alone has no dynamic font to hand out, so asking for it
    // throws instead of returning an empty one.
    EXPECT_THROW(bitmap->DynamicFont(), std::logic_error);
    EXPECT_THROW(KitFont("Broken", 0), std::invalid_argument);
}

// Listeners receive the clamped value, and only when it differs from the stored one: 1.7 is
// reported as 1.0, the following 1.0 is silent, and -3 is reported as 0.
TEST_F(UiKitTest, ProgressBarClampsAndReportsChanges) {
    auto* bar = Make<KitProgressBar>("loading", 0, 0, 100, 10);
    std::vector<float> changes;
    bar->OnChange.Add([&](float v) { changes.push_back(v); });
    bar->SetValue(0.4f);
    bar->SetValue(1.7f);
    bar->SetValue(1.0f);
    bar->SetValue(-3.0f);
    EXPECT_EQ(changes, std::vector<float>({0.4f, 1.0f, 0.0f}));
}

// The value is the pointer's distance from the left edge over the width: screen x 550 on a slider
// from 500 to 700 gives 50 / 200 = 0.25.
TEST_F(UiKitTest, SliderFollowsThePointerThroughTheCamera) {
    auto* slider = Make<KitSlider>("gauge", 100, 0, 200, 20);  // screen x 500 .. 700
    input.BeginTouch(0, Screen(50, 0));
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    input.MoveTouch(0, Screen(170, 30));  // off the widget: the drag still belongs to it
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.85f);
    input.EndTouch(0);
    Step();

    // Moving the camera right by 100 shifts the slider to screen x 400 to 600. Pixel 500 then
    // means 0.5, whereas with the camera at the origin it would be the left edge.
    camera->Transform().SetPosition({100, 0, 0});  // the widget is now centred on the screen
    input.BeginTouch(1, {500, 250});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

// A toggle without a group flips on each tap. In a group, a tap can turn a toggle on but not off;
// it goes off when another member is chosen.
TEST_F(UiKitTest, TogglesFlipAndGroupsAreExclusive) {
    auto* music = Make<KitToggle>("music", -200, 0, 50, 50);
    Tap(Screen(-200, 0));
    EXPECT_TRUE(music->Value());
    Tap(Screen(-200, 0));
    EXPECT_FALSE(music->Value());

    auto* low = Make<KitToggle>("low", 0, 0, 50, 50);
    auto* high = Make<KitToggle>("high", 100, 0, 50, 50);
    low->SetGroup(1);
    high->SetGroup(1);
    // Records one change for being chosen and one for losing to the other toggle, so the second
    // tap on the chosen one must raise nothing.
    std::vector<bool> lowChanges;
    low->OnChange.Add([&](bool v) { lowChanges.push_back(v); });
    Tap(Screen(0, 0));
    Tap(Screen(0, 0));
    EXPECT_TRUE(low->Value()) << "clicking the chosen one of a group keeps it";
    Tap(Screen(100, 0));
    EXPECT_TRUE(high->Value());
    EXPECT_FALSE(low->Value());
    EXPECT_EQ(lowChanges, std::vector<bool>({true, false}));
    EXPECT_FALSE(music->Value()) << "other groups are not touched";
}

// Two widgets cover the same square, so depth alone decides who gets the click. The one created
// first has the higher depth, which rules out creation order as the reason.
TEST_F(UiKitTest, ClickMessageGoesToTheTopmostDepth) {
    auto* back = Make<KitWidget>("back", 0, 0, 100, 100);
    back->SetReceivesInput(true);
    back->SetDepth(5);
    auto* backReceiver = back->GameObject().AddComponent<ClickReceiver>();
    auto* front = Make<KitWidget>("front", 0, 0, 100, 100);
    front->SetReceivesInput(true);
    front->SetDepth(2);
    auto* frontReceiver = front->GameObject().AddComponent<ClickReceiver>();

    Tap(Screen(0, 0));
    EXPECT_EQ(backReceiver->clicks, 1) << "depth 5 is over depth 2, whatever the creation order";
    EXPECT_EQ(frontReceiver->clicks, 0);

    back->SetReceivesInput(false);
    Tap(Screen(0, 0));
    EXPECT_EQ(frontReceiver->clicks, 1) << "a widget without input does not cover";

    // The move and the lift fall into the same step, so the release has to be judged at the new
    // position, 300 from the centre, while the widget reaches only 50.
    input.BeginTouch(0, Screen(0, 0));
    Step();
    input.MoveTouch(0, Screen(300, 0));
    input.EndTouch(0);
    Step();
    EXPECT_EQ(frontReceiver->clicks, 1) << "released away from the widget: no click";
}

// The kit's widgets get their input through the UICamera, the engine's Button does not. Switching
// the camera off must therefore silence the slider and leave the button working.
TEST_F(UiKitTest, DisabledUICameraStopsAllKitInputButNotTheEngineWidgets) {
    auto* slider = Make<KitSlider>("volume", 0, 0, 200, 20);
    auto* accept = GameObject::Create("Accept");
    auto* rect = accept->AddComponent<RectTransform>();
    rect->SetSizeDelta({100, 100});  // centred on the screen, over the slider
    accept->AddComponent<Image>();
    auto* button = accept->AddComponent<Button>();
    int accepted = 0;
    button->OnClick.Add([&] { ++accepted; });

    camera->SetEnabled(false);
    Tap(Screen(25, 0));
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(accepted, 1) << "the consent control works while the kit's camera is off";

    camera->SetEnabled(true);
    Tap(Screen(25, 0));
    // World x 25 lies 125 units from the left edge of a slider 200 wide, hence 0.625.
    EXPECT_FLOAT_EQ(slider->Value(), 0.625f);

    // The press at -50 sets 50 / 200 = 0.25. Had the drag survived the camera being off, the last
    // move to 95 would have made it 0.975.
    input.BeginTouch(0, Screen(-50, 0));
    Step();
    camera->SetEnabled(false);
    input.MoveTouch(0, Screen(90, 0));
    Step();
    camera->SetEnabled(true);
    input.MoveTouch(0, Screen(95, 0));
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f) << "a press cut off by the camera going out stays ended";
}

// AddCollider also puts the object on the UI layer and turns input on, and a second call returns
// the collider already there.
TEST_F(UiKitTest, WidgetWithAColliderIsFoundByPhysicsRaysOnTheUiLayer) {
    auto* panel = Make<KitWidget>("ShopPanel", 10, 20, 4, 2);
    panel->SetPivot({0, 0});  // covers x 10..14, y 20..22
    BoxCollider* box = panel->AddCollider();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(panel->GameObject().Layer(), LayerMask::UI);
    EXPECT_TRUE(panel->ReceivesInput());
    EXPECT_EQ(panel->AddCollider(), box) << "one collider per widget";

    // Raycasts take a bit mask, not a layer number, so the layer is shifted into its bit.
    const int ui = 1 << LayerMask::UI;
    const glm::vec3 forward(0, 0, 1);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({11, 21, -10}, forward, hit, 100.0f, ui));
    EXPECT_EQ(hit.collider, box);
    EXPECT_FALSE(Physics::Raycast({15, 21, -10}, forward, 100.0f, ui)) << "right of the widget";
    EXPECT_FALSE(Physics::Raycast({11, 21, -10}, forward, 100.0f, 1 << LayerMask::Default));

    // With the pivot on the left edge the panel grows to x 10..18, so the ray at x 15 that missed
    // before now hits.
    panel->SetSize(8, 2);  // the collider follows the widget
    EXPECT_TRUE(Physics::Raycast({15, 21, -10}, forward, 100.0f, ui));

    // From a touch: the camera gives the ray's origin under the finger.
    camera->Transform().SetPosition({0, 0, -10});
    // With the camera at x 0 and y 0 this is pixel (512, 271). Converting it back must give the
    // same x and y, with the camera's own z as the starting depth, which puts the origin in front
    // of the panel.
    glm::vec2 screen = camera->WorldToScreen({12, 21, 0});
    glm::vec3 origin = camera->ScreenToWorld(screen);
    EXPECT_NEAR(origin.x, 12, 1e-4f);
    EXPECT_NEAR(origin.y, 21, 1e-4f);
    EXPECT_FLOAT_EQ(origin.z, -10);
    EXPECT_TRUE(Physics::Raycast(origin, forward, hit, 100.0f, ui));
    EXPECT_EQ(hit.collider, box);
}

// A key without a translation is shown as it is. The missing key is logged on the first request
// and not again on the second.
TEST_F(UiKitTest, LocalizationHookFallsBackToTheKeyAndWarnsOnce) {
    EXPECT_EQ(KitLocalization::Get("Money"), "Money");
    EXPECT_EQ(KitLocalization::Get("Money"), "Money");
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Localization key not found: 'Money'"));

    int changed = 0;
    KitLocalization::Current().Changed.Add([&] { ++changed; });
    // Installing a lookup raises Changed once. Returning nullopt means "not found", so "Ammo"
    // falls back to the key and adds the second warning, while the translated "Money" adds none.
    KitLocalization::Current().SetLookup([](std::string_view key) -> std::optional<std::string> {
        if (key == "Money") return std::string("Peníze");
        return std::nullopt;
    });
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(KitLocalization::Get("Money"), "Peníze");
    EXPECT_EQ(KitLocalization::Get("Ammo"), "Ammo");
    EXPECT_EQ(logs.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace Engine
