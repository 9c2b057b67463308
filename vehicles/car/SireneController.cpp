/*
 * Fades two lights against each other through one shared position that runs back and forth between
 * 0 and 1, so one dims as the other brightens.
 */
#include "vehicles/car/SireneController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/rendering/Light.h"

namespace App::Vehicles {

void SireneController::Run() { GameObject().SetActive(true); }

void SireneController::Stop() { GameObject().SetActive(false); }

bool SireneController::Running() const { return GameObject().ActiveSelf(); }

void SireneController::Update() {
    current += Engine::Time::DeltaTime() * speed * static_cast<float>(direction);
    // Clamping at the turn keeps a long frame from overshooting: 0.9 plus a step of 0.3 lands on
    // 1.0, not 1.2.
    if (current >= 1.0f) {
        direction = -1;
        current = 1.0f;
    } else if (current <= 0.0f) {
        direction = 1;
        current = 0.0f;
    }
    if (light1) light1->SetIntensity(current * maxLightIntensity);
    if (light2) light2->SetIntensity((1.0f - current) * maxLightIntensity);
}

}  // namespace App::Vehicles
