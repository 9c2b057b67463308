/*
 * Turns a camera's pose and lens settings into matrices, rays and point conversions between world,
 * viewport and screen. The point conversions scale by HalfExtentsAt rather than multiplying by the
 * projection matrix, which is built from the same function, so both agree on where a point lands.
 * Screen conversions go through viewport space and depend on the current target's size. Enabling
 * and disabling add and remove the camera in the current world's RenderingSystem, which AllCameras
 * reads.
 */
#include "platform/rendering/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/rendering/RenderTexture.h"
#include "platform/rendering/RenderingSystem.h"

namespace Engine {

Camera* Camera::Main() {
    // A tagged object may have no enabled camera, so the search goes on to the next object.
    for (Engine::GameObject* object : FindGameObjectsWithTag("MainCamera"))
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() { return World::Current().Module<RenderingSystem>().Cameras(); }

void Camera::OnEnable() { World::Current().Module<RenderingSystem>().Add(*this); }

void Camera::OnDisable() { World::Current().Module<RenderingSystem>().Remove(*this); }

int Camera::PixelWidth() const { return targetTexture ? targetTexture->Width() : Screen::Width(); }

int Camera::PixelHeight() const { return targetTexture ? targetTexture->Height() : Screen::Height(); }

float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Engine::Transform& t = Transform();
    // Scale is left out, so scaling the object does not stretch the view. ViewportToWorldPoint
    // uses only position and rotation too, which keeps it the inverse of WorldToViewportPoint.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::vec2 Camera::HalfExtentsAt(float z) const {
    if (orthographic) return {orthographicSize * Aspect(), orthographicSize};
    // At 60 degrees and depth 10 this is 10 * tan(30 degrees), about 5.77.
    float halfHeight = z * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

glm::mat4 Camera::ProjectionMatrix() const {
    float n = nearClipPlane;
    float f = farClipPlane;
    glm::mat4 m(0.0f);  // column-major: m[column][row]
    if (orthographic) {
        glm::vec2 half = HalfExtentsAt(1.0f);
        m[0][0] = 1.0f / half.x;
        m[1][1] = 1.0f / half.y;
        m[2][2] = 2.0f / (f - n);
        m[3][2] = -(f + n) / (f - n);
        m[3][3] = 1.0f;
    } else {
        glm::vec2 half = HalfExtentsAt(1.0f);
        m[0][0] = 1.0f / half.x;
        m[1][1] = 1.0f / half.y;
        // With w equal to the depth, these two terms take the near plane to -n / n = -1 and the
        // far plane to f / f = 1.
        m[2][2] = (f + n) / (f - n);
        m[3][2] = -2.0f * f * n / (f - n);
        m[2][3] = 1.0f;
    }
    return m;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::vec3(WorldToCameraMatrix() * glm::vec4(world, 1.0f));
    // Behind a perspective camera the half extents are negative, which mirrors x and y; the
    // negative z returned tells such a point apart.
    glm::vec2 half = HalfExtentsAt(local.z);
    glm::vec2 ndc(local.x / half.x, local.y / half.y);
    return {0.5f + 0.5f * ndc.x, 0.5f + 0.5f * ndc.y, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec2 half = HalfExtentsAt(viewport.z);
    glm::vec3 local((viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z);
    return Transform().Position() + Transform().Rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return {onNear, Transform().Forward()};
    // Perspective rays fan out from the camera's position, so the near plane must lie away from it
    // for the difference to have a direction.
    return {onNear, glm::normalize(onNear - Transform().Position())};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Frustum Camera::ViewFrustum() const { return Frustum::FromClipMatrix(ProjectionMatrix() * WorldToCameraMatrix()); }

bool Camera::SeesBounds(const Bounds& bounds) const { return ViewFrustum().Intersects(bounds); }

}  // namespace Engine
