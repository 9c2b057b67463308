/*
 * Checks how traffic vehicles are rolled, given a driver and placed. The first test feeds numbers
 * to the roll table without a scene; the others run a spawner in a small world. There a roll
 * reserves a driver in the pools and starts a lane search in the traffic manager, and a vehicle is
 * placed only if somebody can drive it. The tests read the outcome from the pools' counts, the
 * reservation and the pending roll. Settings, templates, pools and road are built before the
 * spawner, which draws on them as soon as frames run.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/Resetor.h"
#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/settings/SettingsManager.h"
#include "foundation/settings/VehicleSettings.h"
#include "foundation/settings/VehicleSettingsItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "platform/testing/EngineTest.h"
#include "foundation/quality/QualitySchemes.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/emergency/PoliceCarAI.h"
#include "vehicles/parking/VehicleSpawner.h"
#include "vehicles/tests/fixtures/FixtureCar.h"
#include "vehicles/tests/fixtures/TrafficSearchScene.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadBuilder.h"
#include "vehicles/traffic/TrafficManager.h"

namespace App::Vehicles {
namespace {

TEST(VehicleSpawnerRollTest, EachDrawGivesItsRowOfTheTable) {
    struct Case {
        float r;
        float firetruckBound;
        VehicleCategory category;
        VehicleSpawnType type;
        bool isPolice;
    };
    // A row includes its upper bound: 60.0 is still a common car, 60.5 is a sports car. The second
    // column moves the later rows: with 140 the police motorbikes begin above 185, with 120 they
    // begin above 165, so 166 already gives one.
    const Case cases[] = {
        {0.0f, 140.0f, VehicleCategory::CommonCar, VehicleSpawnType::Default, false},
        {60.0f, 140.0f, VehicleCategory::CommonCar, VehicleSpawnType::Default, false},
        {60.5f, 140.0f, VehicleCategory::SportCar, VehicleSpawnType::Default, false},
        {70.0f, 140.0f, VehicleCategory::PoliceCar, VehicleSpawnType::Police, true},
        {90.0f, 140.0f, VehicleCategory::TaxiCar, VehicleSpawnType::Default, false},
        {110.0f, 140.0f, VehicleCategory::AmbulanceCar, VehicleSpawnType::Ambulance, false},
        {130.0f, 140.0f, VehicleCategory::FiretruckCar, VehicleSpawnType::Firetruck, false},
        {150.0f, 140.0f, VehicleCategory::GarbageTruckCar, VehicleSpawnType::GarbageTruck, false},
        {185.0f, 140.0f, VehicleCategory::Motorbike, VehicleSpawnType::Default, false},
        {185.5f, 140.0f, VehicleCategory::Motorbike, VehicleSpawnType::Police, true},
        // While fire trucks are withheld their row is empty and the rows above move down by 20.
        {130.0f, 120.0f, VehicleCategory::GarbageTruckCar, VehicleSpawnType::GarbageTruck, false},
        {135.5f, 120.0f, VehicleCategory::Motorbike, VehicleSpawnType::Default, false},
        {166.0f, 120.0f, VehicleCategory::Motorbike, VehicleSpawnType::Police, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " fire trucks up to " << c.firetruckBound);
        // No row gives a tank, so a call that failed to write the category would be noticed.
        VehicleCategory category = VehicleCategory::Tank;
        const VehicleSpawner::Roll roll = VehicleSpawner::RollFor(c.r, c.firetruckBound, category);
        EXPECT_EQ(category, c.category);
        EXPECT_EQ(roll.type, c.type);
        EXPECT_EQ(roll.isPolice, c.isPolice);
    }
}

// Every catalogue vehicle as a fixture car: a police car carries the police AI, the ambulance its AI, the
// motorbike is a bike. A road north through the player's spawn circle, three civilians and one officer.
class VehicleSpawnerTest : public Engine::EngineTest {
protected:
    VehicleSpawnerTest() {
        manager = Testing::BuildTrafficSearchScene();
        // Each path in the settings needs a template, or a random choice could hit one that cannot
        // be loaded. A vehicle may lack one of its two prefabs, and its empty path is skipped.
        for (const auto& [category, items] : SettingsManager::VehicleSettings().vehicleMap)
            for (const auto& item : items)
                for (const std::string& path : {item->DeformablePrefab(), item->NonDeformablePrefab()})
                    if (!path.empty()) Engine::Resources::RegisterTemplate(path, FixtureVehicle(category));
        Engine::GameObject::Create("Prefabs")->AddComponent<PrefabsManager>();

        Engine::GameObject* humans = Engine::GameObject::Create("Humans");
        // Set before the pools are made, because Pool() hangs them under this object.
        pools = humans->AddComponent<AI::EnemyPooler>();
        pools->SetCivilPooler(&Pool("Civilians", 3));
        pools->SetPolicePooler(&Pool("Officers", 1));
        // This pool exists but holds nobody.
        pools->SetRescuerPooler(&Pool("Paramedics", 0));

        // Four points make three segments of 100 m each, from z -150 to 150, with the origin in
        // the middle one. The two lanes lie 2 m to either side of the centre line and run in
        // opposite directions.
        Road& road = RoadBuilder::BuildRoad(Engine::GameObject::Create("Roads")->Transform(), "North",
                                            {{0, 0, -150}, {0, 0, -50}, {0, 0, 50}, {0, 0, 150}}, 8.0f);
        RoadBuilder::AddRoute(road, TrafficRoutePolarity::Positive, 2.0f);
        RoadBuilder::AddRoute(road, TrafficRoutePolarity::Opposite, -2.0f);
        spawner = Engine::GameObject::Create("VehicleSpawner")->AddComponent<VehicleSpawner>();
        Step();
    }

    // The category is captured by value because the function runs later, each time the template is
    // instantiated.
    static std::shared_ptr<Engine::Template> FixtureVehicle(VehicleCategory category) {
        return std::make_shared<Engine::Template>("Vehicle", [category](Engine::GameObject& root) {
            VehicleComponents* hub = Testing::BuildFixtureCar(&root);
            if (category == VehicleCategory::Motorbike) hub->type = VehicleType::Bike;
            if (category == VehicleCategory::PoliceCar) root.AddComponent<PoliceCarAI>();
        });
    }

    // The pool is inactive until its humans are in place, so that the pooler is created with all
    // its children present. The scene owns the pool; the reference is only for handing it to the
    // EnemyPooler.
    AI::HumanPooler& Pool(const char* name, int count) {
        Engine::GameObject* pool = Engine::GameObject::Create(name, &pools->Transform());
        pool->SetActive(false);
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* human = Engine::GameObject::Create("Human", &pool->Transform());
            human->SetTag(Tags::Enemy);
            human->AddComponent<AI::Resetor>();
        }
        auto* pooler = pool->AddComponent<AI::HumanPooler>();
        pool->SetActive(true);
        return *pooler;
    }

    // Steps until the spawner's first roll has started a lane search.
    void UntilASearchRuns() {
        // The limit of 600 frames makes a spawner that never rolls fail the test instead of
        // hanging it.
        for (int frame = 0; frame < 600 && !spawner->PendingRoll(); ++frame) Step();
        ASSERT_TRUE(spawner->PendingRoll().has_value());
    }

    // Places a vehicle directly, past the roll and the lane search, with no rotation. The result
    // is null if no driver is found.
    Engine::GameObject* Placed(VehicleCategory category, const glm::vec3& at) {
        auto prefab = Engine::FindObjectOfType<PrefabsManager>()->GetRandomVehicle(category);
        return spawner->SpawnAIVehicle(*prefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    AI::EnemyPooler* pools = nullptr;
    TrafficManager* manager = nullptr;
    VehicleSpawner* spawner = nullptr;
};

TEST_F(VehicleSpawnerTest, AVehiclePlacedDuringASearchGetsADriverOfItsOwnKindAndLeavesTheSearchItsDriver) {
    UntilASearchRuns();
    // Read from the roll rather than fixed, because the roll is random. No frame runs from here to
    // the end of the test, so the search cannot finish or be replaced between the placements.
    const AI::EnemyType held = DriverTypeOf(spawner->PendingRoll()->type);
    ASSERT_TRUE(pools->Reserved());
    EXPECT_EQ(pools->ReservedType(), held);

    // The fixture's humans cannot sit, so who drives shows in the pools.
    ASSERT_NE(Placed(VehicleCategory::PoliceCar, {0.0f, 0.0f, 20.0f}), nullptr);
    // The fixture has a single officer, so one police car empties the pool.
    EXPECT_EQ(pools->PolicePooler()->Count(), 0) << "an officer drives the police car";
    // Counted now instead of taken as three, so that the check does not depend on what the running
    // search has done to the pool. The two placements must then lower it by exactly two.
    const int civilians = pools->CivilPooler()->Count();
    for (VehicleCategory civil : {VehicleCategory::CommonCar, VehicleCategory::Motorbike})
        ASSERT_NE(Placed(civil, {0.0f, 0.0f, -20.0f}), nullptr);
    EXPECT_EQ(pools->CivilPooler()->Count(), civilians - 2) << "civilians drive the car and the motorbike";
    EXPECT_TRUE(pools->Reserved()) << "the search keeps its driver held back";
    EXPECT_EQ(pools->ReservedType(), held);
    ASSERT_TRUE(spawner->PendingRoll().has_value());
}

TEST_F(VehicleSpawnerTest, ASearchThatNeverReportsGivesItsDriverBackAfterTheTimeOut) {
    // Something stands on every lane test's boxes, so each fails and the search ends without a word.
    auto* wall = Engine::GameObject::Create("Roadworks");
    wall->SetLayer(Layers::Impact);
    // Centred on the origin, the box covers x from -10 to 10 and z from -150 to 150: more than the
    // road's width of 8 and all of its length, so no stretch of lane stays free.
    wall->AddComponent<Engine::BoxCollider>()->SetSize({20.0f, 4.0f, 300.0f});
    wall->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    UntilASearchRuns();
    ASSERT_TRUE(pools->Reserved());
    // The loop ends as soon as the search does; 180 frames are the most it may take.
    for (int frame = 0; frame < 180 && manager->LookingForSpawnPosition(); ++frame) Step();
    ASSERT_FALSE(manager->LookingForSpawnPosition()) << "the search gave up";
    // No road is left in reach, so no later search takes the driver over.
    Engine::DestroyImmediate(Engine::FindObject("Roads"));
    EXPECT_TRUE(pools->Reserved()) << "held a while longer, in case the search was only slow";
    // Some of the time-out may have run already, so stepping all of it is enough. The driver and
    // the roll are then given up together, leaving the spawner free to roll again.
    StepSeconds(VehicleSpawner::ReservationTimeout);
    EXPECT_FALSE(pools->Reserved());
    EXPECT_FALSE(spawner->PendingRoll().has_value());
}

TEST_F(VehicleSpawnerTest, MotorbikesAreRolledOnlyWhileThereAreFewerThanTheSchemeAllows) {
    // Larger pools take the place of the fixture's three civilians and one officer, so that a lack
    // of drivers does not hold the traffic below its limit.
    pools->SetCivilPooler(&Pool("MoreCivilians", 20));
    pools->SetPolicePooler(&Pool("MoreOfficers", 6));
    const VehicleSpawnScheme scheme = QualitySchemes::DefaultScheme().vehicleSpawn;
    StepSeconds(40.0f);
    int vehicles = 0, bikes = 0;
    // The bikes are counted in the world as well as asked of the spawner, so a drift in its own
    // count would show. The total comes first: the limit on bikes means little unless the traffic
    // has filled up.
    for (Engine::GameObject* vehicle : Engine::FindGameObjectsWithTag(Tags::Vehicle)) {
        ++vehicles;
        if (vehicle->GetComponent<VehicleComponents>()->type == VehicleType::Bike) ++bikes;
    }
    EXPECT_EQ(vehicles, scheme.maxVehicleCount1) << "the traffic filled up";
    EXPECT_EQ(bikes, scheme.maxBikeCount);
    EXPECT_EQ(spawner->BikeCount(), scheme.maxBikeCount);
}

TEST_F(VehicleSpawnerTest, WithNobodyToDriveItNoVehicleIsPlaced) {
    // Every civilian is out and seated somewhere, so none is free to be taken either.
    Engine::Transform& bus = Engine::GameObject::Create("Bus")->Transform();
    while (AI::Resetor* civilian = pools->Pop(AI::EnemyType::Civil)) civilian->Transform().SetParent(&bus);
    // Taken before the attempt, since the spawner may have placed vehicles of its own by then.
    const std::size_t vehicles = Engine::FindGameObjectsWithTag(Tags::Vehicle).size();
    EXPECT_EQ(Placed(VehicleCategory::CommonCar, {0.0f, 0.0f, 20.0f}), nullptr);
    EXPECT_EQ(Engine::FindGameObjectsWithTag(Tags::Vehicle).size(), vehicles);
    // The name in the message is the one FixtureVehicle gives to each template.
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "No driver for a 'Vehicle' in traffic: the vehicle is not placed."));
}

}  // namespace
}  // namespace App::Vehicles
