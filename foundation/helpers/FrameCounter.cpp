/*
 * Counts calls, not time: with fetchIndex 2 and a start of 0, Fetch answers false, false, true,
 * then the cycle repeats.
 */
#include "foundation/helpers/FrameCounter.h"

namespace App {

FrameCounter::FrameCounter(int fetchIndex, int currentFrameNum)
    : fetchIndex(fetchIndex), currentFrameNum(currentFrameNum) {}

bool FrameCounter::Fetch() {
    if (currentFrameNum >= fetchIndex) {
        currentFrameNum = 0;
        return true;
    }
    ++currentFrameNum;
    return false;
}

void FrameCounter::Reset() { currentFrameNum = 0; }

void FrameCounter::PrepareToTrueFetch() { currentFrameNum = fetchIndex; }

}  // namespace App
