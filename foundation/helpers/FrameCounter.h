#pragma once

namespace App {

// Spreads costly work over steps: Fetch answers true once every FetchIndex + 1 calls. The start value of
// CurrentFrameNum sets the phase, so that many counters of one kind do not fire in the same step.
class FrameCounter {
public:
    FrameCounter(int fetchIndex, int currentFrameNum);

    int FetchIndex() const { return fetchIndex; }
    void SetFetchIndex(int value) { fetchIndex = value; }
    int CurrentFrameNum() const { return currentFrameNum; }

    bool Fetch();
    void Reset();
    // The next Fetch answers true.
    void PrepareToTrueFetch();

private:
    int fetchIndex;
    int currentFrameNum;
};

}  // namespace App
