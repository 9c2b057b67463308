#include "player/camera/TramonInputSource.h"

#include "foundation/input/InputUtils.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"

namespace App::Camera {

namespace {
// The options' default sensitivity, for a scene without a save tree.
constexpr float UnsavedSensitivity = 0.38f;

SaveSystem::SettingsSaveEntity* Settings() {
    auto* saves = ServiceLocator::Get<SaveSystem::SaveEntities>(false);
    return saves ? &saves->SettingsSave() : nullptr;
}
}  // namespace

void TramonInputSource::OnCreate() {
    isEnabled = true;
    ServiceLocator::Get<SaveSystem::SaveEntities>();  // logs a scene without the save tree once
}

float TramonInputSource::SensitivityX() const {
    auto* settings = Settings();
    return settings ? settings->screenSensitivyX : UnsavedSensitivity;
}

float TramonInputSource::SensitivityY() const {
    auto* settings = Settings();
    return settings ? settings->screenSensitivyY : UnsavedSensitivity;
}

float TramonInputSource::ViewX() const { return InputUtils::GetHorizontalLookAxis() * SensitivityX(); }
float TramonInputSource::ViewY() const { return InputUtils::GetVerticalLookAxis() * SensitivityY(); }

}  // namespace App::Camera
