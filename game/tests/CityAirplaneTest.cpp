#include <algorithm>
#include <cmath>
#include <type_traits>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "foundation/health/Health.h"
#include "game/templates/Airfield.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/AirplaneDriver.h"
#include "special_vehicles/AirplaneManager.h"
#include "special_vehicles/airplane/AirplaneController.h"
#include "vehicles/VehicleComponents.h"

namespace App {
namespace {

using Content::AirfieldPlan;
using Engine::KeyCode;
using Engine::Mathf;

// The game scene at a desktop: the propeller airplane waits at the runway's threshold east of the city.
class CityAirplaneTest : public Testing::PlayerTestScene {
protected:
    CityAirplaneTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        player = Engine::FindWithTag(Tags::Player);
        pilot = player->GetComponent<SpecialVehicles::AirplaneDriver>();
        panels = Engine::FindObjectOfType<GUI::PanelsManager>();
        for (Vehicles::Airplane::AirplaneController* candidate :
             Engine::FindObjectsOfType<Vehicles::Airplane::AirplaneController>())
            if (glm::distance(candidate->Transform().Position(), AirfieldPlan::AirplaneSpots[0]) < 3.0f) flight = candidate;
        hub = flight ? flight->GetComponent<Vehicles::VehicleComponents>() : nullptr;
    }
    ~CityAirplaneTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    glm::vec3 Position() const { return flight->Transform().Position(); }
    float Heading() const { return flight->Transform().EulerAngles().y; }
    float Height() const { return Position().y - AirfieldPlan::GroundLevel; }

    // One frame of a simple autopilot through the mouse: bank towards the heading (degrees), pitch towards the
    // height; the throttle keys as given.
    void FlyFrame(float heading, float height) {
        const float headingError = Mathf::DeltaAngle(Heading(), heading);
        const float bank = Mathf::Clamp(headingError * 1.0f, -35.0f, 35.0f);
        const float roll = Mathf::Clamp((bank - Mathf::Rad2Deg * flight->RollAngle()) * 0.03f, -1.0f, 1.0f);
        const float climb = Mathf::Clamp((height - Height()) * 0.05f, -1.0f, 1.0f);
        const float pitch = Mathf::Clamp((-climb * 15.0f - Mathf::Rad2Deg * flight->PitchAngle()) * 0.05f, -1.0f, 1.0f);
        input.AddMouseDelta({roll / 0.12f, pitch / 0.12f});
        Step();
    }

    // Degrees of yaw from the airplane towards a point.
    float Bearing(const glm::vec3& point) const {
        const glm::vec3 to = point - Position();
        return Mathf::Rad2Deg * std::atan2(to.x, to.z);
    }

    // Flies frame by frame until `done` holds or the time is up; whether it came.
    template <class Heading, class Height, class Done>
    bool FlyUntil(Heading heading, Height height, Done done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            FlyFrame(heading(), HeightOf(height));
        }
        return done();
    }
    template <class Height>
    static float HeightOf(Height height) {
        if constexpr (std::is_invocable_v<Height>)
            return height();
        else
            return height;
    }

    Engine::GameObject* player = nullptr;
    SpecialVehicles::AirplaneDriver* pilot = nullptr;
    GUI::PanelsManager* panels = nullptr;
    Vehicles::Airplane::AirplaneController* flight = nullptr;
    Vehicles::VehicleComponents* hub = nullptr;
};

