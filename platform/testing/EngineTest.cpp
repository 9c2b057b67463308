/*
 * Resets shared engine state before each test and advances its world in fixed frames.
 */
#include "platform/testing/EngineTest.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/resources/Resources.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/system/SystemInfo.h"

namespace Engine {

EngineTest::EngineTest() {
    // Process-wide state that one test must not leak into the next.
    SystemInfo::ResetToDefaults();
    Resources::ClearCache();
    Random::InitState(RandomSeed);
    world.SetStore(std::make_unique<MemoryKeyValueStore>());
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(FrameDelta);
}

void EngineTest::StepSeconds(float seconds) {
    // The small tolerance absorbs float rounding: 0.5 s stays 30 frames even if the division lands
    // just above 30.
    Step(static_cast<int>(std::ceil(seconds / FrameDelta - 1e-4f)));
}

}  // namespace Engine
