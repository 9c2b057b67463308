// Frame cost of the game city with AI traffic: 0, 30, 60 and 120 lane-following cars placed over the streets,
// each with a pooled driver, the player standing in the park. Run by hand from the build dir:
//   RUVOR_ASSETS=<repo>/assets game/game_bench --benchmark_filter=Traffic
// Frames are timed in thread CPU time after the traffic has set off; the figures are the mean and the worst
// frame of the timed run.
#include <memory>

#include <benchmark/benchmark.h>

#include "ai/EnemyPooler.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputManagerAsset.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "game/templates/NpcTemplates.h"
#include "game/tests/BenchClock.h"
#include "game/tests/CityTraffic.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/MemoryKeyValueStore.h"

namespace App {
namespace {

constexpr float FrameDelta = 1.0f / 60.0f;
constexpr int WarmUpFrames = 120;
constexpr int TimedFrames = 1200;

void TrafficFrame(benchmark::State& state) {
    Engine::InputSystem::SetStartTable(InputManagerAsset::Load());
    const int cars = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Engine::World world;
        Engine::Random::InitState(12345);
        world.SetStore(std::make_unique<Engine::MemoryKeyValueStore>());
        Tags::DeclareAll();
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        world.Step(FrameDelta);
        // Every car needs a driver; the city's pools hold what its own traffic needs, far fewer than this.
        if (cars > 0) {
            auto* pools = ServiceLocator::Get<AI::EnemyPooler>();
            pools->SetCivilPooler(&Content::BuildHumanPool("BenchDrivers", pools->Transform(),
                                                           Content::PedestrianTemplates(), cars));
        }
        Testing::PlaceStreetTraffic(cars);
        for (int i = 0; i < WarmUpFrames; ++i) world.Step(FrameDelta);
        const Testing::FrameTimes times = Testing::TimeFrames(TimedFrames, [&] { world.Step(FrameDelta); });
        const double mean = times.total / TimedFrames;
        state.SetIterationTime(mean * 1e-3);
        state.counters["mean_ms"] = mean;
        state.counters["worst_ms"] = times.worst;
    }
}
BENCHMARK(TrafficFrame)->Arg(0)->Arg(30)->Arg(60)->Arg(120)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace App
