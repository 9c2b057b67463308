/*
 * Lets a timer decide whether an animator is on. KeepFor just moves the timer's end, so Tick has
 * to run every frame to switch the animator off or back on.
 */
#include "vehicles/garbage/AnimatorKeepAlive.h"

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "vehicles/garbage/GarbageSettings.h"

namespace App::Vehicles::Garbage {

void AnimatorKeepAlive::SetAnimator(Engine::Animator* value) { animator = value; }

void AnimatorKeepAlive::KeepFor(float clipLength) {
    const float length = clipLength + GarbageSettings::MinDelayToDisableAnimator;
    // A 3.7-second clip asks for 3.9 seconds from now.
    if (timer.GetEndTime() <= Engine::Time::GameTime() + length) timer.Run(length);
}

void AnimatorKeepAlive::Tick() {
    if (timer.Done()) {
        timer.Stop();
        if (animator) animator->SetEnabled(false);
    } else if (timer.Running() && animator && !animator->Enabled()) {
        animator->SetEnabled(true);
    }
}

}  // namespace App::Vehicles::Garbage
