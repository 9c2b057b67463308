/*
 * Shows a blood object for a set time after the object's Health reports a death, then hides it.
 * The component enables itself for that time only, so that Update can watch the timer.
 */
#include "foundation/health/DeathBloodManager.h"

#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"

namespace App {

void DeathBloodManager::OnCreate() {
    health = CustomKestruneExtensions::GetComponentSafe<Health>(*this);
    if (health) dieHandle = health->OnDie.Add([this] { HandleDie(); });
    Hide();
}

void DeathBloodManager::HandleDie() {
    // Started before the component is enabled, since Update hides the blood as soon as the timer
    // is not in progress.
    hideBloodTimer.Run(ShowSeconds);
    SetEnabled(true);
    if (bloodObject) bloodObject->SetActive(true);
}

void DeathBloodManager::Update() {
    if (!hideBloodTimer.InProgress()) Hide();
}

void DeathBloodManager::ResetStates() {
    Hide();
}

void DeathBloodManager::Hide() {
    hideBloodTimer.Stop();
    SetEnabled(false);
    if (bloodObject) bloodObject->SetActive(false);
}

void DeathBloodManager::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    if (health) health->OnDie.Remove(dieHandle);
}

}  // namespace App
