/*
 * Answers time queries and settings by looking up the current world's clock state on each call, so
 * a call with no world running throws std::logic_error. World::Step and World::RunFixedSteps
 * advance that state.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace Engine {

namespace {
TimeState& Clock() { return World::Current().Clock(); }
}  // namespace

float Time::GameTime() {
    auto& c = Clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.gameTime);
}
float Time::DeltaTime() {
    auto& c = Clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(Clock().realtime); }
float Time::FixedTime() { return static_cast<float>(Clock().fixedTime); }
float Time::FixedDeltaTime() { return Clock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero and negative steps are ignored: World::RunFixedSteps adds this value until it catches
    // up with game time, and a zero step would never get there.
    if (seconds > 0.0f) Clock().fixedDeltaTime = seconds;
}
float Time::TimeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) { Clock().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::MaximumDeltaTime() { return Clock().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) Clock().maximumDeltaTime = seconds;
}
long long Time::FrameCount() { return Clock().frameCount; }
bool Time::InFixedStep() { return Clock().inFixedStep; }

}  // namespace Engine
