/*
 * Puts a player in a scene with a game panel and a vehicle panel, and checks when the shared
 * vehicle and interaction buttons show. The constructor wires the buttons and the panel tree. The
 * tests then change what is near the player, let time run past a refresh and read the button's
 * active flag. The waits matter, because a button follows the world with a delay and not in the
 * same call.
 */
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/interaction/InteractiveObject.h"
#include "gui/BasicPanel.h"
#include "gui/GamePanel.h"
#include "gui/PanelsManager.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/PlayerMonitor.h"
#include "player/tests/PlayerTestScene.h"
#include "vehicles/CarDriver.h"

namespace App::GUI {
namespace {

// The player on the ground with the on-screen controls, the shared GUI over the vehicle and interaction
// buttons, and the game panel shown.
class GamePanelTest : public Testing::PlayerTestScene {
protected:
    GamePanelTest() {
        player = SpawnPlayer();
        shared = Engine::GameObject::Create("SharedGui")->AddComponent<SharedGui>();
        shared->vehicleButton = Engine::FindObject(std::string(InputUtils::Vehicle.ButtonName()));
        shared->interactButton = Engine::FindObject(std::string(InputUtils::Interact.ButtonName()));
        Engine::GameObject* root = Engine::GameObject::Create("Panels");
        // The tree stays inactive until the panels and the manager's root list are filled in, so
        // nothing in it starts with half-set fields.
        root->SetActive(false);
        Engine::GameObject::Create("Game", &root->Transform())->AddComponent<GamePanel>();
        // Seated, the player is on the vehicle screen, which keeps the button that gets him out.
        Engine::GameObject* vehicleScreen = Engine::GameObject::Create("Vehicle", &root->Transform());
        vehicleScreen->SetActive(false);
        auto* vehiclePanel = vehicleScreen->AddComponent<BasicPanel>();
        vehiclePanel->panelType = PanelType::Vehicle;
        vehiclePanel->visibleSharedGuiTypes = {SharedGuiType::VehicleButton};
        root->AddComponent<PanelsManager>()->roots.emplace_back(root);
        root->SetActive(true);
        Step();
    }

    // The reference is tested first, so a missing button counts as hidden instead of being
    // dereferenced.
    bool Shown(const Engine::Ref<Engine::GameObject>& item) const { return item && item->ActiveSelf(); }

    Engine::GameObject* player = nullptr;
    SharedGui* shared = nullptr;
};

// The button is refreshed every quarter second.
TEST_F(GamePanelTest, OffersTheVehicleButtonWhenADriverCanStartOrACarIsInTheSensor) {
    const glm::vec3 at = player->Transform().Position();
    // Handle and body are placed apart so that either can bring the button up alone: 0 and 30
    // units away in the first two rows, 20 and 3.5 in the third. In the last row both are 30 away
    // and nothing is offered.
    const struct {
        const char* name;
        VehicleType type;
        glm::vec3 handle;
        glm::vec3 body;
        bool offered;
    } cases[] = {
        {"car handle at the player", VehicleType::Car, at, at + glm::vec3(0.0f, 0.0f, 30.0f), true},
        {"motorbike handle at the player", VehicleType::Bike, at, at + glm::vec3(0.0f, 0.0f, 30.0f), true},
        {"car body near, its handle out of reach", VehicleType::Car, at + glm::vec3(0.0f, 0.0f, 20.0f),
         at + glm::vec3(0.0f, 0.0f, 3.5f), true},
        {"car far away", VehicleType::Car, at + glm::vec3(0.0f, 0.0f, 30.0f), at + glm::vec3(0.0f, 0.0f, 30.0f),
         false},
    };
    // 0.3 s is a little more than the refresh interval, so at least one refresh falls within the
    // wait.
    StepSeconds(0.3f);
    EXPECT_FALSE(Shown(shared->vehicleButton)) << "nothing near";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vehicles::VehicleComponents* vehicle = MakeVehicle(c.type, c.handle, c.body);
        StepSeconds(0.3f);
        EXPECT_EQ(Shown(shared->vehicleButton), c.offered);
        // The vehicle goes before the next row is built, so that row starts with nothing near.
        Engine::DestroyImmediate(&vehicle->GameObject());
        StepSeconds(0.3f);
        EXPECT_FALSE(Shown(shared->vehicleButton));
    }

    Board(*player, *player->GetComponent<Vehicles::CarDriver>(), VehicleType::Car);
    StepSeconds(0.3f);
    EXPECT_TRUE(Shown(shared->vehicleButton)) << "seated: the button gets out";
}

TEST_F(GamePanelTest, ShowsTheInteractionButtonWhileTheSensorHoldsAnObject) {
    EXPECT_FALSE(Shown(shared->interactButton));
    Engine::GameObject* lever = Engine::GameObject::Create("Lever");
    lever->Transform().SetPosition(player->Transform().Position() + glm::vec3(1.0f, 0.0f, 0.0f));
    // The lever is handed to the sensor directly, so the test does not depend on the sensor
    // finding it.
    player->GetComponent<Player::PlayerMonitor>()->InteractiveObjectSensor().Register(
        lever->AddComponent<Interaction::InteractiveObject>());
    StepSeconds(0.5f);
    EXPECT_TRUE(Shown(shared->interactButton));

    // The lever is destroyed without being unregistered, so the button must also go when the
    // sensor's object simply ceases to exist.
    Engine::DestroyImmediate(lever);
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(shared->interactButton));
}

}  // namespace
}  // namespace App::GUI
