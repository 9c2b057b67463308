#pragma once

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace Engine {

// Owns an engine world for one test: an empty active scene, an in-memory store, a seeded random generator
// and captured logs. Frames run at a fixed 60 per second; fixed steps at the engine's 0.02 s.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float FrameDelta = 1.0f / 60.0f;
    static constexpr unsigned RandomSeed = 12345;

    EngineTest();

    void Step(int frames = 1);
    // Steps whole frames until at least that much real time has passed.
    void StepSeconds(float seconds);

    LogCapture logs;
    World world;
};

}  // namespace Engine
