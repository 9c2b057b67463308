/*
 * Start caches the centre of the renderer's bounds and the squared ring limits, and Update
 * compares the camera's squared distance with them. The piece is therefore expected not to move
 * after Start.
 */
#include "foundation/culling/LODGround.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Renderer.h"

namespace App {

void LODGround::Start() {
    renderer = GetComponent<Engine::Renderer>();
    if (!renderer) {
        Engine::Debug::LogError("LODGround on '{0}' has no renderer to show or hide.", GameObject().Name());
        return;
    }
    const glm::vec3 centre = renderer->Bounds().center;
    obj_xpos = centre.x;
    obj_zpos = centre.z;
    dist_near_quad = dist_near * dist_near;
    dist_far_quad = dist_far * dist_far;
}

void LODGround::Update() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!renderer || !camera) return;
    const glm::vec3 eye = camera->Transform().Position();
    const float dx = obj_xpos - eye.x;
    const float dz = obj_zpos - eye.z;
    // Height is left out, and comparing squares saves a square root per frame.
    const float squared = dx * dx + dz * dz;
    // The near limit is inclusive and the far one exclusive: with dist_near 600, a squared
    // distance of 360000 is drawn.
    renderer->SetEnabled(dist_near_quad <= squared && squared < dist_far_quad);
}

}  // namespace App
