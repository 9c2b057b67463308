#pragma once

namespace App {

// Polling timer: the owner runs it and tests it in its own frame or physics step; nothing calls back.
// It reads the scaled game clock, or the physics clock (the time of the current physics step) when made
// with useFixedTime.
class DurationTimer {
public:
    explicit DurationTimer(bool useFixedTime = false);

    // Starts a run of that length now; running a running timer starts it over.
    void Run(float duration);
    void Stop();

    // Started and not stopped; stays true after the end time has passed.
    bool Running() const;
    bool InProgress() const;
    // True from the end time until the next Run or Stop.
    bool Done() const;
    // True once that share of the run has passed.
    bool Done(float progress) const;
    // 0 when stopped, 1 after the end time, else the share of the run that has passed.
    float GetProgress() const;
    float GetEndTime() const;
    // Looks as if a run of fakeDuration had just ended, so that the first poll finds the timer done.
    // Reads the game clock also on a physics-clock timer.
    void FakeDone(float fakeDuration);

private:
    float Now() const;

    bool useFixedTime;
    float doneAt = -1.0f;
    float startedAt = 0.0f;
    float duration = 0.0f;
};

}  // namespace App
