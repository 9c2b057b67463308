/*
 * Moves the rig towards the target a derived camera supplies, blending position and forward axis
 * in physics steps.
 */
#include "player/camera/ChaseCameras.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace App::Camera {

void ChaseCamera::FixedUpdate() {
    const Engine::Transform* target = ChaseTarget();
    if (!target) return;
    // With a 0.02 s step and smooth at 10 the share is 0.2, so a 5 m gap becomes 4 m.
    const float share = Engine::Time::FixedDeltaTime() * smooth;
    Engine::Transform& rig = Transform();
    rig.SetPosition(Engine::Mathf::Lerp(rig.Position(), target->Position(), share));
    rig.SetForward(Engine::Mathf::Lerp(rig.Forward(), target->Forward(), share));
}

}  // namespace App::Camera
