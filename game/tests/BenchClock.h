#pragma once

#include <time.h>

namespace App::Testing {

// The calling thread's CPU time in milliseconds: what a frame costs, whatever else the machine runs meanwhile.
inline double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

}  // namespace App::Testing
