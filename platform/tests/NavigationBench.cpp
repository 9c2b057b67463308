/*
 * Times baking and path queries on a generated city whose random numbers come from fixed seeds, so
 * that runs can be compared. CityGrid makes the geometry outside the timed loops; one benchmark
 * bakes it on each pass, the other bakes once and measures queries on the result.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "platform/navigation/NavMeshBuilder.h"

namespace Engine {
namespace {

// A city-sized grid: a 600 m square of ground, blocks of buildings of mixed heights and raised sidewalks around
// them, roads of the avoided area between.
NavMeshBuildInput CityGrid() {
    // The pitch is 30 m and the size 600 m, so block centres run from -285 to 285. The 24 m
    // sidewalk slabs leave 6 m of Avoided ground showing between them, and the 18 m buildings
    // leave 3 m of sidewalk on each side.
    constexpr int blocks = 20;
    constexpr float block = 20.0f, road = 10.0f, pitch = block + road;
    constexpr float size = blocks * pitch;
    NavMeshBuildInput input;
    input.AddBox({0, -0.5f, 0}, {size, 1, size}, NavMeshAreas::Avoided);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> height(6.0f, 40.0f);
    for (int i = 0; i < blocks; ++i)
        for (int k = 0; k < blocks; ++k) {
            glm::vec3 c(-size / 2 + pitch * (i + 0.5f), 0, -size / 2 + pitch * (k + 0.5f));
            input.AddBox(c + glm::vec3(0, 0.1f, 0), {block + 4, 0.2f, block + 4});
            float h = height(random);
            input.AddBox(c + glm::vec3(0, h / 2, 0), {block - 2, h, block - 2});
        }
    return input;
}

void BM_BuildCityGrid(benchmark::State& state) {
    NavMeshBuildInput input = CityGrid();
    for (auto _ : state) {
        // The mesh goes out of scope at the end of each pass, so its release is timed too.
        auto mesh = NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid());
        benchmark::DoNotOptimize(mesh.get());
        state.counters["tiles"] = mesh->TileCount();
        state.counters["polygons"] = mesh->PolygonCount();
    }
}
BENCHMARK(BM_BuildCityGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CityPathQueries200(benchmark::State& state) {
    auto mesh = NavMeshBuilder::Build(CityGrid(), NavMeshBuildSettings::Humanoid());
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-290.0f, 290.0f);
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
    for (int i = 0; i < 200; ++i)
        pairs.emplace_back(glm::vec3(coordinate(random), 0, coordinate(random)),
                           glm::vec3(coordinate(random), 0, coordinate(random)));
    NavMeshPath path;
    int found = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports one round of the 200 pairs and not a sum;
        // partial paths count as found.
        found = 0;
        for (auto& [from, to] : pairs) found += mesh->CalculatePath(from, to, {}, path);
        benchmark::DoNotOptimize(path);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_CityPathQueries200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
