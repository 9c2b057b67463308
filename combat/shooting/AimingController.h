#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "foundation/animation/AnimatorState.h"
#include "foundation/classification/GunType.h"
#include "foundation/helpers/IResetable.h"
#include "platform/core/Component.h"

namespace Engine {
class Camera;
class Renderer;
}  // namespace Engine
namespace App {
class Health;
}
namespace App::Camera {
class TramonCamera;
}
namespace App::Player {
class RagdollHelper;
namespace Definition {
class PlayerAnimatorHandler;
}
}  // namespace App::Player

namespace App::Combat {

class FpsWeapon;
class FpsWeaponManager;
class IWeapon;
class ShotController;

// The player's scope view: the third-person body and gun give way to the gun's first-person model and the
// camera's field of view narrows, while the gun is steady in the hands (not running, reloading or falling).
class AimingController : public Engine::Behaviour, public IResetable {
public:
    static constexpr int LookAdjustFrames = 5;
    // Faster than this on the walk tree's forward axis the player runs and cannot hold a scope.
    static constexpr float MaxAimingForward = 1.5f;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override { StopAiming(); }

    bool CanAim() const { return canAim; }
    bool IsAiming() const { return isAiming; }
    void StopAiming();
    void ResetStates() override { StopAiming(); }

private:
    bool ComputeCanAim(GunType gunType) const;
    void StartAiming();
    void SetMuzzlesActive(IWeapon* gun, bool active);
    void TurnTowardVirtualTarget();
    void StartLookAdjustment();

    int lookDirectionAdjustFrameCount = 0;
    glm::vec3 aimTargetPosition{0.0f};
    Engine::Ref<IWeapon> weapon;
    Engine::Ref<IWeapon> lastWeapon;
    Engine::Ref<FpsWeapon> fpsWeapon;
    Engine::Ref<FpsWeaponManager> fpsWeaponManager;
    Engine::Ref<Engine::GameObject> crosshairObject;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    Engine::Ref<Engine::Transform> cameraParentTransform;
    Engine::Ref<Engine::Camera> mainCamera;
    GunType lastGunType = GunType::Unknown;
    bool aimingRequested = false;
    bool wasAiming = false;
    bool canAim = false;
    bool isAiming = false;
    Engine::Ref<ShotController> shotController;
    Engine::Ref<Engine::Transform> virtualTarget;
    AnimatorState gunReloadState;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Health> heath;
    Engine::Ref<Camera::TramonCamera> tramonCamera;
    Engine::Ref<Player::RagdollHelper> ragdollHelper;
    float defaultFieldOfView = 60.0f;
};

}  // namespace App::Combat
