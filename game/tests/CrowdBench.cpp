// Frame cost of the game city with a crowd of humanoids walking to random points, against a bare Bullet world
// that holds the same moving capsules on the city's static triangles: what the engine costs above the physics
// it carries. Run by hand from the build dir:
//   RUVOR_ASSETS=<repo>/assets game/game_bench --benchmark_filter=Crowd
// Frames are timed in thread CPU time. The two worlds run in alternating blocks of frames, so that a slow spell
// of the machine hits both; each figure is the median over the blocks, and the ratio the median of the blocks'
// ratios. The reference includes Bullet directly because it stands for the library without the engine.
#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "ai/NavmeshWalker.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputManagerAsset.h"
#include "game/GameContent.h"
#include "game/tests/BenchClock.h"
#include "game/templates/HumanoidTemplate.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tags.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "player/HumanoidAssembly.h"

namespace App {
namespace {

constexpr float FrameDelta = 1.0f / 60.0f;
constexpr float FixedDelta = 0.02f;
constexpr int Blocks = 9;
constexpr int FramesPerBlock = 120;
constexpr float WanderRadius = 70.0f;
constexpr float ArrivedDistance = 1.5f;
// Roughly what the walk clip's root motion gives the humanoids.
constexpr float WalkSpeed = 1.5f;

struct BlockFigures {
    double mean = 0.0;
    double p99 = 0.0;
};

using Testing::ThreadMilliseconds;

template <class F>
double Timed(F&& work) {
    const double start = ThreadMilliseconds();
    work();
    return ThreadMilliseconds() - start;
}

// The frame function runs one frame and returns its own timed part in milliseconds.
template <class Frame>
BlockFigures TimeBlock(Frame&& frame) {
    std::vector<double> times;
    times.reserve(FramesPerBlock);
    for (int i = 0; i < FramesPerBlock; ++i) times.push_back(frame());
    BlockFigures figures;
    for (double t : times) figures.mean += t;
    figures.mean /= static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    figures.p99 = times[std::min(times.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(times.size())))];
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The game scene with N humanoids, each with an agent and a walker following a target that jumps to a new
// random point of the navigation mesh whenever the humanoid gets near it.
class CrowdCity {
public:
    explicit CrowdCity(int humanoids) {
        Engine::Random::InitState(12345);
        world.SetStore(std::make_unique<Engine::MemoryKeyValueStore>());
        Tags::DeclareAll();
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step(30);
        for (int i = 0; i < humanoids; ++i) AddWalker();
    }

    Engine::World& World() { return world; }

    // The starting points of the humanoids, where the bare world puts its capsules.
    const std::vector<glm::vec3>& Starts() const { return starts; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(FrameDelta);
    }

    // Outside the timed frame: new targets for the humanoids that have arrived.
    void Retarget() {
        for (Walker& walker : walkers) {
            Engine::GameObject* body = walker.body.Get();
            Engine::GameObject* target = walker.target.Get();
            if (!body || !target) continue;
            glm::vec3 offset = target->Transform().Position() - body->Transform().Position();
            offset.y = 0.0f;
            if (glm::length(offset) < ArrivedDistance) target->Transform().SetPosition(RandomPoint());
            // An arrival ends the walker's command; a module would give it the next one.
            if (AI::NavmeshWalker* mover = walker.walker.Get();
                mover && mover->State() == AI::NavmeshWalkerState::Stay)
                mover->FollowTransform(nullptr, &target->Transform(), AI::NavmeshWalkerSpeed::Walk, 0.0f);
        }
    }

private:
    struct Walker {
        Engine::Ref<Engine::GameObject> body;
        Engine::Ref<Engine::GameObject> target;
        Engine::Ref<AI::NavmeshWalker> walker;
    };

    glm::vec3 RandomPoint() const {
        glm::vec3 point{0.0f};
        world.Module<Engine::NavigationWorld>().RandomPointAround({0.0f, 0.0f, 0.0f}, WanderRadius, point);
        return point;
    }

    void AddWalker() {
        const glm::vec3 start = RandomPoint();
        starts.push_back(start);
        Engine::GameObject* body = Engine::Instantiate(Content::HumanoidTemplate(), start);
        body->AddComponent<Engine::NavMeshAgent>();
        auto* walkerObject = Engine::GameObject::Create("NavmeshWalker", &body->Transform());
        auto* walker = walkerObject->AddComponent<AI::NavmeshWalker>();
        Engine::GameObject* target = Engine::GameObject::Create("WalkTarget");
        target->Transform().SetPosition(RandomPoint());
        walker->FollowTransform(nullptr, &target->Transform(), AI::NavmeshWalkerSpeed::Walk, 0.0f);
        walkers.push_back({body, target, walker});
    }

