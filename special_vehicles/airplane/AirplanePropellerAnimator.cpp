/*
 * Reads the throttle from the airplane's controller each frame, turns the blades by it and maps it
 * to a numbered blur step. Step 0 means the solid blades; a higher step means the blur disc with
 * the texture of that index. While the controller is missing or inactive the solid blades show and
 * nothing turns.
 */
#include "special_vehicles/airplane/AirplanePropellerAnimator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Renderer.h"
#include "special_vehicles/airplane/AirplaneController.h"

namespace App::Player {

using Engine::Mathf;

void AirplanePropellerAnimator::OnCreate() {
    controller = GetComponent<Vehicles::Airplane::AirplaneController>();
    if (Engine::Transform* model = m_PropellorModel.Get()) propellorModelRenderer = model->GameObject().GetComponent<Engine::Renderer>();
    if (Engine::Transform* blur = m_PropellorBlur.Get()) {
        propellorBlurRenderer = blur->GameObject().GetComponent<Engine::Renderer>();
        // The disc spins with the blades.
        if (m_PropellorModel) blur->SetParent(m_PropellorModel.Get(), true);
    }
    SetActiveModel(true);
}

void AirplanePropellerAnimator::SetActiveModel(bool isActive) {
    if (Engine::Renderer* model = propellorModelRenderer.Get()) model->SetEnabled(isActive);
    if (Engine::Renderer* blur = propellorBlurRenderer.Get()) blur->SetEnabled(!isActive);
}

void AirplanePropellerAnimator::Update() {
    const Vehicles::Airplane::AirplaneController* flying = controller.Get();
    if (!flying || !flying->IsActive()) {
        SetActiveModel(true);
        return;
    }
    const float throttle = flying->Throttle();
    // Turned about the model's own axis, so the spin stays true however the airplane is banked or
    // pitched.
    if (Engine::Transform* model = m_PropellorModel.Get())
        model->Rotate(m_RotateAxis * (m_MaxRpm * throttle * Engine::Time::DeltaTime() * k_RpmToDps), Engine::Space::Self);

    int state = 0;
    if (throttle > m_ThrottleBlurStart) {
        // With five textures and the default limits, a throttle of 0.375 gives a share of 0.5, and
        // 0.5 * 4 is step 2. At 0.3 the share is 0.2, and 0.8 floors to step 0, still the solid
        // blades. The size becomes an int before the subtraction, so an empty list gives -1
        // instead of wrapping round.
        const float share = Mathf::InverseLerp(m_ThrottleBlurStart, m_ThrottleBlurEnd, throttle);
        state = static_cast<int>(std::floor(share * static_cast<float>(static_cast<int>(m_PropellorBlurTextures.size()) - 1)));
    }
    if (state == propellorBlurState) return;
    propellorBlurState = state;
    if (state == 0) {
        SetActiveModel(true);
        return;
    }
    SetActiveModel(false);
    Engine::Renderer* blur = propellorBlurRenderer.Get();
    if (blur && state > 0 && static_cast<std::size_t>(state) < m_PropellorBlurTextures.size())
        if (auto material = blur->Material()) material->SetMainTexture(m_PropellorBlurTextures[static_cast<std::size_t>(state)]);
}

}  // namespace App::Player
