#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/guns/PlayerGunHandle.h"
#include "platform/core/GameObject.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/MechDriver.h"
#include "special_vehicles/tests/fixtures/FixtureMech.h"

namespace App::SpecialVehicles {
namespace {

// The player beside a mech, standing in its handle.
class MechDriverTest : public Testing::PlayerTestScene {
protected:
    MechDriverTest() {
        player = SpawnPlayer();
        driver = player->GetComponent<MechDriver>();
        mech = Testing::MakeFixtureMech({0.0f, 0.0f, 8.0f});
        StepSeconds(0.3f);
        player->Transform().SetPosition(mech.hub->handleTrigger->Position());
        StepSeconds(0.3f);
    }

    void Board() {
        driver->Run(false, false, false);
        ASSERT_TRUE(driver->Running());
        Step();
        ASSERT_TRUE(mech.manager->IsActive());
    }
    bool GunsOn() const {
        for (const Combat::PlayerGunHandle* gun : mech.root->GetComponentsInChildren<Combat::PlayerGunHandle>(true))
            if (!gun->Enabled()) return false;
        return true;
    }
    // Where the mech stands after the stick was pushed forward for a while.
    float WalkedDistance() {
        const glm::vec3 start = mech.root->Transform().Position();
        PushJoystick({0.0f, 1.0f});
        StepSeconds(1.0f);
        ReleaseJoystick();
        StepSeconds(0.5f);
        return glm::distance(mech.root->Transform().Position(), start);
    }

    Engine::GameObject* player = nullptr;
    MechDriver* driver = nullptr;
    Testing::FixtureMech mech;
};

// Boarding is instant and hides the character inside; the stick walks the mech; Stop switches it off at once and
// the next frame puts the character out at the handle at his own scale.
TEST_F(MechDriverTest, BoardsAtOnceWalksAndLeavesTheFrameAfterStop) {
    const glm::vec3 scale = player->Transform().LocalScale();
    Board();
    EXPECT_EQ(mech.manager->Owner(), player);
    EXPECT_TRUE(mech.controller->IsActive());
    EXPECT_EQ(mech.cabin->Type, MechCabinRotator::ControlType::PlayerControl);
    EXPECT_EQ(player->Transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(mech.hub->driver.Get(), &player->Transform());
    EXPECT_LT(glm::distance(player->Transform().Position(), mech.hub->sitPoint->Position()), 0.01f);

    EXPECT_GT(WalkedDistance(), 3.0f);

    driver->Stop();
    EXPECT_FALSE(mech.manager->IsActive());
    EXPECT_FALSE(mech.controller->IsActive());
    EXPECT_EQ(mech.cabin->Type, MechCabinRotator::ControlType::Stay);
    EXPECT_EQ(player->Transform().LocalScale(), scale);
    EXPECT_TRUE(driver->Running()) << "out only on the next frame";
    Step();
    EXPECT_FALSE(driver->Running());
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_EQ(mech.hub->driver.Get(), nullptr);
    EXPECT_LT(glm::distance(player->Transform().Position(), mech.hub->handleTrigger->Position()), 0.5f);
    EXPECT_LT(WalkedDistance(), 0.01f) << "nobody drives it";
}

// Thrown out, the driver leaves the mech switched off: it takes no input, its guns are off, and he is back at
// his own scale.
TEST_F(MechDriverTest, AKickedOutDriverLeavesTheMechSwitchedOff) {
    const glm::vec3 scale = player->Transform().LocalScale();
    Board();
    EXPECT_TRUE(GunsOn());
    ASSERT_EQ(mech.hub->KickOffCurrentDriver(true, false), driver);
    EXPECT_FALSE(driver->Running());
    EXPECT_FALSE(mech.manager->IsActive());
    EXPECT_FALSE(mech.controller->IsActive());
    EXPECT_FALSE(GunsOn());
    EXPECT_EQ(player->Transform().LocalScale(), scale);
    EXPECT_LT(WalkedDistance(), 0.01f);
}

// Only a mech's handle lets the mech driver in; nobody can be thrown out of a mech.
TEST_F(MechDriverTest, RunsOnlyAtAMechsHandle) {
    EXPECT_TRUE(driver->Runnable(false));
    player->Transform().SetPosition({20.0f, 0.0f, 0.0f});
    Vehicles::VehicleComponents* car = MakeVehicle(VehicleType::Car, {20.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 3.0f});
    StepSeconds(0.3f);
    EXPECT_FALSE(driver->Runnable(false));
    driver->Run(false, false, false);
    EXPECT_FALSE(driver->Running());
    EXPECT_EQ(car->driver.Get(), nullptr);
    EXPECT_THROW(driver->GetThrowOutDriverState(), std::logic_error);
}

}  // namespace
}  // namespace App::SpecialVehicles
