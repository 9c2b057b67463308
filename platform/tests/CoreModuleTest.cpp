/*
 * Checks that a world module created from inside another module's hook does not join the pass
 * already under way, but runs from the next frame on in priority order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/testing/EngineTest.h"

using namespace Engine;

namespace {

// Global because the world constructs the modules itself; the test clears it before each measured
// frame.
std::vector<std::string> hooks;

struct LateModule : WorldModule {
    explicit LateModule(World&) {}
    int Priority() const override { return 5; }
    void AfterUpdate(float) override { hooks.push_back("late"); }
};

// Uses another module for the first time from inside its own hook, as game code reached from a hook may.
struct EarlyModule : WorldModule {
    explicit EarlyModule(World& world) : world(world) {}
    World& world;
    int Priority() const override { return -5; }
    void AfterUpdate(float) override {
        hooks.push_back("early");
        // The first call creates the module, and later frames get the same one back.
        world.Module<LateModule>();
    }
};

using ModuleTest = EngineTest;

TEST_F(ModuleTest, ModuleFirstUsedInsideAHookJoinsFromTheNextFrameInPriorityOrder) {
    hooks.clear();
    world.Module<EarlyModule>();
    Step();
    EXPECT_EQ(hooks, (std::vector<std::string>{"early"}));
    hooks.clear();
    Step();
    // Priority -5 runs before 5.
    EXPECT_EQ(hooks, (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(world.FindModule<LateModule>(), &world.Module<LateModule>());
}

}  // namespace
