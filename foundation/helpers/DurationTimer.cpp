/*
 * Keeps only a start, an end and a length, and compares them with the chosen clock on each query.
 * A negative doneAt means stopped, which the state queries test first.
 */
#include "foundation/helpers/DurationTimer.h"

#include "platform/core/Time.h"

namespace App {

DurationTimer::DurationTimer(bool useFixedTime) : useFixedTime(useFixedTime) {}

float DurationTimer::Now() const { return useFixedTime ? Engine::Time::FixedTime() : Engine::Time::GameTime(); }

void DurationTimer::Run(float runDuration) {
    startedAt = Now();
    doneAt = startedAt + runDuration;
    duration = runDuration;
}

// Start and length stay, so GetEndTime still answers for the last run.
void DurationTimer::Stop() { doneAt = -1.0f; }

bool DurationTimer::Running() const { return doneAt >= 0.0f; }

bool DurationTimer::InProgress() const { return doneAt >= 0.0f && Now() < doneAt; }

bool DurationTimer::Done() const { return doneAt >= 0.0f && Now() >= doneAt; }

// A 4 second run started at 10 passes Done(0.5) from 12 on.
bool DurationTimer::Done(float progress) const { return doneAt >= 0.0f && Now() >= startedAt + duration * progress; }

float DurationTimer::GetProgress() const {
    if (doneAt < 0.0f) return 0.0f;
    const float now = Now();
    if (now > doneAt) return 1.0f;
    // For that same run, time 11 gives 1 / 4 = 0.25.
    return (now - startedAt) / duration;
}

float DurationTimer::GetEndTime() const { return startedAt + duration; }

void DurationTimer::FakeDone(float fakeDuration) {
    const float gameNow = Engine::Time::GameTime();
    duration = fakeDuration;
    startedAt = gameNow - fakeDuration;
    doneAt = gameNow;
}

}  // namespace App
