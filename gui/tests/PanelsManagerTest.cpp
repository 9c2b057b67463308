#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/MapPanel.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/testing/EngineTest.h"

namespace App::GUI {
namespace {

class TestPanel : public AbstractPanel {
public:
    PanelType type = PanelType::Game;
    PanelType GetPanelType() const override { return type; }
};

// A switcher over panels of the given types, in that order, all shown at first.
class PanelsManagerTest : public Engine::EngineTest {
protected:
    void Build(const std::vector<PanelType>& types) {
        Engine::GameObject* root = Engine::GameObject::Create("PanelsManager");
        root->SetActive(false);
        for (PanelType type : types) {
            auto* panel = Engine::GameObject::Create("Panel", &root->Transform())->AddComponent<TestPanel>();
            panel->type = type;
            panels.push_back(panel);
        }
        manager = root->AddComponent<PanelsManager>();
        root->SetActive(true);
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const TestPanel* panel : panels) shown.push_back(panel->GameObject().ActiveSelf());
        return shown;
    }

    std::vector<TestPanel*> panels;
    PanelsManager* manager = nullptr;
};

TEST_F(PanelsManagerTest, ShowsTheFirstPanelOfTheTypeAndHidesEveryOtherType) {
    Build({PanelType::Game, PanelType::Pause, PanelType::Pause, PanelType::Map});
    EXPECT_EQ(manager->ActivePanel(), nullptr);

    EXPECT_EQ(manager->ShowPanel(PanelType::Pause), panels[1]);
    // The second pause panel is of the shown type: it is left as it was.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(manager->ActivePanel(), panels[1]);
    EXPECT_EQ(manager->PreviousPanel(), nullptr);
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::Pause));
    EXPECT_FALSE(manager->CompareActivePanel(PanelType::Game));

    EXPECT_EQ(manager->ShowPanel(PanelType::Game), panels[0]);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(manager->PreviousPanel(), panels[1]);
}

TEST_F(PanelsManagerTest, ATypeWithoutPanelsHidesAllAndLeavesNoActivePanel) {
    Build({PanelType::Game, PanelType::Pause});
    manager->ShowPanel(PanelType::Game);

    EXPECT_EQ(manager->ShowPanel(PanelType::QuestOffer), nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
    EXPECT_EQ(manager->ActivePanel(), nullptr);
    EXPECT_EQ(manager->PreviousPanel(), panels[0]);
    for (PanelType type : {PanelType::Game, PanelType::Pause, PanelType::QuestOffer})
        EXPECT_FALSE(manager->CompareActivePanel(type)) << static_cast<int>(type);

    EXPECT_EQ(manager->ShowPanel(PanelType::Pause), panels[1]);
    EXPECT_EQ(manager->PreviousPanel(), nullptr) << "nothing was shown before";
}

TEST_F(PanelsManagerTest, KnowsItsPanelsTypesAndForgetsDestroyedOnes) {
    Build({PanelType::Game, PanelType::HackingResult});
    EXPECT_TRUE(manager->HasPanel(PanelType::Game));
    EXPECT_TRUE(manager->HasPanel(PanelType::HackingResult));
    EXPECT_FALSE(manager->HasPanel(PanelType::Pause));

    manager->ShowPanel(PanelType::HackingResult);
    Engine::DestroyImmediate(&panels[1]->GameObject());
    EXPECT_FALSE(manager->HasPanel(PanelType::HackingResult));
    EXPECT_EQ(manager->ActivePanel(), nullptr);
    EXPECT_EQ(manager->ShowPanel(PanelType::HackingResult), nullptr);
}

TEST_F(PanelsManagerTest, TheMapHoldsTheGameWhileOpenAndZoomsItsCamera) {
    Engine::GameObject* root = Engine::GameObject::Create("PanelsManager");
    root->SetActive(false);
    Engine::GameObject::Create("Game", &root->Transform())->AddComponent<TestPanel>();
    auto* map = Engine::GameObject::Create("Map", &root->Transform())->AddComponent<MapPanel>();
    map->bigMapView = Engine::GameObject::Create("MapCamera")->AddComponent<Engine::Camera>();
    map->bigMapView->SetOrthographicSize(-100.0f);
    manager = root->AddComponent<PanelsManager>();
    root->SetActive(true);

    manager->ShowPanel(PanelType::Map);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0001f);
    map->ZoomMap(-2000.0f);
    EXPECT_FLOAT_EQ(map->bigMapView->OrthographicSize(), -2100.0f) << "the panel sets no limit of its own";
    manager->ShowPanel(PanelType::Game);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    map->bigMapView = nullptr;
    map->ZoomMap(5.0f);
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].message, "The big map has no camera to zoom.");
}

}  // namespace
}  // namespace App::GUI
