#pragma once

#include "platform/core/Component.h"
#include "platform/kits/camera/ICameraInputSource.h"

namespace App::Camera {

// Feeds the camera rig the look input, scaled by the saved screen sensitivity (read on every query, so a
// change in the options takes effect at once).
class TramonInputSource : public Engine::Behaviour, public Engine::ICameraInputSource {
public:
    bool IsEnabled() const override { return isEnabled; }
    void SetIsEnabled(bool value) { isEnabled = value; }
    float InputFromCameraAngle = 0.0f;
    float InputFromAvatarAngle = 0.0f;

    float MovementX() const { return 0.0f; }
    float MovementY() const { return 0.0f; }
    float MovementSqr() const { return 0.0f; }
    float ViewX() const override;
    float ViewY() const override;
    bool IsViewingActivated() const override { return true; }

    void OnCreate() override;

private:
    bool isEnabled = true;
    float SensitivityX() const;
    float SensitivityY() const;
};

}  // namespace App::Camera
