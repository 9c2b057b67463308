#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Object.h"

namespace Engine {
class Animator;
}

namespace App::Vehicles::Garbage {

// Keeps an animator running only while a clip plays: each clip started extends the run to the clip's end
// and a margin, never shortening a later end, and the animator goes off once the run is over.
class AnimatorKeepAlive {
public:
    void SetAnimator(Engine::Animator* value);
    // A clip of that length starts now.
    void KeepFor(float clipLength);
    // Once a frame: off at the end of the run, back on while the run lasts.
    void Tick();

private:
    Engine::Ref<Engine::Animator> animator;
    DurationTimer timer;
};

}  // namespace App::Vehicles::Garbage
