#include "platform/testing/EngineTest.h"

#include <cmath>

#include "platform/core/Random.h"
#if __has_include("platform/store/MemoryKeyValueStore.h")
#include "platform/store/MemoryKeyValueStore.h"
#define RUVOR_HAS_MEMORY_STORE 1
#endif

namespace Engine {

EngineTest::EngineTest() {
    Random::InitState(RandomSeed);
#ifdef RUVOR_HAS_MEMORY_STORE
    world.SetStore(std::make_unique<MemoryKeyValueStore>());
#endif
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(FrameDelta);
}

void EngineTest::StepSeconds(float seconds) {
    Step(static_cast<int>(std::ceil(seconds / FrameDelta - 1e-4f)));
}

}  // namespace Engine
