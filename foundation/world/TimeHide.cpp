/*
 * Counts in game time, so a paused game is set running first: at a scale of 0.0001, a 3 second
 * notice would take 30,000 real seconds.
 */
#include "foundation/world/TimeHide.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace App {

void TimeHide::OnEnable() {
    if (Engine::Time::TimeScale() < PausedBelow) {
        Pause = true;
        Engine::Time::SetTimeScale(1.0f);
    }
    StartRoutine(HideLater());
}

Engine::Routine TimeHide::HideLater() {
    co_await Engine::WaitForSeconds(Timed);
    // The flag is cleared before hiding, so that showing the notice again over a running game does
    // not end in a pause.
    const bool wasPaused = Pause;
    Pause = false;
    GameObject().SetActive(false);
    if (wasPaused) Engine::Time::SetTimeScale(PausedScale);
}

}  // namespace App
