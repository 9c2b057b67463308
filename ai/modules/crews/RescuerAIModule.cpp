/*
 * Runs a rescue of fixed length on one timer, which revives the body from the halfway point and at
 * its end stops the animation and starts the next search.
 */
#include "ai/modules/crews/RescuerAIModule.h"

#include "ai/monitors/DeathEnemiesMonitor.h"
#include "foundation/health/Health.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::AI {

AI::DeathTarget RescuerAIModule::FindBody(const DeathEnemiesMonitor& monitor, const glm::vec3& origin) const {
    return monitor.FindHealthTarget(origin, SearchRadius);
}

bool RescuerAIModule::Attending() const { return animatorHandler && animatorHandler->Rescue(); }

void RescuerAIModule::StartAttending() {
    if (!animatorHandler) return;
    animatorHandler->SetRescue(true);
    healTimer.Run(HealDuration);
}

void RescuerAIModule::StopAttending() {
    if (animatorHandler) animatorHandler->SetRescue(false);
    healTimer.Stop();
}

void RescuerAIModule::Attend() {
    // A revived body is dropped at once; the rescue itself plays on to its end.
    if (deathTarget.HasHealth() && !deathTarget.IsValid()) deathTarget.Clear();
    // True from 2.5 s of the 5 s on, not for one frame only; the validity test keeps a revived
    // body from having its health set again.
    if (healTimer.Done(0.5f) && deathTarget.IsValid()) deathTarget.GetHealth()->ResetHealth(RevivedHealth);
    if (!healTimer.Done()) return;
    StopAttending();
    // Searches at once, without waiting for the base class's interval.
    RunTo(FindBodyNearby());
}

}  // namespace App::AI
