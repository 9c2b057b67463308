/*
 * Plays throwables and sticky rockets in the loaded game scene by keyboard and by touch, from the
 * starter stock to the explosion. The base fixture sets the control mode, loads the city and finds
 * the player; two thin fixtures choose the mode. Tests act through key taps or button taps, step
 * the world until the effect shows, and read the ammunition from the save, so they also cover that
 * a used item is recorded.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/guns/Damage.h"
#include "combat/shooting/VirtualTarget.h"
#include "combat/throwables/GrenadeThrowController.h"
#include "combat/throwables/MolotovExplosion.h"
#include "combat/throwables/StickyRocket.h"
#include "combat/throwables/StickyRocketController.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "game/templates/CarTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

// The game scene on a first run: the player in the park with the stock every new player gets.
class CityThrowablesScene : public Testing::PlayerTestScene {
protected:
    // The control mode is set before the scene loads, so everything in the scene starts up in that
    // mode.
    explicit CityThrowablesScene(ControlMode mode) : PlayerTestScene(false) {
        InputUtils::SetControlMode(mode);
        SetUpGame(world.Scenes());
        LoadCity();
    }
    // The mode is static and outlives the fixture, so it is put back to touch for the tests that
    // run next.
    ~CityThrowablesScene() override { InputUtils::SetControlMode(ControlMode::touch); }

    // Can be called again within a test. It refreshes the player pointer, but component pointers
    // taken from the earlier player must not be used afterwards.
    void LoadCity() {
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
    }

    // Reads the stored count and not a controller's own state. The save service must be registered
    // and hold an entry for the gun type.
    static int Count(GunType gunType) {
        return ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave().GetGunSave(gunType)->ammo;
    }

    // One throw by the throw key, waited out until the hand lets go.
    void ThrowByKey(Combat::GrenadeThrowController& thrower) {
        TapKey(Engine::KeyCode::H);
        // A failed assertion here leaves just this helper; the calling test carries on with its
        // next line.
        ASSERT_TRUE(thrower.Running());
        ASSERT_TRUE(StepUntil([&] { return !thrower.Running(); }, 2.0f));
    }

    // A car parked where the crosshair looks, beyond the player and within the rockets' reach of the camera.
    Engine::GameObject* ParkCarInAim() const {
        const Engine::Camera* camera = Engine::Camera::Main();
        const Engine::Transform& crossHair = Engine::FindWithTag(Tags::CrossHair)->Transform();
        const Engine::Ray aim = camera->ScreenPointToRay(Combat::VirtualTarget::ScreenPointOf(crossHair));
        // The point 7 along the aiming ray gives the car's x and z, while its height is replaced
        // by 0 to put it on the ground. The car therefore stands under the aimed point and not
        // exactly at it.
        const glm::vec3 ahead = aim.origin + aim.direction * 7.0f;
        return Engine::Instantiate(*Content::CarTemplate("Sedan"), {ahead.x, 0.0f, ahead.z},
                                   player->Transform().Rotation());
    }

    Engine::GameObject* player = nullptr;
};

// The mode goes through the base constructor because that is where the scene is loaded; setting it
// in this body would come after the load.
class CityThrowablesTest : public CityThrowablesScene {
protected:
    CityThrowablesTest() : CityThrowablesScene(ControlMode::keyboard) {}
};

class CityTouchThrowablesTest : public CityThrowablesScene {
protected:
    CityTouchThrowablesTest() : CityThrowablesScene(ControlMode::touch) {}

    // A control that cannot be found counts as hidden, and so does one whose parent is switched
    // off.
    static bool Shown(const InputButton& button) {
        const Engine::GameObject* control = Engine::FindObject(button.ButtonName());
        return control && control->ActiveInHierarchy();
    }
};

TEST_F(CityThrowablesTest, TheStarterStockIsThrownWithTheKeysAndGrantedOnlyOnce) {
    constexpr int Starter = 5;
    ASSERT_EQ(Count(GunType::Grenade), Starter);
    ASSERT_EQ(Count(GunType::Molotov), Starter);
    ASSERT_EQ(Count(GunType::StickyRocket), Starter);
    auto* thrower = player->GetComponent<Combat::GrenadeThrowController>();
    ASSERT_EQ(thrower->grenadeType, GunType::Molotov) << "the last throwable with some left";

    ThrowByKey(*thrower);
    // The stock of 5 becomes 4 as soon as the throw has ended, before the bottle bursts.
    EXPECT_EQ(Count(GunType::Molotov), Starter - 1);
    auto* molotov = Engine::FindObjectOfType<Combat::MolotovExplosion>();
    ASSERT_NE(molotov, nullptr);
    EXPECT_TRUE(StepUntil([&] { return molotov->explosionObject->ActiveSelf(); }, 3.5f)) << "the bottle bursts";

    // The throw left the molotov selected, so the type is switched before the second throw. The
    // counts below then show that each throw draws on its own type.
    TapKey(Engine::KeyCode::J);
    ASSERT_EQ(thrower->grenadeType, GunType::Grenade);
    ThrowByKey(*thrower);
    EXPECT_EQ(Count(GunType::Grenade), Starter - 1);
    EXPECT_EQ(Count(GunType::Molotov), Starter - 1);
    EXPECT_NE(Engine::FindObjectOfType<Combat::Damage>(), nullptr) << "a grenade in flight";
    EXPECT_TRUE(StepUntil([] { return Engine::FindObject("Blast(Clone)") != nullptr; }, 3.5f)) << "it goes off";

    // The next visit to the city finds what was left, not a new stock.
    LoadCity();
    EXPECT_EQ(Count(GunType::Grenade), Starter - 1);
    EXPECT_EQ(Count(GunType::Molotov), Starter - 1);
    EXPECT_EQ(Count(GunType::StickyRocket), Starter);
}

TEST_F(CityThrowablesTest, ARocketIsStuckOnACarAndLaunchedWithTheKeys) {
    Engine::Ref<Engine::GameObject> car = ParkCarInAim();
    auto* rockets = player->GetComponent<Combat::StickyRocketController>();
    // The preview has to be up before the key is pressed, as it shows that the aim has found the
    // car.
    ASSERT_TRUE(StepUntil([&] { return rockets->Preview()->ActiveSelf(); }, 1.0f)) << "the car is a target";

    TapKey(Engine::KeyCode::L);
    ASSERT_EQ(rockets->UnlaunchedRockets().size(), 1u);
    // Launching empties this list, so the rocket is taken from it now to be followed later.
    Engine::Ref<Combat::StickyRocket> rocket = rockets->UnlaunchedRockets().front();
    EXPECT_EQ(Count(GunType::StickyRocket), 4) << "saved as used when stuck";
    // The rocket may hold on to a rigidbody deeper in the car, so the roots are compared.
    EXPECT_EQ(&rocket->TargetRigidbody()->Transform().Root(), &car->Transform());

    // The new car gets half a second to settle, so that the distance measured later comes from the
    // thrust and not from its suspension.
    StepSeconds(0.5f);
    const glm::vec3 parked = car->Transform().Position();
    TapKey(Engine::KeyCode::O);
    EXPECT_TRUE(rockets->UnlaunchedRockets().empty());
    ASSERT_TRUE(rocket && rocket->Launched());
    StepSeconds(1.0f);
    EXPECT_GT(glm::distance(car->Transform().Position(), parked), 0.3f) << "the thrust shoves the car";
    // Together with the second already stepped, the payload has up to 2.5 seconds from launch to
    // explode.
    EXPECT_TRUE(StepUntil([] { return Engine::FindObject("Blast(Clone)") != nullptr; }, 1.5f))
        << "its payload goes off";
}

// The throw button is there while throwables are; the rocket buttons only while there is something to stick a
// rocket on, or stuck rockets to launch.
TEST_F(CityTouchThrowablesTest, TheThrowAndRocketButtonsThrowStickAndLaunch) {
    auto* thrower = player->GetComponent<Combat::GrenadeThrowController>();
    ASSERT_TRUE(Shown(InputUtils::Grenade));
    Tap(InputUtils::Grenade);
    ASSERT_TRUE(thrower->Running());
    ASSERT_TRUE(StepUntil([&] { return !thrower->Running(); }, 2.0f));
    // No type was chosen, so the tap throws the molotov that is selected at the start, taking its
    // stock from 5 to 4.
    EXPECT_EQ(Count(GunType::Molotov), 4);

    using Rockets = Combat::StickyRocketController;
    // Both buttons are checked before the car is parked, which shows that it is the car that
    // brings up the stick button.
    EXPECT_FALSE(Shown(Rockets::StickRocketButton)) << "nothing in reach";
    EXPECT_FALSE(Shown(Rockets::LaunchRocketsButton));
    ParkCarInAim();
    ASSERT_TRUE(StepUntil([] { return Shown(Rockets::StickRocketButton); }, 1.0f));
    Tap(Rockets::StickRocketButton);
    auto* rockets = player->GetComponent<Rockets>();
    ASSERT_EQ(rockets->UnlaunchedRockets().size(), 1u);
    Engine::Ref<Combat::StickyRocket> rocket = rockets->UnlaunchedRockets().front();
    ASSERT_TRUE(StepUntil([] { return Shown(Rockets::LaunchRocketsButton); }, 0.5f));
    Tap(Rockets::LaunchRocketsButton);
    ASSERT_TRUE(rocket);
    EXPECT_TRUE(rocket->Launched());
    // The button's state is given a few frames to follow the launch.
    StepSeconds(0.1f);
    EXPECT_FALSE(Shown(Rockets::LaunchRocketsButton)) << "none left to launch";

    SaveSystem::PlayerSaveEntity& save = ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave();
    // Both types must run out, since one with some left would keep the button up. Unused sticky
    // rockets are still in stock at this point, so the check also shows that they do not count for
    // the throw button.
    save.GetGunSave(GunType::Grenade)->ammo = 0;
    save.GetGunSave(GunType::Molotov)->ammo = 0;
    StepSeconds(0.1f);
    EXPECT_FALSE(Shown(InputUtils::Grenade)) << "nothing left to throw";
}

}  // namespace
}  // namespace App