TEST_F(CityAirplaneTest, ThePlayerTakesOffFromTheAirfieldCirclesAndLands) {
    ASSERT_NE(hub, nullptr) << "no airplane at the runway's threshold";
    StepSeconds(1.0f);
    player->Transform().SetPosition(hub->handleTrigger->Position() + glm::vec3(0.0f, 0.1f, 0.0f));
    StepSeconds(1.0f);
    // Pressed again if the first press went unheard, as a player would.
    for (int press = 0; press < 3 && !pilot->Running(); ++press) TapKey(KeyCode::F);
    ASSERT_TRUE(pilot->Running()) << "the vehicle key did not board it";
    ASSERT_TRUE(StepUntil([&] { return flight->IsActive(); }, 0.5f)) << "never seated";
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Airplane));

    // Full throttle down the runway until the wings carry it, then climb out eastwards.
    const float runwayZ = AirfieldPlan::RunwayCentre.z;
    input.SetKey(KeyCode::W, true);
    const float parkedHeight = Height();
    // A gentle pull while on the wheels: a steep one would drag the tail along the runway.
    ASSERT_TRUE(FlyUntil([] { return AirfieldPlan::RunwayYaw; }, 5.0f, [&] { return Height() > 3.0f; }, 12.0f))
        << "never left the ground";
    EXPECT_LT(Position().x, AirfieldPlan::RunwayEnd().x) << "lifted off within the runway";
    ASSERT_TRUE(FlyUntil([] { return AirfieldPlan::RunwayYaw; }, 40.0f, [&] { return Height() > 25.0f; }, 10.0f));
    input.SetKey(KeyCode::W, false);

    // A full circle to the right, back to the east.
    float turned = 0.0f;
    float last = Heading();
    ASSERT_TRUE(FlyUntil([&] { return Heading() + 60.0f; }, 60.0f, [&] {
        turned += Mathf::DeltaAngle(last, Heading());
        last = Heading();
        return turned >= 360.0f;
    }, 40.0f)) << "turned " << turned;

    // Out east at half throttle to line up, then back west down the runway's line, gliding down with the
    // throttle closing.
    const glm::vec3 lineUp{1050.0f, 0.0f, runwayZ};
    ASSERT_TRUE(FlyUntil([&] { return Bearing(lineUp); }, 30.0f, [&] {
        input.SetKey(KeyCode::S, flight->Throttle() > 0.5f);
        return glm::distance(glm::vec2(Position().x, Position().z), glm::vec2(lineUp.x, lineUp.z)) < 100.0f;
    }, 60.0f));
    input.SetKey(KeyCode::S, false);
    const auto onFinal = [&] { return 270.0f - Mathf::Clamp((Position().z - runwayZ) * 0.5f, -30.0f, 30.0f); };
    ASSERT_TRUE(FlyUntil(onFinal, 30.0f, [&] {
        return std::abs(Mathf::DeltaAngle(Heading(), 270.0f)) < 10.0f && std::abs(Position().z - runwayZ) < 15.0f;
    }, 60.0f)) << "never turned onto the runway's line";
    // A glide slope of about 7 degrees onto the runway's eastern half.
    const auto glide = [&] { return Mathf::Clamp((Position().x - 470.0f) * 0.12f, 0.0f, 30.0f); };
    ASSERT_TRUE(FlyUntil(onFinal, glide, [&] {
        // Over the runway the throttle closes, so that it sinks onto its wheels.
        input.SetKey(KeyCode::S, flight->Throttle() > (glide() == 0.0f ? 0.0f : 0.3f));
        return flight->IsOnWheels() && Height() < 1.0f;
    }, 60.0f)) << "never touched down";
    EXPECT_GT(Position().x, AirfieldPlan::SlabCentre.x - AirfieldPlan::SlabSize.x / 2.0f);

    // Stick fully back on the ground, hands off the mouse: throttle closed, air brakes on, until it stands.
    input.SetKey(KeyCode::S, true);
    ASSERT_TRUE(StepUntil([&] { return flight->ForwardSpeed() < 1.0f; }, 30.0f));
    input.SetKey(KeyCode::S, false);
    const glm::vec3 at = Position();
    EXPECT_LT(std::abs(at.x - AirfieldPlan::SlabCentre.x), AirfieldPlan::SlabSize.x / 2.0f) << "on the airfield";
    EXPECT_LT(std::abs(at.z - AirfieldPlan::SlabCentre.z), AirfieldPlan::SlabSize.z / 2.0f) << "on the airfield";
    EXPECT_GT(glm::distance(at, flight->SpawnPosition()), 20.0f) << "landed there, not put back at its spawn pose";
    EXPECT_TRUE(flight->IsOnWheels());
    EXPECT_NEAR(Height(), parkedHeight, 0.2f) << "standing on its wheels, not on its belly";
    EXPECT_FLOAT_EQ(hub->health->GetCurrentHealth(), 1.0f) << "no scratch from take-off to landing";

    // The reset key taxis nowhere: it puts the airplane straight back at its parking place.
    TapKey(KeyCode::I);
    EXPECT_LT(glm::distance(Position(), flight->SpawnPosition()), 0.5f);

    TapKey(KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return !pilot->Running(); }, 1.0f)) << "never got out";
    EXPECT_FALSE(flight->IsActive());
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_LT(glm::distance(player->Transform().Position(), hub->handleTrigger->Position()), 2.0f);
}

}  // namespace
}  // namespace App
