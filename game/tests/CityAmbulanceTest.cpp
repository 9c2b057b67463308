/*
 * Follows one ambulance call from start to end: a pedestrian dies on a lane, an ambulance on the
 * same lane finds him, its paramedic gets out, revives him and returns to his seat. The fixture
 * clears the streets and picks the lane nearest the player, and its helpers turn a distance along
 * that lane into a position or a ready ambulance. The test then waits for each stage in turn, so a
 * failure shows which stage was not reached.
 */
#include <limits>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/Resetor.h"
#include "ai/modules/crews/RescuerAIModule.h"
#include "foundation/health/Health.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "game/templates/CarTemplates.h"
#include "game/templates/NpcTemplates.h"
#include "game/tests/CityPopulation.h"
#include "game/tests/CityTraffic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/emergency/AmbulanceAI.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/traffic/RoadSeeker.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/RoadsContainer.h"
#include "vehicles/traffic/TrafficRoute.h"
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"

namespace App {
namespace {

// The game scene with the player in the park and a pedestrian lying dead in the street beside it.
class CityAmbulanceTest : public Testing::PlayerTestScene {
protected:
    // The lane stays null if the scene has no player or no street lanes, and the test asserts on
    // it before use. The streets are emptied after the first half second, once the scene has had
    // time to fill them.
    CityAmbulanceTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        // The crew's work alone: passers-by would crowd the body and the way back to the ambulance.
        Testing::EmptyTheStreets();
        if (Engine::GameObject* player = Engine::FindWithTag(Tags::Player))
            lane = NearestStreetLane(player->Transform().Position());
    }

    // Compares lanes by their midpoints only, so a long lane that passes close by can lose to a
    // short one whose middle is nearer. On a tie the first lane found wins, and without lanes the
    // result is null.
    Vehicles::TrafficRoute* NearestStreetLane(const glm::vec3& to) const {
        Vehicles::TrafficRoute* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (Vehicles::TrafficRoute* route : Testing::StreetLanes(*Engine::FindObjectOfType<Vehicles::RoadsContainer>())) {
            Vehicles::RoadSegment* segment = nullptr;
            const float distance = glm::distance(route->GetPosition(route->road->Length() / 2.0f, segment), to);
            if (distance < best) {
                best = distance;
                nearest = route;
            }
        }
        return nearest;
    }

    // Turns a distance along the lane into a world position and, if asked, the direction of
    // travel. Segments point one way only, so a lane that is not positive gets the reverse: a
    // forward of (0, 0, 1) becomes (0, 0, -1).
    glm::vec3 OnLane(float along, glm::vec3* travel = nullptr) const {
        Vehicles::RoadSegment* segment = nullptr;
        const glm::vec3 at = lane->GetPosition(along, segment);
        if (travel) *travel = segment->Transform().Forward() * (lane->IsPositive() ? 1.0f : -1.0f);
        return at;
    }

    // An ambulance on the lane in AI mode, as the traffic puts one there, before its driver is seated.
    Engine::GameObject* AmbulanceOnLane(float along) const {
        glm::vec3 travel;
        const glm::vec3 at = OnLane(along, &travel);
        // The car is created under an inactive parent, so it is not yet active in the scene while
        // its lane and modes are being set.
        Engine::GameObject* holder = Engine::GameObject::Create("Unplaced");
        holder->SetActive(false);
        Engine::GameObject* car = Engine::Instantiate(*Content::CarTemplate("Ambulance"), at,
                                                      Engine::Mathf::LookRotation(travel), &holder->Transform());
        Vehicles::RoadSegment* segment = nullptr;
        lane->GetPosition(along, segment);
        // The lane is connected before the AI mode is switched on, so the car knows its road by
        // the time it drives. The true makes the search include inactive children, which is needed
        // while the parent is off.
        car->GetComponentInChildren<Vehicles::RoadSeeker>(true)->Connect(*segment, *lane);
        car->GetComponent<Vehicles::VehicleComponents>()->vehicleModesHandler->SetMode(Vehicles::VehicleMode::AI);
        car->GetComponentInChildren<Vehicles::AIVehicleModesHandler>(true)->SetMode(Vehicles::AIVehicleMode::Common);
        // Leaving the inactive parent is what brings the car to life, so this must stay the last
        // step.
        car->Transform().SetParent(nullptr);
        return car;
    }

