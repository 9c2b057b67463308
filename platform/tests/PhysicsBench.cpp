// Cost of one physics step of a populated city: 200 loose bodies and 60 four-wheeled cars driving circles on
// a chunked static mesh with buildings. Run by hand to compare later frames against the bare physics step.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace Engine {
namespace {

// The ground is 4 by 4 chunks of 100 m, a square of 400 m. The spacing of props and cars below is
// chosen by number and must stay inside it.
constexpr int Chunks = 4;          // per side
constexpr float ChunkSize = 100.0f;
constexpr int CellsPerChunk = 25;  // per side

// Builds a grid of 26 by 26 vertices, 4 m apart, with 1250 triangles. The bump pattern repeats
// every 5 cells and 25 is a multiple of 5, so opposite edges have equal heights and neighbouring
// chunks join without a step. Another cell count should keep that multiple.
std::shared_ptr<CollisionMesh> GroundChunk() {
    auto mesh = std::make_shared<CollisionMesh>();
    float cell = ChunkSize / CellsPerChunk;
    for (int z = 0; z <= CellsPerChunk; ++z)
        for (int x = 0; x <= CellsPerChunk; ++x) {
            // Gentle bumps so the contacts are not all on one plane.
            float y = 0.05f * static_cast<float>((x * 7 + z * 3) % 5);
            mesh->vertices.emplace_back(x * cell, y, z * cell);
        }
    int row = CellsPerChunk + 1;
    for (int z = 0; z < CellsPerChunk; ++z)
        for (int x = 0; x < CellsPerChunk; ++x) {
            int a = z * row + x;
            // Each cell gives two triangles wound so that their normals point up. For a = 1 these
            // are 1, 27, 2 and 2, 27, 28.
            mesh->indices.insert(mesh->indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    return mesh;
}

void BuildCity() {
    // The 16 ground colliders share this one mesh and differ only in position.
    auto chunk = GroundChunk();
    for (int cz = 0; cz < Chunks; ++cz)
        for (int cx = 0; cx < Chunks; ++cx) {
            GameObject* ground = GameObject::Create("Ground");
            ground->Transform().SetPosition({cx * ChunkSize, 0, cz * ChunkSize});
            ground->AddComponent<MeshCollider>()->SetMesh(chunk);
            for (int b = 0; b < 8; ++b) {
                GameObject* building = GameObject::Create("Building");
                // Eight blocks 8 m wide stand 11 m apart, leaving gaps of 3 m. A height of 20
                // centred at 10 puts their base at y = 0.
                building->Transform().SetPosition({cx * ChunkSize + 10 + b * 11, 10, cz * ChunkSize + 90});
                building->AddComponent<BoxCollider>()->SetSize({8, 20, 8});
            }
        }
    for (int i = 0; i < 200; ++i) {
        GameObject* prop = GameObject::Create("Prop");
        // Integer division makes 10 rows of 20. The height cycles through 2, 3 and 4 m, so the
        // props do not all land together.
        prop->Transform().SetPosition({5.0f + (i % 20) * 19.0f, 2.0f + (i % 3), 5.0f + (i / 20) * 37.0f});
        if (i % 2) prop->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
        else prop->AddComponent<SphereCollider>()->SetRadius(0.3f);
        prop->AddComponent<Rigidbody>()->SetMass(20.0f);
    }
    for (int i = 0; i < 60; ++i) {
        GameObject* car = GameObject::Create("Car");
        car->Transform().SetPosition({20.0f + (i % 10) * 36.0f, 1.0f, 20.0f + (i / 10) * 60.0f});
        auto* body = car->AddComponent<Rigidbody>();
        body->SetMass(1200.0f);
        // Sets the centre at axle height; otherwise it would follow the chassis box, which sits
        // 0.4 higher.
        body->SetCenterOfMass({0, 0, 0});
        auto* chassis = car->AddComponent<BoxCollider>();
        chassis->SetCenter({0, 0.4f, 0});
        chassis->SetSize({1.8f, 0.6f, 4.0f});
        // The front pair comes first: the loop steers wheels 0 and 1 and drives 2 and 3, so this
        // order matters. Odd and even cars turn opposite ways.
        const glm::vec3 spots[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        for (int w = 0; w < 4; ++w) {
            GameObject* wheelObject = GameObject::Create("Wheel", &car->Transform());
            wheelObject->Transform().SetLocalPosition(spots[w]);
            auto* wheel = wheelObject->AddComponent<WheelCollider>();
            wheel->SetRadius(0.35f);
            if (w < 2) wheel->SetSteerAngle(i % 2 ? 15.0f : -15.0f);
            else wheel->SetMotorTorque(300.0f);
        }
    }
}

// The world must exist before BuildCity, which creates objects without naming a world.
void PhysicsFixedStepCity(benchmark::State& state) {
    World world;
    BuildCity();
    for (int i = 0; i < 100; ++i) world.Step(0.02f);  // settle the props and get the cars rolling
    PhysicsWorld& physics = world.Module<PhysicsWorld>();
    // Times the physics module alone, not a whole world step. The simulation keeps moving, so each
    // iteration starts from the state the last one left.
    for (auto _ : state) physics.FixedStep(0.02f);
}
BENCHMARK(PhysicsFixedStepCity)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
