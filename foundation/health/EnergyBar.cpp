/*
 * Polls the energy script each frame and hands its fraction to the progress bar found at creation;
 * without either, the frame is skipped.
 */
#include "foundation/health/EnergyBar.h"

#include "foundation/health/EnergyScript.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/ui/kit/KitProgressBar.h"

namespace App {

void EnergyBar::OnCreate() {
    slider = CustomKestruneExtensions::GetComponentSafe<Engine::KitProgressBar>(*this);
}

void EnergyBar::Update() {
    if (!energy || !slider) return;
    slider->SetValue(energy->GetCurrentEnergy());
}

}  // namespace App