    Vehicles::TrafficRoute* lane = nullptr;
};

TEST_F(CityAmbulanceTest, AnAmbulanceDrivesToADeadPedestrianWhoseParamedicRevivesHimAndGetsBackIn) {
    ASSERT_NE(lane, nullptr);
    const float length = lane->road->Length();
    // Body and ambulance are placed at 0.9 and 0.1 of the lane: on a lane of 100 they stand 80
    // apart, which leaves the ambulance a stretch to drive before it stops.
    Engine::GameObject* pedestrian = Engine::Instantiate(*Content::PedestrianTemplates().front(), OnLane(length * 0.9f));
    // One frame lets the pedestrian start up before he is killed.
    Step();
    Health& body = *pedestrian->GetComponent<Health>();
    body.Kill(0);

    Engine::GameObject* car = AmbulanceOnLane(length * 0.1f);
    auto* hub = car->GetComponent<Vehicles::VehicleComponents>();
    auto* pools = ServiceLocator::Get<AI::EnemyPooler>();
    EXPECT_TRUE(pools->HasPolices(false)) << "the traffic rolls police cars only while officers are pooled";
    AI::Resetor* paramedic = pools->Pop(AI::EnemyType::Rescuer);
    ASSERT_NE(paramedic, nullptr) << "the city pools paramedics for its ambulances";
    // The agent is switched off before the paramedic is seated, so that navigation does not move
    // him while the car carries him.
    paramedic->GetComponent<Engine::NavMeshAgent>()->SetEnabled(false);
    // Puts him straight into the seat without the walk to the door, which is not under test here.
    paramedic->GetComponent<Vehicles::CarDriver>()->RunDirectlySitting(*hub);
    auto* ambulance = car->GetComponent<Vehicles::AmbulanceAI>();
    ASSERT_NE(ambulance, nullptr);

    ASSERT_TRUE(StepUntil([&] { return ambulance->DeathTarget().IsValid(); }, 15.0f)) << "the body is found";
    EXPECT_EQ(ambulance->DeathTarget().GetHealth(), &body);
    // The handler was set to Common when the car was placed, so Target shows that finding the body
    // changed how it drives.
    EXPECT_EQ(car->GetComponentInChildren<Vehicles::AIVehicleModesHandler>()->mode, Vehicles::AIVehicleMode::Target);

    auto* rescuer = paramedic->GetComponentInChildren<AI::RescuerAIModule>(true);
    // The rescuer module being enabled is taken as the sign that the paramedic is out and at work,
    // so the distance is measured from where the ambulance stopped.
    ASSERT_TRUE(StepUntil([&] { return rescuer->Enabled(); }, 20.0f)) << "the paramedic gets out";
    EXPECT_LT(glm::distance(car->Transform().Position(), body.Transform().Position()), 25.0f) << "stopped near it";
    ASSERT_TRUE(StepUntil([&] { return !body.Dead(); }, 30.0f)) << "the paramedic revives him";
    EXPECT_FLOAT_EQ(body.GetCurrentHealth(), AI::RescuerAIModule::RevivedHealth);
    // Measured to the body's target bone and not to its root, as a fallen body can lie away from
    // where its root stands.
    EXPECT_LT(glm::distance(paramedic->Transform().Position(), body.GetTargetBone()->Position()), 1.5f);

    auto* driver = paramedic->GetComponent<Vehicles::CarDriver>();
    // Checks the seat from both sides: the paramedic reports that he is sitting, and this very car
    // names him as its driver. Sitting in some other vehicle would not pass.
    EXPECT_TRUE(StepUntil([&] { return driver->SittingInVehicle() && hub->driver.Get() == &driver->Transform(); }, 30.0f))
        << "back in his ambulance";
}

}  // namespace
}  // namespace App
