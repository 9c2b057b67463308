/*
 * Drives the engine's screen widgets with mouse, touch and typed input and checks what they
 * report. The fixture's helpers place rectangles from the lower-left corner of the screen or
 * parent, so a test can read off which widget lies under a point. Input is queued on the
 * InputSystem and acted on by the next Step, which sends it to the topmost widget under the
 * pointer and from there to listeners and to calls bound by name. The tests then compare recorded
 * events, values and rectangles with figures worked out from the layout.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/rendering/Sprite.h"
#include "platform/rendering/Texture2D.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventSystem.h"

namespace Engine {
namespace {

class WidgetTest : public EngineTest {
protected:
    WidgetTest() { input.SetScreen(1000, 500, 96.0f); }

    // A widget object whose rectangle is (x, y, w, h) inside its parent's (or the screen's) lower-left corner.
    RectTransform* Widget(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? &parent->Transform() : nullptr);
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({w, h});
        rect->SetAnchoredPosition({x, y});
        return rect;
    }

    // The Image gives the button something for the pointer to hit.
    Button* MakeButton(const std::string& name, float x, float y, float w, float h) {
        GameObject& go = Widget(name, x, y, w, h)->GameObject();
        go.AddComponent<Image>();
        return go.AddComponent<Button>();
    }

    // Press and release go into separate steps, since a click is made of both. The pointer moves
    // before the button is let go, so the release counts at the second point.
    void MouseClick(glm::vec2 down, glm::vec2 up) {
        input.SetMousePosition(down);
        input.SetMouseButton(0, true);
        Step();
        input.SetMousePosition(up);
        input.SetMouseButton(0, false);
        Step();
    }
    void MouseClick(glm::vec2 at) { MouseClick(at, at); }

    InputSystem& input = world.Module<InputSystem>();
};

// Registers by-name methods, as a scene component bound to widget events does.
class MenuHandler : public Behaviour {
public:
    std::vector<std::string> calls;
    // Starts at a value the tests never send, so a call that did not arrive is noticed.
    float lastValue = -1.0f;
    MenuHandler() {
        // Bound calls find their target by these names. A name that is not registered here is
        // reported as an error when the event is raised.
        Methods().Add("OnPlay", &MenuHandler::OnPlay);
        Methods().Add("OnVolume", &MenuHandler::OnVolume);
    }
    void OnPlay() { calls.push_back("OnPlay"); }
    void OnVolume(float v) { lastValue = v; }
};

// Takes the two pointer events the game's on-screen buttons use, and drags.
class PointerRecorder : public Behaviour, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData& d) override { events.push_back("down " + std::to_string(d.pointerId)); }
    void OnPointerUp(const PointerEventData& d) override { events.push_back("up " + std::to_string(d.pointerId)); }
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    // Writes down the movement since the last event as a whole number, which keeps the expected
    // strings short.
    void OnDrag(const PointerEventData& d) override { events.push_back("drag " + std::to_string(int(d.delta.x))); }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
};

// The size is the anchor span plus the size delta, and the pivot is the point of the widget placed
// at the anchored position. For the top-right case the corner (500, 250) moves by (-10, -5) to
// (490, 245), and taking off 40 by 20 gives (450, 225).
TEST_F(WidgetTest, RectTransformPlacesByAnchorsPivotAndSizeDelta) {
    auto* parent = Widget("Panel", 100, 50, 400, 200);
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;
    };
    const Case cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {280, 140, 40, 20}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {40, 20}, {-10, -5}, {450, 225, 40, 20}},
        {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {110, 70, 380, 160}},
        {"stretched across, fixed height at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 10}, {100, 60, 400, 30}},
    };
    for (const Case& c : cases) {
        auto* child = Widget(c.what, 0, 0, 0, 0, &parent->GameObject());
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(child->ScreenRect(), c.expected) << c.what;
        EXPECT_FLOAT_EQ(child->Width(), c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(child->Height(), c.expected.height) << c.what;
    }
}

TEST_F(WidgetTest, WidthAndRotationWriteThroughTheAnchorsAndTheTransform) {
    auto* parent = Widget("Panel", 0, 0, 400, 200);
    auto* child = Widget("Bar", 0, 0, 0, 0, &parent->GameObject());
    child->SetAnchorMax({1, 1});  // stretched: the size delta is relative to the parent
    // The parent is 400 wide and the anchors span it, so a width of 100 has to be stored as a
    // delta of 100 - 400 = -300.
    child->SetWidth(100);
    EXPECT_FLOAT_EQ(child->Width(), 100);
    EXPECT_FLOAT_EQ(child->SizeDelta().x, -300);

    child->SetZRotation(30);
    EXPECT_NEAR(child->Transform().LocalEulerAngles().z, 30, 1e-3f);
    child->Transform().SetLocalPosition({5, 6, 7});
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(5, 6)) << "the anchored position is the transform's";
}

// The caption covers the whole button, so the presses land on the label and must still count for
// its parent. The points at y 120 are on Play, y 220 is on Quit and y 400 is empty.
TEST_F(WidgetTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    auto* play = MakeButton("Play", 100, 100, 200, 50);
    auto* caption = Widget("Caption", 0, 0, 200, 50, &play->GameObject())->GameObject().AddComponent<Label>();
    caption->SetText("PLAY");
    MakeButton("Quit", 100, 200, 200, 50);
    int clicks = 0;
    play->OnClick.Add([&] { ++clicks; });

    struct Case {
        const char* what;
        glm::vec2 down, up;
        int expected;
    };
    const Case cases[] = {
        {"on the caption", {150, 120}, {160, 125}, 1},
        {"released outside", {150, 120}, {150, 400}, 0},
        {"released on another button", {150, 120}, {150, 220}, 0},
        {"pressed outside, released on it", {150, 400}, {150, 120}, 0},
    };
    for (const Case& c : cases) {
        // The listener stays attached for all the cases, so the count starts over for each.
        clicks = 0;
        MouseClick(c.down, c.up);
        EXPECT_EQ(clicks, c.expected) << c.what;
    }
}

// The icon has no click handler of its own, so the click at (60, 60) is passed up to its parent.
TEST_F(WidgetTest, ClickBubblesFromAChildImageToTheButton) {
    auto* button = MakeButton("Shop", 0, 0, 200, 200);
    Widget("Icon", 50, 50, 50, 50, &button->GameObject())->GameObject().AddComponent<Image>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    MouseClick({60, 60});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ListenersRemovedDuringAClickAreSafe) {
    auto* button = MakeButton("Next", 0, 0, 100, 100);
    std::vector<std::string> order;
    // Declared before the first listener, which captures it by reference: the handle is filled in
    // below, in time for the click.
    EventHandle second;
    EventHandle first = button->OnClick.Add([&] {
        order.push_back("first");
        button->OnClick.Remove(first);   // removes itself
        button->OnClick.Remove(second);  // and one that has not run yet
    });
    second = button->OnClick.Add([&] { order.push_back("second"); });
    button->OnClick.Add([&] {
        order.push_back("third");
        button->OnClick.Clear();  // remove-all from inside the raise
    });
    // The first click must skip the listener removed before its turn and still reach the one after
    // it. Since that one clears the list, the second click adds nothing to the order.
    MouseClick({50, 50});
    EXPECT_EQ(order, std::vector<std::string>({"first", "third"}));
    MouseClick({50, 50});
    EXPECT_EQ(order.size(), 2u) << "nothing is left to call";
}

// An exception in a listener is caught and logged, and the remaining input of the step is still
// handled. Both fingers are lifted in one step to put the failing and the working click side by
// side.
TEST_F(WidgetTest, FailingClickHandlerIsLoggedAndInputGoesOn) {
    auto* broken = MakeButton("Broken", 0, 0, 100, 100);
    broken->OnClick.Add([] { throw std::runtime_error("shop not loaded"); });
    auto* fine = MakeButton("Fine", 200, 0, 100, 100);
    int clicks = 0;
    fine->OnClick.Add([&] { ++clicks; });
    input.BeginTouch(0, {50, 50});
    input.BeginTouch(1, {250, 50});
    Step();
    input.EndTouch(0);
    input.EndTouch(1);
    Step();
    EXPECT_TRUE(logs.Contains(LogLevel::Exception, "shop not loaded"));
    EXPECT_EQ(clicks, 1) << "the other finger's click in the same sample still lands";
}

TEST_F(WidgetTest, EventsBoundByNameCallSceneComponents) {
    auto* handler = GameObject::Create("Menu")->AddComponent<MenuHandler>();
    auto* button = MakeButton("Play", 0, 0, 100, 100);
    button->ClickCalls().Add(*handler, "OnPlay");
    std::vector<std::string> order;
    // Looks at the handler's record when the listener runs: a recorded call means that the bound
    // call came first.
    button->OnClick.Add([&] { order.push_back(handler->calls.empty() ? "listener first" : "bound first"); });
    MouseClick({10, 10});
    EXPECT_EQ(handler->calls, std::vector<std::string>({"OnPlay"}));
    EXPECT_EQ(order, std::vector<std::string>({"bound first"}));

    auto* slider = Widget("Volume", 0, 200, 100, 20)->GameObject().AddComponent<Slider>();
    slider->ValueChangedCalls().Add(*handler, "OnVolume");
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(handler->lastValue, 0.25f) << "a call without its own argument gets the event's value";
    // Both bound calls now run on one change, in the order they were added: the first passes 0.5
    // and the second overwrites it with its own 0.9.
    slider->ValueChangedCalls().Add(*handler, "OnVolume", 0.9f);
    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(handler->lastValue, 0.9f) << "a call with its own argument passes that";

    button->ClickCalls().Add(*handler, "OnMissing");
    button->Click();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Bound call: Menu (MenuHandler) has no method \"OnMissing\""));
    // The binding outlives its target. Destroying the handler at once, without a step in between,
    // checks that the next click reports the missing target and does not call into it. The handler
    // pointer must not be used from here on.
    DestroyImmediate(&handler->GameObject());
    button->Click();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Bound call \"OnPlay\" has no target: the component was destroyed"));
}

// Two buttons share one rectangle, so a click shows which of them takes the pointer. Not reacting
// and not covering are separate settings: a button that cannot be used still blocks the one below
// until its group stops blocking raycasts.
TEST_F(WidgetTest, InteractableAndCanvasGroupsGateClicksAndRaycasts) {
    auto* lower = MakeButton("Lower", 0, 0, 100, 100);
    auto* upper = MakeButton("Upper", 0, 0, 100, 100);
    int lowerClicks = 0, upperClicks = 0;
    lower->OnClick.Add([&] { ++lowerClicks; });
    upper->OnClick.Add([&] { ++upperClicks; });

    MouseClick({50, 50});
    EXPECT_EQ(upperClicks, 1) << "the later sibling is on top";
    EXPECT_EQ(lowerClicks, 0);

    upper->SetInteractable(false);
    MouseClick({50, 50});
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0) << "a disabled button still covers what is below";
    upper->Click();
    EXPECT_EQ(upperClicks, 1) << "clicks from code obey interactable too";
    upper->SetInteractable(true);

    auto* group = upper->GameObject().AddComponent<CanvasGroup>();
    // A group on the button's own object applies to it as well, although the button's own flag is
    // on again.
    group->SetInteractable(false);
    MouseClick({50, 50});
    EXPECT_EQ(upperClicks, 1);

    group->SetBlocksRaycasts(false);
    MouseClick({50, 50});
    EXPECT_EQ(lowerClicks, 1) << "a group that blocks no raycasts lets the pointer through";
}

// One widget at most is selected: pressing B takes the selection from A, and pressing where there
// is no widget leaves nothing selected.
TEST_F(WidgetTest, SelectionIsSetFromCodeAndClearedByPressingElsewhere) {
    auto* a = MakeButton("A", 0, 0, 100, 100);
    auto* b = MakeButton("B", 200, 0, 100, 100);
    a->Select();
    EXPECT_TRUE(a->IsSelected());
    MouseClick({250, 50});
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    MouseClick({600, 400});
    EXPECT_EQ(UiEventSystem::Current().Selected(), nullptr) << "pressing empty space clears the selection";
    b->Select();
    UiEventSystem::Current().ClearSelection();
    EXPECT_FALSE(b->IsSelected());
}

TEST_F(WidgetTest, ImageIsDrawnOnlyWithASpriteAndVisibleAlpha) {
    auto* panel = Widget("Panel", 0, 0, 200, 200);
    auto* image = Widget("Icon", 0, 0, 50, 50, &panel->GameObject())->GameObject().AddComponent<Image>();
    EXPECT_FALSE(image->IsDrawn()) << "a missing sprite hides the image";
    image->SetSprite(Sprite::Create(std::make_shared<Texture2D>(4, 4), Rect{0, 0, 4, 4}));
    EXPECT_TRUE(image->IsDrawn());

    // The image's own alpha is multiplied by that of the groups above it and on it: 0.8 * 0.5 *
    // 0.5 = 0.2.
    image->SetAlpha(0.8f);
    auto* outer = panel->GameObject().AddComponent<CanvasGroup>();
    auto* inner = image->GameObject().AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);
    outer->SetAlpha(0.0f);
    EXPECT_FALSE(image->IsDrawn());
    // The outer group still holds alpha 0 but no longer counts once disabled, which leaves 0.8 *
    // 0.5 = 0.4.
    outer->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f) << "a disabled group does not fade";
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsMark) {
    GameObject& go = Widget("Music", 0, 0, 100, 100)->GameObject();
    go.AddComponent<Image>();
    auto* toggle = go.AddComponent<Toggle>();
    auto* mark = Widget("Check", 0, 0, 10, 10, &go)->GameObject().AddComponent<Image>();
    // Attaching the mark applies the current state at once, so it is hidden before the first
    // click.
    toggle->SetMark(mark);
    EXPECT_FALSE(mark->Enabled());
    std::vector<bool> changes;
    toggle->OnValueChanged.Add([&](bool v) { changes.push_back(v); });

    MouseClick({5, 5});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(mark->Enabled());
    // The mark is showing now and covers this point, so this click also has to get from the mark
    // to the toggle.
    MouseClick({5, 5});
    toggle->SetIsOn(false);             // unchanged: no event
    toggle->SetIsOnWithoutNotify(true);  // changed silently
    EXPECT_EQ(changes, std::vector<bool>({true, false}));
    // The silent change raises no event but must still update what is shown.
    EXPECT_TRUE(mark->Enabled());
}

// The pointer's place along the width is scaled to the range: x 150 on a slider from 100 to 300 is
// a quarter, which makes 2.5 of 10.
TEST_F(WidgetTest, SliderClampsRoundsAndFollowsThePointer) {
    GameObject& go = Widget("Sensitivity", 100, 0, 200, 20)->GameObject();
    go.AddComponent<Image>();
    auto* slider = go.AddComponent<Slider>();
    slider->SetRange(0, 10);
    std::vector<float> changes;
    slider->OnValueChanged.Add([&](float v) { changes.push_back(v); });

    slider->SetValue(12);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetValue(10);
    EXPECT_EQ(changes, std::vector<float>({10})) << "setting the same value raises nothing";

    input.SetMousePosition({150, 10});  // a quarter along
    input.SetMouseButton(0, true);
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    input.SetMousePosition({250, 10});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f) << "dragging moves the value";
    // Far outside the widget, yet the drag still belongs to the slider until the button is
    // released.
    input.SetMousePosition({900, 10});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 10) << "past the end stays at the maximum";
    input.SetMouseButton(0, false);
    Step();

    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    // A minimum above the maximum is refused, as no value could be clamped into it.
    EXPECT_THROW(slider->SetRange(5, 1), std::invalid_argument);
}

TEST_F(WidgetTest, InputFieldEditsWhileFocusedAndEndsOnReturn) {
    GameObject& go = Widget("DogName", 0, 0, 300, 40)->GameObject();
    go.AddComponent<Image>();
    auto* field = go.AddComponent<InputField>();
    auto* text = Widget("Text", 0, 0, 300, 40, &go)->GameObject().AddComponent<Label>();
    field->SetTextLabel(text);
    field->SetCharacterLimit(6);
    field->SetText("Rex");
    std::vector<std::string> ended;
    field->OnEndEdit.Add([&](const std::string& s) { ended.push_back(s); });

    // Typing without focus is dropped, not saved up: none of it appears once the field is focused
    // below.
    input.TypeText("ignored");
    Step(2);
    EXPECT_EQ(field->Text(), "Rex") << "without the focus typing does nothing";

    MouseClick({10, 10});
    ASSERT_TRUE(field->IsFocused());
    input.TypeText("\b\bé");  // erases "ex", adds a two-byte character
    Step(2);
    EXPECT_EQ(field->Text(), "Ré");
    // Two characters are there already, so four of the seven fit. The result is six characters but
    // seven bytes, as é takes two.
    input.TypeText("dolphin");
    Step(2);
    EXPECT_EQ(field->Text(), "Rédolp") << "cut at six characters, not six bytes";
    EXPECT_EQ(text->Text(), "Rédolp");

    // Return ends the edit: the final text is reported once and the field gives up the focus.
    input.SetKey(KeyCode::Return, true);
    Step(2);
    EXPECT_EQ(ended, std::vector<std::string>({"Rédolp"}));
    EXPECT_FALSE(field->IsFocused());
}

// The content is 400 high in a view of 100, so it can travel 300. At y -300 its top edge meets the
// top of the view, which is position 1; at y 0 the bottom edges meet, which is position 0.
TEST_F(WidgetTest, ScrollRectDragsItsContentWithinTheViewport) {
    auto* view = Widget("ScrollRect", 0, 0, 200, 100);
    auto* scroll = view->GameObject().AddComponent<ScrollRect>();
    view->GameObject().AddComponent<Image>();
    auto* content = Widget("VertGroup", 0, -300, 200, 400, &view->GameObject());  // top edges aligned
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    EXPECT_EQ(scroll->NormalizedPosition(), glm::vec2(0.0f, 1.0f)) << "shows the top";

    input.SetMousePosition({100, 50});
    input.SetMouseButton(0, true);
    Step();
    // Moving up by 150 is half of the 300 available, hence 0.5. The 30 to the right must have no
    // effect.
    input.SetMousePosition({130, 200});  // drag up by 150: content moves up, the view scrolls down
    Step();
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0) << "horizontal scrolling is off";
    input.SetMousePosition({130, 800});
    Step();
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-5f) << "clamped at the bottom";
    input.SetMouseButton(0, false);
    Step();

    scroll->SetNormalizedPosition({0.0f, 1.0f});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, -300);
}

TEST_F(WidgetTest, LayoutGroupsPlaceChildrenFromTheTopLeft) {
    auto* row = Widget("Sequence", 0, 0, 500, 100);
    auto* horizontal = row->GameObject().AddComponent<HorizontalLayoutGroup>();
    // The first number insets from the left and the third from the top, so a child 20 high in a
    // row 100 high starts at y 100 - 5 - 20 = 75.
    horizontal->SetPadding({10, 0, 5, 0});
    horizontal->SetSpacing(4);
    auto* a = Widget("a", 0, 0, 30, 20, &row->GameObject());
    auto* hidden = Widget("hidden", 0, 0, 30, 20, &row->GameObject());
    auto* b = Widget("b", 0, 0, 50, 20, &row->GameObject());
    b->SetPivot({0.5f, 0.5f});
    hidden->GameObject().SetActive(false);
    Step();
    EXPECT_EQ(a->ScreenRect(), (Rect{10, 75, 30, 20}));
    // The x is 10 + 30 + 4 = 44. Had the inactive child kept its place, it would be 78.
    EXPECT_EQ(b->ScreenRect(), (Rect{44, 75, 50, 20})) << "inactive children take no place; pivots do not matter";

    auto* grid = Widget("Options", 0, 0, 330, 400);
    auto* layout = grid->GameObject().AddComponent<GridLayoutGroup>();
    layout->SetCellSize({100, 50});
    layout->SetSpacing({10, 10});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(Widget("cell", 0, 0, 1, 1, &grid->GameObject()));
    Step();
    // Three columns need 3 * 100 + 2 * 10 = 320, and a fourth would need 430.
    EXPECT_EQ(layout->ColumnCount(), 3) << "three 100-wide cells with 10 between fit in 330";
    EXPECT_EQ(cells[2]->ScreenRect(), (Rect{220, 350, 100, 50}));
    // The fourth cell starts the second row, so its y is 400 - 50 - 10 - 50 = 290. The cell size
    // replaces the 1 by 1 the children were made with.
    EXPECT_EQ(cells[3]->ScreenRect(), (Rect{0, 290, 100, 50}));
    layout->SetFixedColumnCount(2);
    // Lays the children out right away, so the result can be read without a step.
    layout->Arrange();
    EXPECT_EQ(cells[2]->ScreenRect(), (Rect{0, 290, 100, 50}));
}

// Events carry the id of the finger that caused them. The drag reports the movement since the
// previous step, 10 and then 30, not the total of 40, and the release comes before the end of the
// drag.
TEST_F(WidgetTest, PointerEventsReachTheWidgetPerFinger) {
    GameObject& go = Widget("AttackButton", 0, 0, 100, 100)->GameObject();
    go.AddComponent<Image>();
    auto* recorder = go.AddComponent<PointerRecorder>();
    input.BeginTouch(4, {50, 50});
    Step();
    input.MoveTouch(4, {60, 50});
    Step();
    input.MoveTouch(4, {90, 50});
    Step();
    input.EndTouch(4);
    Step();
    EXPECT_EQ(recorder->events, std::vector<std::string>({"down 4", "begin", "drag 10", "drag 30", "up 4", "end"}));

    recorder->events.clear();
    input.BeginTouch(5, {50, 50});
    Step();
    // A cancelled touch must still send the release, or a button held down would stay pressed. No
    // drag had begun, so no end follows.
    input.CancelTouch(5);
    Step();
    EXPECT_EQ(recorder->events, std::vector<std::string>({"down 5", "up 5"})) << "a cancelled touch still lets go";
}

}  // namespace
}  // namespace Engine