    // The scene's services that only the game's start screens bring are missed at start-up; kept off the output.
    Engine::LogCapture logs;
    mutable Engine::World world;
    std::vector<Walker> walkers;
    std::vector<glm::vec3> starts;
};

// Bullet alone: the city's static triangles as one mesh and upright capsules of the humanoid's size walking
// between random points at walking pace, stepped at the engine's fixed step.
class BareBulletCity {
public:
    BareBulletCity(const Engine::PhysicsWorld& city, const std::vector<glm::vec3>& starts) {
        city.CollectStaticTriangles(vertices, indices, Engine::LayerMask::Everything);
        world.setGravity({0.0f, -9.81f, 0.0f});
        if (!indices.empty()) {
            mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(vertices.size()), &vertices[0].x, static_cast<int>(sizeof(glm::vec3)));
            groundShape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            ground = std::make_unique<btRigidBody>(0.0f, nullptr, groundShape.get());
            world.addRigidBody(ground.get());
        }
        constexpr float radius = Player::HumanoidBodyRadius;
        capsuleShape = std::make_unique<btCapsuleShape>(radius, Player::HumanoidBodyHeight - 2.0f * radius);
        btVector3 inertia;
        capsuleShape->calculateLocalInertia(70.0f, inertia);
        for (const glm::vec3& start : starts) {
            btTransform pose = btTransform::getIdentity();
            pose.setOrigin({start.x, start.y + Player::HumanoidBodyHeight / 2.0f, start.z});
            motions.push_back(std::make_unique<btDefaultMotionState>(pose));
            auto body = std::make_unique<btRigidBody>(70.0f, motions.back().get(), capsuleShape.get(), inertia);
            body->setAngularFactor(0.0f);
            body->setFriction(0.0f);
            world.addRigidBody(body.get());
            capsules.push_back({std::move(body), start + RandomOffset()});
        }
    }

    ~BareBulletCity() {
        for (Capsule& capsule : capsules) world.removeRigidBody(capsule.body.get());
        if (ground) world.removeRigidBody(ground.get());
    }

    void Step() {
        pending += FrameDelta;
        while (pending >= FixedDelta - 1e-6f) {
            pending -= FixedDelta;
            for (Capsule& capsule : capsules) Steer(capsule);
            world.stepSimulation(FixedDelta, 0, FixedDelta);
        }
    }

private:
    struct Capsule {
        std::unique_ptr<btRigidBody> body;
        glm::vec3 target;
    };

    static glm::vec3 RandomOffset() {
        return {Engine::Random::Range(-20.0f, 20.0f), 0.0f, Engine::Random::Range(-20.0f, 20.0f)};
    }

    static void Steer(Capsule& capsule) {
        const btVector3& at = capsule.body->getWorldTransform().getOrigin();
        glm::vec3 toward{capsule.target.x - at.x(), 0.0f, capsule.target.z - at.z()};
        if (glm::length(toward) < ArrivedDistance) capsule.target = glm::vec3(at.x(), 0.0f, at.z()) + RandomOffset();
        if (glm::length(toward) > 1e-3f) toward = glm::normalize(toward) * WalkSpeed;
        capsule.body->activate();
        capsule.body->setLinearVelocity({toward.x, capsule.body->getLinearVelocity().y(), toward.z});
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    std::unique_ptr<btRigidBody> ground;
    std::unique_ptr<btCapsuleShape> capsuleShape;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<Capsule> capsules;
    float pending = 0.0f;
};

void CrowdFrame(benchmark::State& state) {
    Engine::InputSystem::SetStartTable(InputManagerAsset::Load());
    const int humanoids = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CrowdCity city(humanoids);
        BareBulletCity bare(city.World().Module<Engine::PhysicsWorld>(), city.Starts());
        city.Step(60);  // the crowd sets off
        std::vector<double> cityMeans, cityP99s, bareMeans, bareP99s, ratios;
        for (int block = 0; block < Blocks; ++block) {
            const BlockFigures game = TimeBlock([&] {
                city.Retarget();
                return Timed([&] { city.Step(); });
            });
            const BlockFigures reference = TimeBlock([&] { return Timed([&] { bare.Step(); }); });
            cityMeans.push_back(game.mean);
            cityP99s.push_back(game.p99);
            bareMeans.push_back(reference.mean);
            bareP99s.push_back(reference.p99);
            ratios.push_back(game.mean / std::max(reference.mean, 1e-6));
        }
        state.SetIterationTime(Median(cityMeans) * 1e-3);
        state.counters["city_mean_ms"] = Median(cityMeans);
        state.counters["city_p99_ms"] = Median(cityP99s);
        state.counters["bullet_mean_ms"] = Median(bareMeans);
        state.counters["bullet_p99_ms"] = Median(bareP99s);
        state.counters["ratio"] = Median(ratios);
    }
}
BENCHMARK(CrowdFrame)->Arg(0)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace App
