/*
 * Drives the panel switcher, the shared GUI and the basic, game and map panels on live game
 * objects, then checks what is left switched on. Most tests call Build with panel types and the
 * items they keep, call ShowPanel, and compare Shown and ShownItems with the expected lists.
 * Panels are collected when the switcher's object is switched on, so the roots must be filled in
 * before that. A switch trims the shared items by turning off those the new panel does not keep,
 * which is why tests call ShowAllItems first when they need to see what survives.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/helpers/TypeNames.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/BasicPanel.h"
#include "gui/GamePanel.h"
#include "gui/MapPanel.h"
#include "gui/PanelsManager.h"
#include "gui/Pauser.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/touch/TouchButton.h"
#include "player/PlayerModel.h"

namespace App::GUI {
namespace {

using T = SharedGuiType;

// A panel class with its own type and kept items, counting its enable steps.
class TestPanel : public AbstractPanel {
public:
    // Read on each GetPanelType call, so a test may set it after the component was added.
    PanelType type = PanelType::Game;
    // Copied into sharedGuiTypes by OnCreate; a value set after that step has no effect on the
    // trim.
    std::vector<SharedGuiType> keeps;
    int enables = 0;

    PanelType GetPanelType() const override { return type; }
    // The base step runs first and its list is then replaced, so the kept items are exactly those
    // the test named.
    void OnCreate() override {
        AbstractPanel::OnCreate();
        sharedGuiTypes = keeps;
    }
    void OnEnable() override { ++enables; }
};

struct PanelSpec {
    PanelType type;
    // The default lets a spec name a type alone, as in {PanelType::Pause}; such a panel keeps no
    // shared item.
    std::vector<SharedGuiType> keeps = {};
};

// The shared GUI with one item of every type, and a switcher over panels made under one root in the given
// order, all shown at first.
class PanelsManagerTest : public Engine::EngineTest {
protected:
    // Item returns a reference to the field itself, so the assignment in the loop fills the slots
    // of the shared GUI.
    PanelsManagerTest() {
        shared = Engine::GameObject::Create("SharedGui")->AddComponent<SharedGui>();
        for (SharedGuiType type : SharedGui::AllTypes()) Item(type) = Engine::GameObject::Create("Item");
    }

    // Maps a type to its field by using the enum number as an index, so the table must stay in
    // enum order: HealthInfo is 19 and healthInfo stands at position 19, counted from 0. The index
    // is not checked, so the type must lie in 0 to 23. The result is a reference, which lets a
    // test empty a slot by assigning nullptr.
    Engine::Ref<Engine::GameObject>& Item(SharedGuiType type) {
        static const std::vector<Engine::Ref<Engine::GameObject> SharedGui::*> fields = {
            &SharedGui::vehicleButton,     &SharedGui::miniMap,         &SharedGui::pauseButton,
            &SharedGui::weaponInfo,        &SharedGui::leftJoystick,    &SharedGui::crosshair,
            &SharedGui::missionText,       &SharedGui::flyButton,       &SharedGui::switchGrenadeButton,
            &SharedGui::grenadeButton,     &SharedGui::laserButton,     &SharedGui::vehicleForwardButton,
            &SharedGui::vehicleBackButton, &SharedGui::steerLeftButton, &SharedGui::steerRightButton,
            &SharedGui::magicButton,       &SharedGui::magicShieldButton, &SharedGui::interactButton,
            &SharedGui::questInfo,         &SharedGui::healthInfo,      &SharedGui::armorInfo,
            &SharedGui::energyInfo,        &SharedGui::capacityInfo,    &SharedGui::hitIndicator};
        return shared->*fields[static_cast<int>(type)];
    }

    // The items shown now, in type order.
    std::vector<SharedGuiType> ShownItems() {
        // Slots a test has emptied are skipped, and ActiveSelf reads the item's own switch,
        // whatever its parents are set to.
        std::vector<SharedGuiType> shown;
        for (SharedGuiType type : SharedGui::AllTypes())
            if (Item(type) && Item(type)->ActiveSelf()) shown.push_back(type);
        return shown;
    }

    // Undoes earlier trims. Without it an item missing after a switch could have been off already,
    // and the check would prove nothing about that switch.
    void ShowAllItems() {
        for (SharedGuiType type : SharedGui::AllTypes())
            if (Item(type)) Item(type)->SetActive(true);
    }

    // Makes one TestPanel for each spec, so panels[i] belongs to specs[i] and the tests can refer
    // to panels by position.
    void Build(const std::vector<PanelSpec>& specs) {
        root = Engine::GameObject::Create("Panels");
        // The root stays off while the components are added, which holds back OnCreate until type
        // and keeps are set.
        root->SetActive(false);
        for (const PanelSpec& spec : specs) {
            auto* panel = Engine::GameObject::Create("Panel", &root->Transform())->AddComponent<TestPanel>();
            panel->type = spec.type;
            panel->keeps = spec.keeps;
            panels.push_back(panel);
        }
        // The switcher collects its panels here while the root is still off, so it has to find
        // panels that are not active in the hierarchy.
        MakeManager();
        // Switching the root on runs the held-back OnCreate steps, which copy keeps into
        // sharedGuiTypes.
        root->SetActive(true);
    }

    // The roots are read when the switcher is created, so it is made on an object switched on afterwards.
    void MakeManager() {
        Engine::GameObject* holder = Engine::GameObject::Create("PanelsManager");
        holder->SetActive(false);
        manager = holder->AddComponent<PanelsManager>();
        manager->roots.emplace_back(root);
        holder->SetActive(true);
    }

    // Gives one flag for each panel made by Build, in the same order, taken from the panel's own
    // switch.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const TestPanel* panel : panels) shown.push_back(panel->GameObject().ActiveSelf());
        return shown;
    }

    SharedGui* shared = nullptr;
    // MakeManager reads this as the single root, so a test that builds its panels by hand must
    // assign it before calling MakeManager.
    Engine::GameObject* root = nullptr;
    // Filled by Build; it stays empty in tests that create their panels themselves, and Shown then
    // returns an empty list.
    std::vector<TestPanel*> panels;
    PanelsManager* manager = nullptr;
};

TEST_F(PanelsManagerTest, ShowsTheFirstPanelOfTheTypeAndKeepsOnlyItsSharedItems) {
    Build({{PanelType::Game, {T::MiniMap, T::HealthInfo}}, {PanelType::Pause, {T::PauseButton}},
           {PanelType::Pause}, {PanelType::Map}});
    // Building alone selects nothing: no frame has run yet and ShowPanel has not been called.
    EXPECT_EQ(manager->ActivePanel(), nullptr);

    EXPECT_EQ(manager->ShowPanel(PanelType::Pause), panels[1]);
    // The second pause panel is of the shown type: it is left as it was.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(manager->ActivePanel(), panels[1]);
    EXPECT_EQ(manager->PreviousPanel(), nullptr);
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::Pause));
    EXPECT_FALSE(manager->CompareActivePanel(PanelType::Game));
    EXPECT_EQ(ShownItems(), (std::vector<SharedGuiType>{T::PauseButton}));

    // The pause panel's trim left just the pause button on, so the items are restored to make the
    // next trim visible.
    ShowAllItems();
    EXPECT_EQ(manager->ShowPanel(PanelType::Game), panels[0]);
    // Both pause panels now differ from the shown type, so the second one goes off as well.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(manager->PreviousPanel(), panels[1]);
    EXPECT_EQ(ShownItems(), (std::vector<SharedGuiType>{T::MiniMap, T::HealthInfo}));

    // The game panel left the mini map and health on. The pause panel keeps neither, and its own
    // pause button is already off, so nothing remains.
    manager->ShowPanel(PanelType::Pause);
    EXPECT_EQ(ShownItems(), std::vector<SharedGuiType>{}) << "trimming never shows an item";
}

TEST_F(PanelsManagerTest, ATypeWithoutPanelsHidesAllPanelsAndSharedItemsAndLeavesNoActivePanel) {
    Build({{PanelType::Game, {T::MiniMap}}, {PanelType::Pause}});
    Engine::GameObject* extra = Engine::GameObject::Create("Extra");
    // Attached to the game panel to show that hiding a panel also hides its extras when no other
    // panel takes its place.
    panels[0]->extraPanels.emplace_back(extra);
    manager->ShowPanel(PanelType::Game);
    ShowAllItems();

    EXPECT_EQ(manager->ShowPanel(PanelType::QuestOffer), nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(extra->ActiveSelf());
    EXPECT_EQ(ShownItems(), std::vector<SharedGuiType>{});
    EXPECT_EQ(manager->ActivePanel(), nullptr);
    // The panel that was active is still recorded as the previous one, so going back remains
    // possible after a failed switch.
    EXPECT_EQ(manager->PreviousPanel(), panels[0]);
    // With no active panel the comparison is false for every type tried here, including the one
    // that was just asked for.
    for (PanelType type : {PanelType::Game, PanelType::Pause, PanelType::QuestOffer})
        EXPECT_FALSE(manager->CompareActivePanel(type)) << static_cast<int>(type);

    // The active panel was null before this call, and that null moves into the previous slot,
    // replacing the game panel.
    EXPECT_EQ(manager->ShowPanel(PanelType::Pause), panels[1]);
    EXPECT_EQ(manager->PreviousPanel(), nullptr) << "nothing was shown before";
    // Asking for a type without a panel is an accepted request and leaves no log entry.
    EXPECT_TRUE(logs.Entries().empty());
}

// The enable step does not run again, the trim does, and the previous panel is kept: a caller that shows its
// panel every frame does not make going back return to that same panel.
TEST_F(PanelsManagerTest, ShowingTheActiveTypeAgainTrimsAgainAndKeepsThePreviousPanel) {
    Build({{PanelType::Game, {T::MiniMap}}, {PanelType::Pause}, {PanelType::Vehicle}});
    Engine::GameObject::Create("Pauser")->AddComponent<Pauser>();
    manager->ShowPanel(PanelType::Vehicle);
    manager->ShowPanel(PanelType::Game);
    // The panels may already have been enabled when the root came on, so the later check compares
    // with this reading and not with a fixed number.
    const int enables = panels[0]->enables;
    ShowAllItems();

    // Items were all switched on just before, so the first of these calls has something to trim
    // although the panel does not change.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(manager->ShowPanel(PanelType::Game), panels[0]);
    EXPECT_EQ(panels[0]->enables, enables);
    EXPECT_EQ(ShownItems(), (std::vector<SharedGuiType>{T::MiniMap}));
    EXPECT_EQ(manager->PreviousPanel(), panels[2]);

    // Resume goes back to the previous panel. Had the repeated calls recorded the game panel
    // there, this would end on the game panel and not on the vehicle panel.
    Engine::FindObjectOfType<Pauser>()->Resume();
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::Vehicle));
}

TEST_F(PanelsManagerTest, ExtraPanelsFollowTheirPanelAndOneSharedByHiddenAndShownEndsUp) {
    Build({{PanelType::Game}, {PanelType::Pause}});
    Engine::GameObject* gameOnly = Engine::GameObject::Create("GameOnly");
    Engine::GameObject* both = Engine::GameObject::Create("Both");
    Engine::GameObject* pauseOnly = Engine::GameObject::Create("PauseOnly");
    // The empty entry stands for an unset reference in the list; switching has to pass over it in
    // both directions.
    panels[0]->extraPanels = {gameOnly, both, nullptr};
    panels[1]->extraPanels = {both, pauseOnly};

    manager->ShowPanel(PanelType::Pause);
    EXPECT_FALSE(gameOnly->ActiveSelf());
    // Listed by the hidden game panel and by the shown pause panel: being shown wins.
    EXPECT_TRUE(both->ActiveSelf());
    EXPECT_TRUE(pauseOnly->ActiveSelf());
    // The reverse direction matters because the game panel comes first in the list. Handling the
    // panels one by one in that order would switch the common object on for the game panel and
    // then off again for the pause panel.
    manager->ShowPanel(PanelType::Game);
    EXPECT_TRUE(gameOnly->ActiveSelf());
    EXPECT_TRUE(both->ActiveSelf());
    EXPECT_FALSE(pauseOnly->ActiveSelf());
}

TEST_F(PanelsManagerTest, CollectsPanelsUnderItsRootsInOrderAndShowsTheDefaultOnTheFirstFrame) {
    Engine::GameObject* first = Engine::GameObject::Create("First");
    Engine::GameObject* second = Engine::GameObject::Create("Second");
    Engine::GameObject* outside = Engine::GameObject::Create("Outside");
    // Creates a panel under the given parent and sets its switch last, so switched-off panels can
    // be part of the hierarchy before the switcher looks for them.
    auto add = [](Engine::GameObject* parent, PanelType type, bool active) {
        auto* panel = Engine::GameObject::Create("Panel", &parent->Transform())->AddComponent<TestPanel>();
        panel->type = type;
        panel->GameObject().SetActive(active);
        return panel;
    };
    // This panel sits below another panel and is switched off, so the search must go deeper than
    // direct children and include inactive objects.
    TestPanel* deep = add(&add(second, PanelType::Map, true)->GameObject(), PanelType::Busted, false);
    TestPanel* hidden = add(first, PanelType::Busted, false);
    add(outside, PanelType::Dead, true);
    Engine::GameObject* cover = Engine::GameObject::Create("Loading");
    cover->SetActive(false);

    // Built by hand because MakeManager sets one root and switches the holder on at once, leaving
    // no moment to set the cover and the default type.
    Engine::GameObject* holder = Engine::GameObject::Create("PanelsManager");
    holder->SetActive(false);
    manager = holder->AddComponent<PanelsManager>();
    // The order of this list decides the order of the panels, and the empty root in the middle
    // must be skipped without ending the search.
    manager->roots = {second, nullptr, first};
    manager->loadingPanel = cover;
    manager->defaultPanelType = PanelType::Busted;
    holder->SetActive(true);

    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_EQ(manager->ActivePanel(), nullptr) << "until the first frame";
    // The three are the map panel, the one nested in it and the one under the first root.
    EXPECT_EQ(manager->Panels().size(), 3u);
    EXPECT_EQ(manager->Panels()[1], deep) << "the second root comes first, in hierarchy order";
    EXPECT_EQ(manager->Panels()[2], hidden);
    EXPECT_FALSE(manager->HasPanel(PanelType::Dead)) << "not under a root";

    // The default type is applied on this frame. Two panels have it, and the nested one wins
    // because its root is listed earlier.
    Step();
    EXPECT_EQ(manager->ActivePanel(), deep);
    EXPECT_FALSE(hidden->GameObject().ActiveSelf()) << "the first of its type is shown, the second left";
    EXPECT_TRUE(cover->ActiveSelf()) << "the cover is never switched off by the switcher";
}

TEST_F(PanelsManagerTest, KnowsItsPanelsTypesForgetsDestroyedOnesAndItsActivePanelIsWritable) {
    Build({{PanelType::Game}, {PanelType::HackingResult}});
    EXPECT_TRUE(manager->HasPanel(PanelType::Game));
    EXPECT_TRUE(manager->HasPanel(PanelType::HackingResult));
    EXPECT_FALSE(manager->HasPanel(PanelType::Pause));

    manager->ShowPanel(PanelType::HackingResult);
    // Destroying the shown panel empties the active slot too, so the manager must not hand out a
    // panel that is gone.
    Engine::DestroyImmediate(&panels[1]->GameObject());
    EXPECT_FALSE(manager->HasPanel(PanelType::HackingResult));
    EXPECT_EQ(manager->ActivePanel(), nullptr);
    EXPECT_EQ(manager->ShowPanel(PanelType::HackingResult), nullptr);

    // The setters accept what they are given: the same panel can be active and previous at once.
    manager->SetActivePanel(panels[0]);
    manager->SetPreviousPanel(panels[0]);
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::Game));
    EXPECT_EQ(manager->PreviousPanel(), panels[0]);
}

// The numbers are stored in scenes.
TEST_F(PanelsManagerTest, TypesKeepTheirNumbers) {
    // A new enumerator put in the middle without a number of its own would shift those after it,
    // and a stored number would then select another panel.
    const struct {
        PanelType type;
        int number;
    } cases[] = {{PanelType::Unknown, 0},       {PanelType::GunShop, 4},        {PanelType::Pause, 5},
                 {PanelType::Dead, 6},          {PanelType::Options, 12},       {PanelType::RewardSelection, 16},
                 {PanelType::Respawn, 17},      {PanelType::SkateShop, 26},     {PanelType::AirplaneSelection, 28},
                 {PanelType::ExitGame, 29},     {PanelType::DogShop, 30},       {PanelType::DogRevive, 31}};
    for (const auto& c : cases) EXPECT_EQ(static_cast<int>(c.type), c.number);
    EXPECT_EQ(static_cast<int>(T::HitIndicator), 23);
    // The list has to run from 0 upwards without gaps; Item depends on this when it uses the
    // number as an index.
    for (int i = 0; i < SharedGui::TypeCount; ++i) EXPECT_EQ(static_cast<int>(SharedGui::AllTypes()[i]), i);
}

TEST_F(PanelsManagerTest, SharedItemsAreFoundByTypeAndStatsSwitchTogether) {
    // Emptied so that the lookup of a valid type with an unset field can be checked below.
    Item(T::Crosshair) = nullptr;
    const struct {
        SharedGuiType type;
        const Engine::Ref<Engine::GameObject> SharedGui::*field;
    } cases[] = {{T::VehicleButton, &SharedGui::vehicleButton},
                 {T::MagicAttackButton, &SharedGui::magicButton},
                 {T::InteractButton, &SharedGui::interactButton},
                 {T::HitIndicator, &SharedGui::hitIndicator}};
    for (const auto& c : cases) {
        EXPECT_NE(shared->GetGuiObject(c.type), nullptr) << static_cast<int>(c.type);
        EXPECT_EQ(shared->GetGuiObject(c.type), (shared->*c.field).Get()) << static_cast<int>(c.type);
    }
    EXPECT_EQ(shared->GetGuiObject(T::Crosshair), nullptr);
    // HitIndicator, with number 23, is the last type, so 24 is the first value past the end and -1
    // the first before the start. Both give null.
    EXPECT_EQ(shared->GetGuiObject(static_cast<SharedGuiType>(24)), nullptr);
    EXPECT_EQ(shared->GetGuiObject(static_cast<SharedGuiType>(-1)), nullptr);

    // With everything off, whatever appears afterwards was switched on by ShowPlayerStats.
    for (SharedGuiType type : SharedGui::AllTypes())
        if (Item(type)) Item(type)->SetActive(false);
    // An unset stat must not stop the others from being switched.
    Item(T::ArmorInfo) = nullptr;
    shared->ShowPlayerStats(true);
    EXPECT_EQ(ShownItems(), (std::vector<SharedGuiType>{T::HealthInfo, T::EnergyInfo, T::CapacityInfo}));
    shared->ShowPlayerStats(false);
    EXPECT_EQ(ShownItems(), std::vector<SharedGuiType>{});
}

TEST_F(PanelsManagerTest, ABasicPanelShowsItsSceneListOfSharedItemsAndKeepsThem) {
    // The emptied item is first in the panel's list, so the panel must step over it and still
    // reach the other two.
    Item(T::QuestInfo) = nullptr;
    root = Engine::GameObject::Create("Panels");
    root->SetActive(false);
    auto* dead = Engine::GameObject::Create("Dead", &root->Transform())->AddComponent<BasicPanel>();
    dead->panelType = PanelType::Dead;
    dead->visibleSharedGuiTypes = {T::QuestInfo, T::MiniMap, T::HealthInfo};
    // Switched off itself, so that bringing the root on does not show it early and ShowPanel is
    // what enables it.
    dead->GameObject().SetActive(false);
    Engine::GameObject::Create("Other", &root->Transform())->AddComponent<TestPanel>();
    root->SetActive(true);
    MakeManager();
    for (SharedGuiType type : SharedGui::AllTypes())
        if (Item(type)) Item(type)->SetActive(false);
    // Not in the panel's list, so it must be gone afterwards; this shows the trim working beside
    // the panel's own switching on.
    Item(T::Crosshair)->SetActive(true);

    EXPECT_EQ(manager->ShowPanel(PanelType::Dead), dead);
    // Both were off before the call. The trim cannot show items, so the panel itself switched them
    // on.
    EXPECT_EQ(ShownItems(), (std::vector<SharedGuiType>{T::MiniMap, T::HealthInfo}));
    // The kept list takes over the scene list whole, with the type whose item is unset still in
    // it.
    EXPECT_EQ(dead->sharedGuiTypes, dead->visibleSharedGuiTypes);
}

// Kept but not switched on: the vehicle and magic buttons keep the state other code gave them.
TEST_F(PanelsManagerTest, TheGamePanelSwitchesOnItsHudAndKeepsTheButtonsOthersDrive) {
    root = Engine::GameObject::Create("Panels");
    auto* game = Engine::GameObject::Create("Game", &root->Transform())->AddComponent<GamePanel>();
    auto* pause = Engine::GameObject::Create("Pause", &root->Transform())->AddComponent<TestPanel>();
    // The root is already on here, so the panel is created before its type is set; this works
    // because GetPanelType reads the field when asked.
    pause->type = PanelType::Pause;
    MakeManager();
    Engine::GameObject* aim = Engine::GameObject::Create("Aim");
    // Set before the first switch, because the game panel's disable step during that switch is
    // what turns it off.
    shared->aimButton = aim;
    manager->ShowPanel(PanelType::Pause);
    EXPECT_FALSE(aim->ActiveSelf()) << "the game panel's disable step";
    EXPECT_EQ(ShownItems(), std::vector<SharedGuiType>{});
    // Plays the part of other code. The vehicle and magic attack buttons stay off, so the next
    // check covers both states of a kept button.
    Item(T::MagicShieldButton)->SetActive(true);

    manager->ShowPanel(PanelType::Game);
    EXPECT_EQ(ShownItems(), (std::vector<SharedGuiType>{
                                T::MiniMap, T::PauseButton, T::WeaponInfo, T::LeftJoystick, T::Crosshair,
                                T::MissionText, T::FlyButton, T::SwitchGrenadeButton, T::GrenadeButton,
                                T::LaserButton, T::MagicShieldButton, T::QuestInfo, T::HealthInfo, T::ArmorInfo,
                                T::EnergyInfo, T::CapacityInfo, T::HitIndicator}));
    // Of the 17 shown items the panel switched on 16, and the shield button was on already. Adding
    // the vehicle and magic attack buttons, kept but still off, gives 19.
    EXPECT_EQ(game->sharedGuiTypes.size(), 19u);
    for (SharedGuiType kept : {T::VehicleButton, T::MagicAttackButton, T::MagicShieldButton})
        EXPECT_TRUE(game->KeepsSharedGui(kept)) << static_cast<int>(kept);
    EXPECT_FALSE(game->KeepsSharedGui(T::InteractButton)) << "driven by the panel's frame step, not kept";
}

// Without a player no driver is offered; the button is refreshed every quarter second, not every frame.
TEST_F(PanelsManagerTest, TheGamePanelOffersNoVehicleAndNoInteractionWithoutAPlayer) {
    Item(T::VehicleButton)->AddComponent<Engine::TouchButton>();
    root = Engine::GameObject::Create("Panels");
    Engine::GameObject::Create("Game", &root->Transform())->AddComponent<GamePanel>();
    MakeManager();
    // No default type was set, and the first frame shows the game panel.
    Step();
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::Game));
    EXPECT_FALSE(Item(T::VehicleButton)->ActiveSelf());
    EXPECT_FALSE(Item(T::InteractButton)->ActiveSelf());

    // Both are forced on so that the two refresh rates can be told apart by which one goes off
    // first.
    Item(T::VehicleButton)->SetActive(true);
    Item(T::InteractButton)->SetActive(true);
    // These frames must end inside the quarter second, and the further 0.1 s must pass it. At 60
    // frames a second that would be about 0.17 s and then 0.27 s, so a different frame length
    // needs other numbers here.
    Step(10);
    EXPECT_TRUE(Item(T::VehicleButton)->ActiveSelf()) << "before the next refresh";
    EXPECT_FALSE(Item(T::InteractButton)->ActiveSelf()) << "every frame";
    StepSeconds(0.1f);
    EXPECT_FALSE(Item(T::VehicleButton)->ActiveSelf());
}

TEST_F(PanelsManagerTest, TheMenuTurnsTheDisplayedCharacterWhileClothesOrCharactersArePicked) {
    Engine::GameObject* character = Engine::GameObject::Create("Character");
    ServiceLocator::GetPlayerModel().SetPlayer(character);
    Build({{PanelType::MainMenu}, {PanelType::ClothesShop}, {PanelType::CharacterSelector}});
    // The manager is set on the shared GUI before any frame runs, since the cases expect the turn
    // to follow the panel shown.
    shared->panelsManager = manager;
    // Lets the first frame apply the default type, so that it cannot replace the panel chosen by
    // the first case.
    Step();
    // The cases share one character, so their order matters. The last one shows the main menu with
    // the menu flag off and expects 153, the yaw left by the case before it, where a turn would
    // have given -144.
    const struct {
        bool menu;
        PanelType shown;
        float yaw;
    } cases[] = {{true, PanelType::ClothesShop, 153.0f}, {true, PanelType::MainMenu, -144.0f},
                 {true, PanelType::CharacterSelector, 153.0f}, {false, PanelType::MainMenu, 153.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shown));
        shared->menu = c.menu;
        manager->ShowPanel(c.shown);
        Step();
        const glm::quat expected = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // allows about 1.6 degrees of error, while 153 and -144 are 63 degrees apart and would
        // give about 0.85.
        EXPECT_GT(std::abs(glm::dot(character->Transform().Rotation(), expected)), 0.9999f);
    }
}

TEST_F(PanelsManagerTest, TheMapHoldsTheGameWhileOpenAndZoomsItsCamera) {
    root = Engine::GameObject::Create("Panels");
    Engine::GameObject::Create("Game", &root->Transform())->AddComponent<TestPanel>();
    auto* map = Engine::GameObject::Create("Map", &root->Transform())->AddComponent<MapPanel>();
    map->bigMapView = Engine::GameObject::Create("MapCamera")->AddComponent<Engine::Camera>();
    map->bigMapView->SetOrthographicSize(-100.0f);
    MakeManager();

    manager->ShowPanel(PanelType::Map);
    // The same scale at which Pauser::IsGamePaused answers true, so an open map counts as a paused
    // game.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0001f);
    // The amount is added to the current size: -100 and -2000 make -2100.
    map->ZoomMap(-2000.0f);
    EXPECT_FLOAT_EQ(map->bigMapView->OrthographicSize(), -2100.0f) << "the panel sets no limit of its own";
    manager->ShowPanel(PanelType::Game);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // Without a camera the zoom has to log and return. The count of one also shows that the steps
    // before it logged nothing, and it guards the index below.
    map->bigMapView = nullptr;
    map->ZoomMap(5.0f);
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].message, "The big map has no camera to zoom.");
}

TEST_F(PanelsManagerTest, AMissingSharedGuiIsLoggedByTheSwitcherAndThePanels) {
    // Removed before Build, so the shared GUI is already gone when the switcher and the panel are
    // created.
    Engine::DestroyImmediate(&shared->GameObject());
    Build({{PanelType::Game}});
    manager->ShowPanel(PanelType::Game);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Service '" + TypeNames::Of<SharedGui>() + "' was not found."));
}

}  // namespace
}  // namespace App::GUI
