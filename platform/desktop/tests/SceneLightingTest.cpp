#include <gtest/gtest.h>

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/desktop/CasterMotion.h"
#include "platform/desktop/SceneLights.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// A camera at the origin looking along +Z, and lights placed around it.
class SceneLightsTest : public EngineTest {
protected:
    Camera& camera = *GameObject::Create("View")->AddComponent<Camera>();

    Light& MakeLight(LightType type, const glm::vec3& at, float range = 5.0f) {
        Light& light = *GameObject::Create("Light")->AddComponent<Light>();
        light.SetType(type);
        light.SetRange(range);
        light.Transform().SetPosition(at);
        return light;
    }
};

TEST_F(SceneLightsTest, TheSunLeadsAndLampsOutOfViewOrBeyondTheLimitAreLeftOut) {
    Light& behind = MakeLight(LightType::Point, {0.0f, 0.0f, -50.0f});
    std::vector<Light*> lamps;
    for (int i = 10; i >= 1; --i) lamps.push_back(&MakeLight(LightType::Point, {0.0f, 0.0f, 10.0f * i}));
    Light& sun = MakeLight(LightType::Directional, {0.0f, 50.0f, 0.0f});
    sun.SetShadows(LightShadows::Soft);

    SceneLights lights;
    lights.Gather(camera, &sun);
    ASSERT_EQ(lights.Lights().size(), static_cast<std::size_t>(SceneLights::MaxLights));
    EXPECT_EQ(lights.Lights().front().light, &sun);
    ASSERT_NE(lights.Key(), nullptr);
    EXPECT_EQ(lights.Key()->light, &sun);
    EXPECT_EQ(lights.IndexOf(&behind), -1);
    // The seven nearest lamps (created last) fill the rest, nearest first; the three furthest are left out.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(lights.Lights()[static_cast<std::size_t>(i + 1)].light, lamps[9 - i]) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lights.IndexOf(lamps[static_cast<std::size_t>(i)]), -1) << i;
}

TEST_F(SceneLightsTest, AMeshGoesThroughTheOtherLightsThatReachItsBoxOnly) {
    Light& sun = MakeLight(LightType::Directional, {0.0f, 50.0f, 0.0f});
    Light& near = MakeLight(LightType::Point, {0.0f, 0.0f, 10.0f});
    Light& far = MakeLight(LightType::Spot, {30.0f, 0.0f, 40.0f});
    Light& fill = MakeLight(LightType::Directional, {0.0f, 50.0f, 0.0f});

    SceneLights lights;
    lights.Gather(camera, &sun);
    const SceneLights::Reach reach = lights.Reaching(Bounds{{0.0f, 0.0f, 13.0f}, glm::vec3(1.0f)});
    // The key light is lit apart; another directional light reaches everything.
    ASSERT_EQ(reach.count, 2);
    EXPECT_EQ(reach.indices[0], lights.IndexOf(&fill));
    EXPECT_EQ(reach.indices[1], lights.IndexOf(&near));
    EXPECT_EQ(lights.Reaching(Bounds{{0.0f, 0.0f, 100.0f}, glm::vec3(1.0f)}).count, 1);
    EXPECT_NE(lights.IndexOf(&far), -1);
}

TEST_F(SceneLightsTest, WithoutTheSunTheFirstDirectionalLightIsKeyAndWithoutOneThereIsNone) {
    Light& lamp = MakeLight(LightType::Point, {0.0f, 0.0f, 10.0f});
    SceneLights lights;
    lights.Gather(camera, nullptr);
    EXPECT_EQ(lights.Key(), nullptr);
    EXPECT_EQ(lights.Reaching(Bounds{{0.0f, 0.0f, 10.0f}, glm::vec3(1.0f)}).count, 1);

    Light& directional = MakeLight(LightType::Directional, {0.0f, 50.0f, 0.0f});
    lights.Gather(camera, nullptr);
    ASSERT_NE(lights.Key(), nullptr);
    EXPECT_EQ(lights.Key()->light, &directional);

    // Lights that are off count for nothing, not even for the choice of a lit or unlit scene.
    lamp.SetEnabled(false);
    directional.SetEnabled(false);
    lights.Gather(camera, nullptr);
    EXPECT_TRUE(lights.Lights().empty());
    EXPECT_FALSE(lights.AnyEnabled());
}

// Stand-ins for renderers: only their addresses are used.
struct CasterMotionTest : ::testing::Test {
    std::array<char, 2> storage{};
    const Renderer* first = reinterpret_cast<const Renderer*>(&storage[0]);
    const Renderer* second = reinterpret_cast<const Renderer*>(&storage[1]);
    GlMeshCache::Buffers mesh{7, 36};
    CasterMotion motion;

    // One frame of the given casters (at their places); the fingerprint of the still ones.
    std::uint64_t Frame(std::initializer_list<std::pair<const Renderer*, glm::mat4>> casters, bool posed = false) {
        motion.BeginFrame();
        for (const auto& [caster, model] : casters) lastStill = motion.IsStill(caster, mesh, model, posed);
        return motion.StillFingerprint();
    }
    bool lastStill = false;
};

TEST_F(CasterMotionTest, TheFingerprintHoldsWhileTheStillCastersStayAndChangesWhenOneMovesOrLeaves) {
    const glm::mat4 here(1.0f);
    const glm::mat4 there = glm::translate(glm::mat4(1.0f), {1.0f, 0.0f, 0.0f});
    const std::uint64_t both = Frame({{first, here}, {second, here}});
    EXPECT_TRUE(lastStill);  // new to the map counts as still
    EXPECT_EQ(Frame({{first, here}, {second, here}}), both);
    EXPECT_EQ(Frame({{second, here}, {first, here}}), both);  // drawn in another order

    const std::uint64_t moved = Frame({{first, here}, {second, there}});
    EXPECT_FALSE(lastStill);
    EXPECT_NE(moved, both);
    // Standing at its new place, it counts as still again once it has held it for a while; till then the layer
    // is not disturbed by it, even in frames where it happens not to move.
    for (int frame = 1; frame < CasterMotion::HoldFrames; ++frame) {
        EXPECT_EQ(Frame({{first, here}, {second, there}}), moved) << frame;
        EXPECT_FALSE(lastStill) << frame;
    }
    const std::uint64_t settled = Frame({{first, here}, {second, there}});
    EXPECT_TRUE(lastStill);
    EXPECT_NE(settled, both);
    EXPECT_NE(settled, moved);

    EXPECT_NE(Frame({{first, here}}), settled);
}

TEST_F(CasterMotionTest, APosedCasterNeverStandsStillAndAChangedMeshChangesTheFingerprint) {
    const glm::mat4 here(1.0f);
    const std::uint64_t none = Frame({});
    EXPECT_EQ(Frame({{first, here}}, true), none);
    EXPECT_FALSE(lastStill);
    EXPECT_EQ(Frame({{first, here}}, true), none);
    EXPECT_FALSE(lastStill);

    const std::uint64_t before = Frame({{second, here}});
    mesh.indexCount = 72;
    EXPECT_NE(Frame({{second, here}}), before);
}

}  // namespace
}  // namespace Engine
