/*
 * Copies the foot brake onto the renderer in each update: any input above 0 lights it, while the
 * handbrake, kept in a separate value, has no effect.
 */
#include "vehicles/car/BrakeLight.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/rendering/Renderer.h"
#include "vehicles/car/CarController.h"

namespace App::Vehicles {

void BrakeLight::Start() { m_Renderer = CustomKestruneExtensions::GetComponentSafe<Engine::Renderer>(*this); }

void BrakeLight::Update() {
    if (!car || !m_Renderer) return;
    m_Renderer->SetEnabled(car->BrakeInput() > 0.0f);
}

}  // namespace App::Vehicles
