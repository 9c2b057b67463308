// Frame cost of the living city at the very high graphics level: the pedestrian spawner's walkers and riders
// (police officers among them), the traffic spawner's cars, trucks and motorbikes with their drivers and the
// police cars, all around the player standing in the park; then four times that population, the extra people
// placed by the pedestrian spawner and the extra cars put on the lanes by the traffic spawner. Run by hand:
//   RUVOR_ASSETS=<repo>/assets game/game_bench --benchmark_filter=CityPopulation
// Frames are timed in thread CPU time once the spawners have filled the streets: the mean and the worst frame,
// and the share of the frame spent in the physics step, the animators, the navigation crowd and everything else
// (the AI of people and cars, the spawners and the rest of the game's own code), taken by probes around the
// engine's system hooks.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/HumanSpawner.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputManagerAsset.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "game/templates/NpcTemplates.h"
#include "game/tests/BenchClock.h"
#include "game/tests/CityPopulation.h"
#include "game/tests/CityTraffic.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/core/WorldModule.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"

namespace App {
namespace {

constexpr float FrameDelta = 1.0f / 60.0f;
constexpr float VeryHighQuality = 3.0f;
// Long enough for the spawners to fill the streets: 15 people in 6 s, the traffic at one car a second or two.
constexpr int FillFrames = 60 * 40;
constexpr int SettleFrames = 60 * 3;
constexpr int TimedFrames = 1200;

// What each of the engine's systems took in the timed frames, in milliseconds.
struct SystemTimes {
    double animation = 0.0;
    double physics = 0.0;
    double navigation = 0.0;
    bool timing = false;
};
SystemTimes systemTimes;
double openedAt = 0.0;

void Open() { openedAt = Testing::ThreadMilliseconds(); }
void Close(double& into) {
    if (systemTimes.timing) into += Testing::ThreadMilliseconds() - openedAt;
}

// Probes around the engine's hooks, by priority: the animators run at -10, the physics step and the navigation
// crowd at 0 (the physics' per-frame hook only marks its state stale, so the frame hook at 0 is the crowd's).
template <int P>
class Probe : public Engine::WorldModule {
public:
    explicit Probe(Engine::World&) {}
    int Priority() const override { return P; }
};
class BeforeAnimation : public Probe<-11> {
public:
    using Probe::Probe;
    void FixedStep(float) override { Open(); }
    void AfterUpdate(float) override { Open(); }
};
class AfterAnimation : public Probe<-5> {
public:
    using Probe::Probe;
    void FixedStep(float) override {
        Close(systemTimes.animation);
        Open();
    }
    void AfterUpdate(float) override {
        Close(systemTimes.animation);
        Open();
    }
};
class AfterPhysicsAndCrowd : public Probe<5> {
public:
    using Probe::Probe;
    void FixedStep(float) override { Close(systemTimes.physics); }
    void AfterUpdate(float) override { Close(systemTimes.navigation); }
};

// Walkers and riders; not the drivers seated in cars.
int PeopleOut() {
    int count = 0;
    for (Engine::GameObject* human : Engine::FindGameObjectsWithTag(Tags::Enemy)) {
        const auto* ridden = human->Transform().Root().GetComponent<Vehicles::VehicleComponents>();
        if (human->GetComponent<AI::Resetor>() && (!human->Transform().Parent() || (ridden && ridden->streetVehicleModesHelper)))
            ++count;
    }
    return count;
}

int AIVehicles() {
    int count = 0;
    for (auto* vehicle : Engine::FindObjectsOfType<Vehicles::VehicleComponents>())
        if (vehicle->vehicleModesHandler && vehicle->vehicleModesHandler->Mode() == Vehicles::VehicleMode::AI) ++count;
    return count;
}

// Room for four times the city's people: a civilians' pool four times the city's, in its place before anyone is
// taken out of the city's own.
void QuadruplePools() {
    auto* pools = ServiceLocator::Get<AI::EnemyPooler>();
    const int civilians = 4 * static_cast<int>(pools->CivilPooler()->AllItems().size());
    pools->SetCivilPooler(
        &Content::BuildHumanPool("BenchPeople", pools->Transform(), Content::PedestrianTemplates(), civilians));
}

// Three more people for each the spawner keeps out, placed as it places them, and three more AI cars for each
// in the traffic.
void QuadruplePopulation() {
    auto* spawner = ServiceLocator::Get<AI::HumanSpawner>();
    const int people = 3 * spawner->MaxHumanCount();
    const int cars = 3 * AIVehicles();
    for (int i = 0; i < people; ++i) {
        glm::vec3 at;
        if (spawner->TryFindPosition(at, nullptr, AI::HumanSpawner::PedestrianAreaMask, 0.0f, true, true))
            spawner->Spawn(AI::EnemyType::Civil, at, true, false);
    }
    Testing::PlaceStreetTraffic(cars);
}

void CityPopulationFrame(benchmark::State& state) {
    Engine::InputSystem::SetStartTable(InputManagerAsset::Load());
    const bool quadrupled = state.range(0) == 4;
    for (auto _ : state) {
        Engine::World world;
        Engine::Random::InitState(12345);
        world.SetStore(std::make_unique<Engine::MemoryKeyValueStore>());
        Tags::DeclareAll();
        Testing::SaveGraphicQuality(VeryHighQuality);
        world.Module<BeforeAnimation>();
        world.Module<AfterAnimation>();
        world.Module<AfterPhysicsAndCrowd>();
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        world.Step(FrameDelta);
        if (quadrupled) QuadruplePools();
        for (int i = 0; i < FillFrames; ++i) world.Step(FrameDelta);
        if (quadrupled) QuadruplePopulation();
        for (int i = 0; i < SettleFrames; ++i) world.Step(FrameDelta);

        systemTimes = SystemTimes{};
        systemTimes.timing = true;
        const Testing::FrameTimes times = Testing::TimeFrames(TimedFrames, [&] { world.Step(FrameDelta); });
        systemTimes.timing = false;
        const double total = times.total;
        const double mean = total / TimedFrames;
        state.SetIterationTime(mean * 1e-3);
        state.counters["mean_ms"] = mean;
        state.counters["worst_ms"] = times.worst;
        state.counters["physics_pct"] = 100.0 * systemTimes.physics / total;
        state.counters["animation_pct"] = 100.0 * systemTimes.animation / total;
        state.counters["navigation_pct"] = 100.0 * systemTimes.navigation / total;
        state.counters["ai_and_scripts_pct"] =
            100.0 * (total - systemTimes.physics - systemTimes.animation - systemTimes.navigation) / total;
        state.counters["people"] = PeopleOut();
        state.counters["ai_vehicles"] = AIVehicles();
    }
}
// 1: the city's own population at the very high level; 4: four times that.
BENCHMARK(CityPopulationFrame)->Arg(1)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace App
