#pragma once

#include <time.h>

namespace App::Testing {

// The calling thread's CPU time in milliseconds: what a frame costs, whatever else the machine runs meanwhile.
inline double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Runs that many frames through step, timing each in thread CPU time: their sum and the worst, in milliseconds.
struct FrameTimes {
    double total = 0.0;
    double worst = 0.0;
};
template <class Step>
FrameTimes TimeFrames(int frames, Step&& step) {
    FrameTimes times;
    for (int i = 0; i < frames; ++i) {
        const double start = ThreadMilliseconds();
        step();
        const double frame = ThreadMilliseconds() - start;
        times.total += frame;
        if (frame > times.worst) times.worst = frame;
    }
    return times;
}

}  // namespace App::Testing
