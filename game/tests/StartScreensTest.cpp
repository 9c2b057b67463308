/*
 * Checks what the loading scene, the menu and the game scene show when each is loaded on its own:
 * readable texts, layout, loading captions, the character selection and the system language.
 * Colours are blended back to front with Over and the results are compared by Contrast, so a text
 * is judged against what really lies behind it. Widgets are looked up by path with Widget, which
 * throws when one is not active. The scenes are registered by the fixture but not loaded, so each
 * test starts with Load.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/fight/HitResolver.h"
#include "foundation/classification/Tags.h"
#include "foundation/levels/Loading.h"
#include "foundation/levels/SceneLoadManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"
#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/rendering/Material.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "platform/system/SystemInfo.h"
#include "player/PlayerColorManager.h"
#include "player/PlayerController.h"
#include "player/PlayerModel.h"
#include "player/camera/CameraManager.h"
#include "player/camera/SpecialCameras.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

using ::testing::EndsWith;
using ::testing::Ge;
using ::testing::StartsWith;

// WCAG's relative luminance of an sRGB colour.
float Luminance(glm::vec3 c) {
    // Colour values are stored along a curve and have to be made linear before they are weighted.
    // White stays 1, while a grey of 0.2 becomes about 0.033. Very dark values use the straight
    // part of the curve.
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.x) + 0.7152f * linear(c.y) + 0.0722f * linear(c.z);
}

// The order of the two colours does not matter. The result runs from 1 for equal colours to 21 for
// black on white, which is 1.05 / 0.05.
float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// What a colour looks like drawn with its alpha over an opaque one.
glm::vec3 Over(glm::vec4 top, glm::vec3 under) { return glm::mix(under, glm::vec3(top), top.w); }

// Throws instead of returning null, so a missing widget ends the test with its path in the message
// and callers need no check of their own. A widget that exists but is hidden counts as missing.
// The reference belongs to the loaded scene and must not be used after the next Load.
template <class T>
T& Widget(const std::string& path) {
    Engine::GameObject* found = Engine::FindObject(path);
    if (!found) throw std::runtime_error("no active " + path);
    T* widget = found->GetComponent<T>();
    if (!widget) throw std::runtime_error(path + " lacks the widget");
    return *widget;
}

Engine::Rect ScreenRect(const std::string& path) { return Widget<Engine::RectTransform>(path).ScreenRect(); }

// Edges that touch still count as inside.
bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Leaves the width out, for labels whose rectangle may be wider than the card or veil behind the
// text.
bool InsideVertically(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.y >= outer.y && inner.y + inner.height <= outer.y + outer.height;
}

// One of the game's scenes on its own, as the player first meets it.
class StartScreensTest : public Testing::PlayerTestScene {
protected:
    StartScreensTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
    }

    // The step lets the new scene run a frame before a test looks at it. Objects found before a
    // Load belong to the previous scene.
    void Load(const std::string& scene) {
        world.Scenes().LoadScene(scene);
        Step();
    }
};

TEST_F(StartScreensTest, TheConsentScreenSaysWhatItAsksUnderATitleOverAnAcceptButtonThatStandsOut) {
    Load("Loading");
    const glm::vec3 backdrop = Engine::Camera::Main()->BackgroundColor();
    const Engine::Image& card = Widget<Engine::Image>("ConsentPanel/Card");
    // The card may be partly transparent, so what lies behind the texts is its colour mixed with
    // the camera's backdrop.
    const glm::vec3 behind = Over(card.Color(), backdrop);

    const Engine::Label& title = Widget<Engine::Label>("ConsentPanel/Title");
    EXPECT_THAT(title.Text(), ::testing::HasSubstr("Ruvor City"));
    // The game's own consent text, as it has always been shown.
    const Engine::Label& text = Widget<Engine::Label>("ConsentPanel/ConsentText");
    EXPECT_EQ(text.Text(), "This game shows ads and keeps its progress on this device.");
    EXPECT_GT(title.FontSize(), text.FontSize());
    for (const Engine::Label* label : {&title, &text})
        EXPECT_THAT(Contrast(Over(label->Color(), behind), behind), Ge(4.5f)) << label->Text();

    // The button lies on the card, so its colour is mixed with the card's result and the caption
    // is then judged against that mixture.
    const glm::vec3 button = Over(Widget<Engine::Image>("ConsentPanel/AcceptButton").Color(), behind);
    const Engine::Label& caption = Widget<Engine::Label>("ConsentPanel/AcceptButton/Caption");
    EXPECT_EQ(caption.Text(), "Accept");
    EXPECT_THAT(Contrast(Over(caption.Color(), button), button), Ge(4.5f)) << "the caption on its button";
    // WCAG's 3 : 1 for a control against what surrounds it, on the card and on the backdrop alike.
    EXPECT_THAT(Contrast(button, behind), Ge(3.0f)) << "the button on the card";
    EXPECT_THAT(Contrast(button, backdrop), Ge(3.0f)) << "the button on the backdrop";
    EXPECT_GE(caption.FontSize(), text.FontSize());

    // Read top to bottom, all on the card.
    const Engine::Rect cardRect = ScreenRect("ConsentPanel/Card");
    const Engine::Rect titleRect = ScreenRect("ConsentPanel/Title");
    const Engine::Rect textRect = ScreenRect("ConsentPanel/ConsentText");
    const Engine::Rect buttonRect = ScreenRect("ConsentPanel/AcceptButton");
    // Screen y grows upwards, so the title's lower edge must be at or above the upper edge of the
    // text.
    EXPECT_GE(titleRect.y, textRect.y + textRect.height);
    EXPECT_GE(textRect.y, buttonRect.y + buttonRect.height);
    EXPECT_TRUE(Inside(buttonRect, cardRect));
    EXPECT_TRUE(InsideVertically(titleRect, cardRect));
    EXPECT_TRUE(InsideVertically(textRect, cardRect));
    // With a caption of 20 units the button has to be at least 36 high.
    EXPECT_GE(buttonRect.height, 1.8f * static_cast<float>(caption.FontSize())) << "big enough to hit";
}

// Each scene's loading bar with its caption, found through its loader, since the menu's and the game's stay
// hidden until a load starts.
struct LoadingCase {
    // Becomes part of the test's name, where GoogleTest allows no spaces or brackets, so the
    // scene's own name could not serve for this.
    const char* name;
    const char* scene;
    // The beginning of the caption, which a space and the percentage follow.
    const char* whatLoads;
};

class LoadingCaptionTest : public StartScreensTest, public ::testing::WithParamInterface<LoadingCase> {
protected:
    // The first scene holds its bar in Loading, the other scenes in SceneLoadManager. The result
    // is null when neither is found or when the loader has no bar.
    Engine::KitProgressBar* Bar() {
        if (auto* loading = Engine::FindObjectOfType<Loading>()) return loading->loadingUI.Get();
        auto* loader = Engine::FindObjectOfType<Levels::SceneLoadManager>();
        return loader ? loader->loadingUI.Get() : nullptr;
    }
};

TEST_P(LoadingCaptionTest, TheBarSaysWhatLoadsAndHowFarItHasCome) {
    Load(GetParam().scene);
    Engine::KitProgressBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // Searched from the bar's own transform, since a search of the world by name finds active
    // objects only and would miss the caption of a hidden bar.
    Engine::Transform* found = bar->Transform().Find("Caption");
    ASSERT_NE(found, nullptr);
    const auto* caption = found->GetComponent<Engine::KitLabel>();
    ASSERT_NE(caption, nullptr);
    EXPECT_THAT(caption->Text(), StartsWith(GetParam().whatLoads));
    EXPECT_THAT(caption->Text(), EndsWith(" 0%"));
    EXPECT_GT(caption->Depth(), bar->Depth()) << "drawn over the bar";
    // The bar's value is a fraction from 0 to 1. No step follows before the caption is read, so
    // the text has to change within the call.
    bar->SetValue(0.45f);
    EXPECT_EQ(caption->Text(), std::string(GetParam().whatLoads) + " 45%");
    bar->SetValue(1.0f);
    EXPECT_THAT(caption->Text(), EndsWith(" 100%"));
}

// The loader in the game scene leads back to the menu, hence its different text.
INSTANTIATE_TEST_SUITE_P(StartScreens, LoadingCaptionTest,
                         ::testing::Values(LoadingCase{"LoadingScene", "Loading", "Loading the city..."},
                                           LoadingCase{"Menu", "Menu", "Loading the city..."},
                                           LoadingCase{"GameScene", "RuvorIzaz (Simple)", "Loading the menu..."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartScreensTest, TheMenuShowsTheTitleAndPlayOverAViewOfTheCityWithoutStartingTheGame) {
    Load("Menu");
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    Engine::GameObject* buildings = Engine::FindObject("City/Buildings");
    ASSERT_NE(buildings, nullptr);
    int seen = 0;
    for (const Engine::Transform* building : buildings->Transform().Children()) {
        const glm::vec3 p = camera->WorldToViewportPoint(building->Position());
        // x and y between 0 and 1 are not enough, because a point behind the camera can be
        // projected into that range too. A z above 0 means that it lies in front.
        if (p.z > 0.0f && p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f) ++seen;
    }
    // Doubling the count avoids rounding in a division: of 7 buildings 4 must be seen, as 2 * 4
    // reaches 7 and 2 * 3 does not.
    EXPECT_GE(2 * seen, static_cast<int>(buildings->Transform().ChildCount())) << "most of the city is in view";

    // The city's colours behind the veil run from dark asphalt to white walls: the text must read on either.
    const Engine::Image& veil = Widget<Engine::Image>("PanelsManager/MainMenuPanel/Veil");
    const Engine::Label& title = Widget<Engine::Label>("PanelsManager/MainMenuPanel/Title");
    EXPECT_EQ(title.Text(), "Ruvor City");
    const Engine::Label& play = Widget<Engine::Label>("PanelsManager/MainMenuPanel/PlayButton/Caption");
    EXPECT_EQ(play.Text(), "Play");
    // White and a dark grey are the two ends of what may show through. Both go through the same
    // checks, as a veil that suits one end may fail at the other.
    for (const glm::vec3 city : {glm::vec3(1.0f), glm::vec3(0.2f)}) {
        const glm::vec3 behind = Over(veil.Color(), city);
        EXPECT_THAT(Contrast(Over(title.Color(), behind), behind), Ge(4.5f));
        // The city shows through the veil and perhaps through the button as well, so the button's
        // look is worked out anew for each end.
        const glm::vec3 button = Over(Widget<Engine::Image>("PanelsManager/MainMenuPanel/PlayButton").Color(), behind);
        EXPECT_THAT(Contrast(button, behind), Ge(3.0f));
        EXPECT_THAT(Contrast(Over(play.Color(), button), button), Ge(4.5f));
    }
    const Engine::Rect veilRect = ScreenRect("PanelsManager/MainMenuPanel/Veil");
    EXPECT_TRUE(InsideVertically(ScreenRect("PanelsManager/MainMenuPanel/Title"), veilRect));
    EXPECT_TRUE(Inside(ScreenRect("PanelsManager/MainMenuPanel/PlayButton"), veilRect));
    EXPECT_TRUE(Inside(ScreenRect("PanelsManager/MainMenuPanel/CharactersButton"), veilRect));
    EXPECT_THAT(Widget<Engine::Label>("LoadingCover/LoadingLabel").Text(), StartsWith("Loading the city"));

    // A view only: no one but the character to choose, who takes no input, nothing the game's services would
    // look up, no navigation.
    StepSeconds(1.0f);
    // Looked up after a second of running, so that anything created shortly after the load would
    // be found too.
    const std::vector<Engine::GameObject*> characters = Engine::FindGameObjectsWithTag(Tags::Player);
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_FALSE(characters.front()->GetComponent<Player::PlayerController>()->controlled);
    EXPECT_EQ(Engine::FindWithTag(Tags::Vehicle), nullptr);
    EXPECT_NE(Engine::FindObjectOfType<Combat::HitResolver>(), nullptr) << "for the character's hit reactions";
    EXPECT_EQ(Engine::FindWithTag(Tags::HospitalSpawnPosition), nullptr);
    EXPECT_EQ(Engine::FindWithTag(Tags::PoliceSpawnPosition), nullptr);
    EXPECT_EQ(world.Module<Engine::NavigationWorld>().Mesh(), nullptr);
}

// The character chosen in the menu is the one the game scene starts with, in the chosen colour.
TEST_F(StartScreensTest, TheCharacterChosenInTheMenuStartsTheGame) {
    Load("Menu");
    // Presses the button directly, without the mouse, so this test does not depend on where the
    // buttons are. The step lets the click take effect before the next check.
    const auto click = [this](const std::string& path) {
        Widget<Engine::Button>(path).Click();
        Step();
    };
    auto* cameras = Engine::FindObjectOfType<Camera::CameraManager>();
    auto* panels = Engine::FindObjectOfType<GUI::PanelsManager>();
    const Engine::Transform& view = Engine::Camera::Main()->Transform();
    // A copy of the position. The view itself is a reference and will move with the camera when
    // the selector opens.
    const glm::vec3 menuView = view.Position();
    click("PanelsManager/MainMenuPanel/CharactersButton");
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::CharacterSelector));
    EXPECT_TRUE(cameras->ClothesShop()->Enabled());
    const Engine::GameObject* shown = ServiceLocator::GetPlayerModel().PlayerObject();
    EXPECT_LT(glm::distance(view.Position(), shown->Transform().Position()), 5.0f) << "the view is on the character";
    // A point 1 m above the character's origin has to lie in front of the camera; being near it
    // would also hold with the camera facing away.
    EXPECT_GT(Engine::Camera::Main()->WorldToViewportPoint(shown->Transform().Position() + glm::vec3(0, 1, 0)).z, 0.0f);

    click("PanelsManager/CharacterSelectorPanel/NextCharacter");
    click("PanelsManager/CharacterSelectorPanel/Colour3");
    // Asked for again, because choosing the next character puts another object in place of the one
    // shown before.
    const Engine::GameObject* chosen = ServiceLocator::GetPlayerModel().PlayerObject();
    EXPECT_NE(chosen, shown);
    // Copied as a value while the menu is loaded, since the chosen object belongs to that scene
    // and must not be used once the game scene replaces it.
    const glm::vec4 chosenFirstColour =
        chosen->GetComponent<Player::PlayerColorManager>()->materials[0]->GetColor("_Color");
    click("PanelsManager/CharacterSelectorPanel/SelectButton");
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::MainMenu));
    EXPECT_LT(glm::distance(view.Position(), menuView), 1e-3f) << "back to the menu's view";

    Load("RuvorIzaz (Simple)");
    const Engine::GameObject* player = Engine::FindWithTag(Tags::Player);
    ASSERT_NE(player, nullptr);
    auto* colours = player->GetComponent<Player::PlayerColorManager>();
    ASSERT_NE(colours, nullptr);
    // The buttons count from 1 and the index from 0, so Colour3 is index 2.
    EXPECT_EQ(colours->ColorIndex(), 2);
    EXPECT_EQ(colours->materials.size(), 3u);
    EXPECT_EQ(colours->materials[0]->GetColor("_Color"), chosenFirstColour) << "the second character's palette";
    // Compared exactly: the character has to stand on the start marker itself, also after the
    // frame that Load steps.
    EXPECT_EQ(player->Transform().Position(), Engine::FindWithTag(Tags::PlayerInitPosition)->Transform().Position());
}

// The start screens and the pause screen speak the system language (the game's --language).
TEST_F(StartScreensTest, TheScreensSpeakTheSystemLanguage) {
    // Kept so that the language can be restored, since it is global and later tests would
    // otherwise run in German.
    const Engine::SystemLanguage before = Engine::SystemInfo::SystemLanguage();
    const struct {
        Engine::SystemLanguage language;
        const char* scene;
        const char* label;
        const char* text;
    } cases[] = {
        {Engine::SystemLanguage::German, "Loading", "ConsentPanel/AcceptButton/Caption", "Zustimmen"},
        {Engine::SystemLanguage::German, "Loading", "ConsentPanel/Title", "Willkommen in Ruvor City"},
        {Engine::SystemLanguage::Japanese, "Menu", "PanelsManager/MainMenuPanel/PlayButton/Caption", "プレイ"},
        {Engine::SystemLanguage::Japanese, "Menu", "LoadingCover/LoadingLabel", "街を読み込み中…"},
        {Engine::SystemLanguage::Russian, "RuvorIzaz (Simple)", "PanelsManager/PausePanel/ResumeButton/Caption",
         "Продолжить"},
        {Engine::SystemLanguage::English, "RuvorIzaz (Simple)", "PanelsManager/PausePanel/PausedLabel", "Paused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before the load, so that the scene comes up in this language and not in that of the
        // previous case.
        Engine::SystemInfo::SetSystemLanguage(c.language);
        Load(c.scene);
        // In the game scene the label sits on the pause panel, which is hidden until Escape pauses
        // the game, and Widget throws for anything hidden.
        if (std::string(c.scene) != "Loading" && std::string(c.scene) != "Menu") TapKey(Engine::KeyCode::Escape);
        EXPECT_EQ(Widget<Engine::Label>(c.label).Text(), c.text);
    }
    Engine::SystemInfo::SetSystemLanguage(Engine::SystemLanguage::German);
    Load("Loading");
    // The loading bar's caption is a KitLabel reached through the loader, not a Label with a path
    // like those in the table, so it is checked on its own.
    auto* caption = Engine::FindObjectOfType<Loading>()->loadingUI->Transform().Find("Caption");
    EXPECT_EQ(caption->GetComponent<Engine::KitLabel>()->Text(), "Die Stadt wird geladen... 0%");

    Engine::SystemInfo::SetSystemLanguage(before);
    // The system language is set back first and the manager reloads after it, so that the texts no
    // longer stay in the last language tested.
    LocalizationManager::Instance().ReloadLanguage();
}

}  // namespace
}  // namespace App
