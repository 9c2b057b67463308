/*
 * Carries the look sensitivity and sight distance between the options sliders, the saved settings
 * and the main camera. Start fills the sliders from the save and applies the sight distance; the
 * two handlers take the opposite way, raising low values to a minimum before they store them. The
 * camera is found in Start, so until then a sight change is saved without being applied.
 */
#include "player/camera/PlayerCamera.h"

#include <algorithm>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/input/Cursor.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/kit/KitSlider.h"

namespace {
// Null when there is no save service; the callers then leave settings and camera alone.
App::SaveSystem::SettingsSaveEntity* Settings() {
    auto* saves = App::ServiceLocator::Get<App::SaveSystem::SaveEntities>();
    return saves ? &saves->SettingsSave() : nullptr;
}
}  // namespace

PlayerCamera::PlayerCamera() {
    // These names are what the sliders' notices are bound to, so renaming one here breaks its
    // binding.
    Methods().Add("SensitivityTouchpad", &PlayerCamera::SensitivityTouchpad);
    Methods().Add("SightofviewEvent", &PlayerCamera::SightofviewEvent);
}

void PlayerCamera::Start() {
    Engine::Cursor::SetVisible(visibleMouseCursor);
    auto* settings = Settings();
    if (!settings) return;
    // Both sliders are tested: either may be missing from a screen.
    if (SensitivityAxisY) SensitivityAxisY->SetValue(settings->screenSensitivyY);
    if (SensitivityAxisX) SensitivityAxisX->SetValue(settings->screenSensitivyX);
    if (auto* cameraObject = App::ServiceLocator::GetGameObject("MainCamera"))
        Cam = App::CustomKestruneExtensions::GetComponentSafe<Engine::Camera>(*cameraObject);
    if (sightofviewSlider) sightofviewSlider->SetValue(settings->sightSetting);
    // The floor matters for saved values below 0.1: 0.05 would give 25, and 50 is used instead.
    if (Cam) Cam->SetFarClipPlane(std::max(settings->sightSetting * SightRange, MinFarClip));
}

void PlayerCamera::SensitivityTouchpad() {
    if (!SensitivityAxisX || !SensitivityAxisY) return;
    // Raising a slider ends the call without saving; values are stored only by a call that finds
    // both sliders at 0.15 or more.
    if (SensitivityAxisX->Value() < MinSensitivity) {
        SensitivityAxisX->SetValue(MinSensitivity);
        return;
    }
    if (SensitivityAxisY->Value() < MinSensitivity) {
        SensitivityAxisY->SetValue(MinSensitivity);
        return;
    }
    auto* settings = Settings();
    if (!settings) return;
    settings->screenSensitivyX = SensitivityAxisX->Value();
    settings->screenSensitivyY = SensitivityAxisY->Value();
    settings->Save(true);
}

void PlayerCamera::SightofviewEvent() {
    if (!sightofviewSlider) return;
    if (sightofviewSlider->Value() < MinSight) sightofviewSlider->SetValue(MinSight);
    auto* settings = Settings();
    if (!settings) return;
    settings->sightSetting = sightofviewSlider->Value();
    // No floor is needed here, as the slider was raised to at least 0.1 and 0.1 times 500 is
    // already MinFarClip.
    if (Cam) Cam->SetFarClipPlane(settings->sightSetting * SightRange);
    settings->Save(true);
}
