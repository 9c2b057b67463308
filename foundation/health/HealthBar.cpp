/*
 * Polls the health each frame: the bar is set every time, the label text only when a number
 * changed.
 */
#include "foundation/health/HealthBar.h"

#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/text/Format.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitProgressBar.h"

namespace App {

void HealthBar::OnCreate() {
    slider = CustomKestruneExtensions::GetComponentSafe<Engine::KitProgressBar>(*this);
}

void HealthBar::Update() {
    if (!health) return;
    const float current = health->GetCurrentHealthNumeric();
    const float maximum = health->MaxHealth();
    if (slider) slider->SetValue(current / maximum);
    // Returning before the values are stored means a label assigned later still gets its first
    // text.
    if (!label || (current == lastHealth && maximum == lastMaxHealth)) return;
    lastHealth = current;
    lastMaxHealth = maximum;
    // The casts drop fractions, so 0.6 of 500 reads "0/500" while still alive.
    label->SetText(Engine::Format("{0}/{1}", static_cast<long long>(current), static_cast<long long>(maximum)));
}

}  // namespace App
